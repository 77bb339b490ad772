/*
 * Decides whether a page may run a command, and hands out a facility's global scope. Calls to the
 * channel-fetch command always pass. Non-plugin names pass unless the program's own commands are
 * checked. Every other name must be absent from the deny set and must have at least one allow
 * entry that fits the call's origin. Both public methods read the grants under the same mutex.
 */
#include "shell/acl.h"

#include <algorithm>

namespace shell {
namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

bool any_matches(const std::vector<GlobPattern> &patterns, const std::string &label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const GlobPattern &p) { return p.matches(label); });
}

// A local entry fits only local calls and a remote one only remote calls. A remote entry must also
// carry a URL pattern that matches the origin's URL. In both cases a webview or window label
// pattern must match.
bool entry_applies(const GrantEntry &entry, const CallOrigin &origin) {
  if (entry.context.local != origin.local)
    return false;
  if (!entry.context.local && !(entry.context.url && entry.context.url->matches(origin.url)))
    return false;
  return any_matches(entry.webviews, origin.webview_label) ||
         any_matches(entry.windows, origin.window_label);
}

} // namespace

CommandAccessChecker::CommandAccessChecker(Catalogue catalogue, Grants grants)
    : catalogue_(std::move(catalogue)), grants_(std::move(grants)) {}

Status CommandAccessChecker::admit(const std::string &name, const CallOrigin &origin) const {
  const bool platform = name.starts_with(kPluginPrefix);
  // The channel-fetch command is decided before the lock is taken, so it never waits on the
  // grants.
  if (name == kChannelFetchCommand)
    return ok_status();

  std::lock_guard guard(lock_.mutex);
  if (!platform && !grants_.own_commands_checked)
    return ok_status();

  // The whole name, as sent, is the key: a name without "|" or with a
  // further "|" simply finds no grant.
  const Error refused{"Command " + name + " not allowed by ACL"};
  // The deny set is checked before the allow map, so a name in both is refused.
  if (grants_.denied_commands.contains(name))
    return refused;
  const auto allowed = grants_.allowed_commands.find(name);
  if (allowed == grants_.allowed_commands.end())
    return refused;
  const auto &entries = allowed->second;
  if (std::none_of(entries.begin(), entries.end(),
                   [&](const GrantEntry &e) { return entry_applies(e, origin); }))
    return refused;
  return ok_status();
}

Scope CommandAccessChecker::global_scope(const std::string &facility) const {
  std::lock_guard guard(lock_.mutex);
  const auto it = grants_.global_scopes.find(facility);
  // An unknown facility gets an empty scope. The result is returned by value, so the caller keeps
  // its copy after the lock is released.
  return it == grants_.global_scopes.end() ? Scope{} : it->second;
}

} // namespace shell
