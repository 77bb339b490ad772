#pragma once
// The command access checker: which "plugin:" page commands a page may call,
// from which window and web view, and from which content. Built from the
// permission catalogue (what every area and facility defines) and the
// permission grants (what the program gives its windows).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/glob.h"
#include "shell/result.h"

namespace shell {

// The shell's own command that hands channel data to the page; no grant
// names it and it is never refused.
inline constexpr std::string_view kChannelFetchCommand = "plugin:__SHELL_CHANNEL__|fetch";

// Who is calling: the content (the shell's own served page is local, any
// other address remote) and the labels of the calling window and web view.
struct CallOrigin {
  bool local = true;
  std::string url;
  std::string window_label;
  std::string webview_label;
};

// ---- Permission catalogue ----

struct Permission {
  std::string identifier;
  std::vector<std::string> commands_allow;
  std::vector<std::string> commands_deny;
  std::optional<std::string> description;
  std::optional<std::vector<nlohmann::json>> scope_allow;
  std::optional<std::vector<nlohmann::json>> scope_deny;
  std::optional<std::vector<std::string>> platforms;
  std::optional<std::string> version;
  bool operator==(const Permission &) const = default;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> permissions; // member identifiers, in order
  bool operator==(const PermissionSet &) const = default;
};

// One area's or facility's permission definitions.
struct PermissionManifest {
  PermissionSet default_set;
  std::optional<nlohmann::json> global_scope_schema;
  std::map<std::string, Permission> permissions;
  std::map<std::string, PermissionSet> permission_sets;
  bool operator==(const PermissionManifest &) const = default;
};

// Manifest name ("core", "core:window", "fs", ...) → manifest.
using Catalogue = std::map<std::string, PermissionManifest>;

// ---- Permission grants ----

// Local content, or remote content whose address matches `url`.
struct ExecutionContext {
  bool local = true;
  std::optional<GlobPattern> url; // remote only
  bool operator==(const ExecutionContext &) const = default;
};

struct GrantEntry {
  std::optional<std::uint64_t> scope_key;
  std::vector<GlobPattern> windows;
  std::vector<GlobPattern> webviews;
  ExecutionContext context;
  bool operator==(const GrantEntry &) const = default;
};

// Allow and deny lists whose values' form the facility owning it defines.
struct Scope {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
  bool operator==(const Scope &) const = default;
};

struct Grants {
  std::map<std::string, std::vector<GrantEntry>> allowed_commands;
  std::map<std::string, std::vector<GrantEntry>> denied_commands;
  std::map<std::uint64_t, Scope> command_scopes;
  std::map<std::string, Scope> global_scopes;
  // Whether names without "plugin:" (the program's own commands) are checked.
  bool own_commands_checked = false;
  bool operator==(const Grants &) const = default;
};

class CommandAccessChecker {
public:
  CommandAccessChecker() = default;
  CommandAccessChecker(Catalogue catalogue, Grants grants);

  // Nothing when the command is admitted, otherwise the refusal text
  // "Command <name> not allowed by ACL".
  Status admit(const std::string &command_name, const CallOrigin &origin) const;

  // The scope filed under a facility's name (empty lists when none is).
  Scope global_scope(const std::string &facility) const;

  const Catalogue &catalogue() const { return catalogue_; }
  const Grants &grants() const { return grants_; }

  bool operator==(const CommandAccessChecker &) const = default;

private:
  // Taken for each check. Moving or copying a checker gives a fresh lock.
  struct Lock {
    mutable std::mutex mutex;
    Lock() = default;
    Lock(const Lock &) {}
    Lock &operator=(const Lock &) { return *this; }
    bool operator==(const Lock &) const { return true; }
  };

  Catalogue catalogue_;
  Grants grants_;
  Lock lock_;
};

} // namespace shell
