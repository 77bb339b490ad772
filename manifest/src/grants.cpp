// The permission grants: the capability files' permissions resolved against
// the catalogue into command keys and scopes.
#include <set>

#include "context_pieces.h"
#include "permission_data.h"

namespace manifest {
namespace {

using nlohmann::json;

// "core:window" → "window"; a facility's manifest is named as the facility.
std::string area_of(const std::string &manifest) {
  // Grant keys and global scope names both use this area name, so a manifest "core:x" and a
  // manifest "x" share entries.
  return manifest.starts_with("core:") ? manifest.substr(5) : manifest;
}

// A permission with an allow or deny scope list counts even when that list is empty.
bool defines_scopes(const shell::PermissionManifest &m) {
  for (const auto &[id, p] : m.permissions)
    if (p.scope_allow || p.scope_deny)
      return true;
  return false;
}

// The pointer refers into a node of the catalogue's map, so it stays valid as long as the
// catalogue does.
struct Resolved {
  std::string manifest;
  const shell::Permission *permission;
};

// Expands permission references depth first into leaf permissions, collecting each leaf and every
// manifest it passes through.
class Resolver {
public:
  explicit Resolver(const shell::Catalogue &catalogue) : catalogue_(catalogue) {}

  // A member reference, relative to the manifest that names it.
  void resolve(const std::string &reference, const std::string &within) {
    std::string manifest = within;
    std::string id = reference;
    // The last colon splits the reference: "core:window:default" gives manifest "core:window" and
    // identifier "default". A reference without a colon uses the naming manifest; at the top level
    // that is the empty name.
    if (const std::size_t colon = reference.rfind(':'); colon != std::string::npos) {
      manifest = reference.substr(0, colon);
      id = reference.substr(colon + 1);
    }
    const auto m = catalogue_.find(manifest);
    if (m == catalogue_.end())
      shell::fatal("the permission " + reference + " names an unknown manifest");
    // Each (manifest, identifier) pair is expanded once, so a set reached twice, or a cycle of
    // sets, adds nothing more.
    if (!visited_.emplace(manifest, id).second)
      return;
    reached_.insert(manifest);

    const shell::PermissionManifest &pm = m->second;
    const std::vector<std::string> *members = nullptr;
    // "default" names the default set, and a set shadows a permission that has the same
    // identifier.
    if (id == "default")
      members = &pm.default_set.permissions;
    else if (const auto s = pm.permission_sets.find(id); s != pm.permission_sets.end())
      members = &s->second.permissions;
    if (members) {
      for (const std::string &member : *members)
        resolve(member, manifest);
      return;
    }
    const auto p = pm.permissions.find(id);
    if (p == pm.permissions.end())
      shell::fatal("the permission " + reference + " is not defined in " + manifest);
    resolved_.push_back(Resolved{manifest, &p->second});
  }

  const std::vector<Resolved> &resolved() const { return resolved_; }
  const std::set<std::string> &reached() const { return reached_; }

private:
  const shell::Catalogue &catalogue_;
  std::set<std::pair<std::string, std::string>> visited_;
  std::set<std::string> reached_;
  std::vector<Resolved> resolved_;
};

std::vector<shell::GlobPattern> patterns(const json &list) {
  std::vector<shell::GlobPattern> out;
  for (const json &p : list)
    out.push_back(require(shell::GlobPattern::compile(p.get<std::string>())));
  return out;
}

} // namespace

void add_capability(const shell::Catalogue &catalogue, const json &cap, shell::Grants &grants) {
  Resolver resolver(catalogue);
  for (const json &reference : cap.at("permissions"))
    resolver.resolve(reference.get<std::string>(), "");

  // These sets drop duplicate keys, so a command that several permissions grant gets one entry
  // from this capability.
  std::set<std::string> allowed, denied;
  for (const Resolved &r : resolver.resolved()) {
    // Manifest "core:window" with command "close" gives the key "plugin:window|close".
    const std::string prefix = "plugin:" + area_of(r.manifest) + "|";
    for (const std::string &c : r.permission->commands_allow)
      allowed.insert(prefix + c);
    for (const std::string &c : r.permission->commands_deny)
      denied.insert(prefix + c);
  }

  // A facility that works with scopes gets its global scope, empty when
  // nothing granted adds to it, so that it always has one to apply.
  for (const std::string &manifest : resolver.reached())
    if (defines_scopes(catalogue.at(manifest)))
      grants.global_scopes[area_of(manifest)];
  // Scope values are appended in resolution order and are not deduplicated, so the same value can
  // appear twice.
  for (const Resolved &r : resolver.resolved()) {
    if (!r.permission->scope_allow && !r.permission->scope_deny)
      continue;
    shell::Scope &scope = grants.global_scopes[area_of(r.manifest)];
    for (const json &v : r.permission->scope_allow.value_or(std::vector<json>{}))
      scope.allow.push_back(v);
    for (const json &v : r.permission->scope_deny.value_or(std::vector<json>{}))
      scope.deny.push_back(v);
  }

  // Content is local unless "local" is false. In that case "remote" must be present, and it is
  // compiled into the address pattern.
  const bool local = cap.value("local", true);
  // Builds a fresh entry for each key and compiles the patterns again each time; scope_key is left
  // unset.
  auto entry = [&] {
    shell::GrantEntry e;
    e.windows = patterns(cap.value("windows", json::array()));
    e.webviews = patterns(cap.value("webviews", json::array()));
    e.context.local = local;
    if (!local)
      e.context.url = require(shell::GlobPattern::compile(cap.at("remote").get<std::string>()));
    return e;
  };
  for (const std::string &key : allowed)
    grants.allowed_commands[key].push_back(entry());
  for (const std::string &key : denied)
    grants.denied_commands[key].push_back(entry());
}

shell::Grants permission_grants(const shell::Catalogue &catalogue) {
  shell::Grants grants;
  // Only the capability files are read, in file-name order, and every one of them adds to the same
  // grants.
  for (const DataFile &file : permission_data_files()) {
    if (!file.path.starts_with("capabilities/"))
      continue;
    try {
      add_capability(catalogue, json::parse(file.text), grants);
    } catch (const json::exception &e) {
      shell::fatal("the capability " + std::string(file.path) + " is malformed: " + e.what());
    }
  }
  // Commands without "plugin:" are left unchecked.
  grants.own_commands_checked = false;
  return grants;
}

} // namespace manifest
