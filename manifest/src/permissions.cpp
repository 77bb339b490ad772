// The permission catalogue, read from the embedded data files.
//
// A manifest file holds: "name"; "commands", each of which gets the
// permissions "allow-<command>" and "deny-<command>" (underscores written as
// hyphens); "permissions", further permissions by identifier; "sets", named
// sets by identifier (a list of members); and "default", the members of the
// default set. A member names a permission, a set or "default" of the same
// manifest, or "<manifest>:<identifier>" of another one.
#include <string_view>

#include "context_pieces.h"
#include "permission_data.h"

namespace manifest {
namespace {

using nlohmann::json;

std::vector<std::string> strings(const json &value) {
  std::vector<std::string> out;
  for (const json &v : value)
    out.push_back(v.get<std::string>());
  return out;
}

std::string hyphenated(std::string text) {
  for (char &c : text)
    if (c == '_')
      c = '-';
  return text;
}

shell::Permission explicit_permission(const std::string &id, const json &def) {
  shell::Permission p;
  p.identifier = id;
  if (const auto c = def.find("commands"); c != def.end()) {
    p.commands_allow = strings(c->value("allow", json::array()));
    p.commands_deny = strings(c->value("deny", json::array()));
  }
  if (const auto d = def.find("description"); d != def.end())
    p.description = d->get<std::string>();
  if (const auto s = def.find("scope"); s != def.end()) {
    if (const auto a = s->find("allow"); a != s->end())
      p.scope_allow = a->get<std::vector<json>>();
    if (const auto d = s->find("deny"); d != s->end())
      p.scope_deny = d->get<std::vector<json>>();
  }
  if (const auto pl = def.find("platforms"); pl != def.end())
    p.platforms = strings(*pl);
  if (const auto v = def.find("version"); v != def.end())
    p.version = v->get<std::string>();
  return p;
}

void insert_unique(shell::PermissionManifest &m, shell::Permission p, const std::string &name) {
  const std::string id = p.identifier;
  if (!m.permissions.emplace(id, std::move(p)).second)
    shell::fatal("the permission " + id + " of " + name + " is defined twice");
}

std::pair<std::string, shell::PermissionManifest> load_manifest(const DataFile &file) {
  const json doc = json::parse(file.text);
  const std::string name = doc.at("name").get<std::string>();

  shell::PermissionManifest m;
  m.default_set.identifier = "default";
  m.default_set.permissions = strings(doc.value("default", json::array()));
  for (const std::string &command : strings(doc.value("commands", json::array()))) {
    shell::Permission allow, deny;
    allow.identifier = "allow-" + hyphenated(command);
    allow.commands_allow = {command};
    deny.identifier = "deny-" + hyphenated(command);
    deny.commands_deny = {command};
    insert_unique(m, std::move(allow), name);
    insert_unique(m, std::move(deny), name);
  }
  const json permissions = doc.value("permissions", json::object());
  for (const auto &[id, def] : permissions.items())
    insert_unique(m, explicit_permission(id, def), name);
  const json sets = doc.value("sets", json::object());
  for (const auto &[id, members] : sets.items())
    m.permission_sets.emplace(
        id,
        shell::PermissionSet{.identifier = id, .description = "", .permissions = strings(members)});
  return {name, std::move(m)};
}

} // namespace

shell::Catalogue permission_catalogue() {
  shell::Catalogue catalogue;
  for (const DataFile &file : permission_data_files()) {
    if (!file.path.starts_with("permissions/"))
      continue;
    try {
      auto [name, manifest] = load_manifest(file);
      if (!catalogue.emplace(name, std::move(manifest)).second)
        shell::fatal("the permission manifest " + name + " is defined twice");
    } catch (const json::exception &e) {
      shell::fatal("the permission data " + std::string(file.path) + " is malformed: " + e.what());
    }
  }
  return catalogue;
}

} // namespace manifest
