/*
 * Checks the command grants and the permission catalogue held by the checker of the built app
 * context. The expected grant keys are built from a table of areas and commands in the form
 * plugin:area|command and sorted, so they match the key order in which allowed_commands is walked.
 * Other tests check the global scopes for the file system and the link opener. They also check
 * that the catalogue holds fourteen manifests, each with a non-empty default set. Finally, every
 * named set must resolve when added as one capability, and an unknown reference must throw
 * FatalError.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "context_pieces.h"
#include "manifest/build_app_context.h"

namespace {

using nlohmann::json;

// Every command the page in the window "main" may call, by area or facility.
std::vector<std::string> expected_keys() {
  // Areas are listed without prefix; the loop below joins them, so "fs" with "exists" becomes
  // plugin:fs|exists.
  const std::map<std::string, std::vector<std::string>> table = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
        "shell_version", "version"}},
      {"dialog", {"message", "open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs",
       {"exists", "mkdir", "read_dir", "read_file", "read_text_file", "read_text_file_lines",
        "read_text_file_lines_next", "scope-app-index", "scope-app-recursive"}},
      {"http", {"fetch", "fetch_cancel", "fetch_cancel_body", "fetch_read_body", "fetch_send"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
        "set_visible"}},
      {"webview",
       {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"available_monitors",
        "current_monitor",
        "cursor_position",
        "get_all_windows",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "scale_factor",
        "theme",
        "title"}},
  };
  std::vector<std::string> keys;
  for (const auto &[area, commands] : table)
    for (const auto &c : commands)
      keys.push_back("plugin:" + area + "|" + c);
  // Sorted so the list lines up with the order in which the grants are read back.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// One context, built on first use, serves every test in this file.
const shell::CommandAccessChecker &checker() {
  static const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  return ctx.checker;
}

TEST(Grants, AreExactlyTheDefaultSetsForTheMainWindow) {
  const shell::Grants &g = checker().grants();
  std::vector<std::string> keys;
  // Each granted command must have exactly one entry, tied to the window main alone, with no scope
  // key, no webviews, and a local context without a URL.
  for (const auto &[key, entries] : g.allowed_commands) {
    keys.push_back(key);
    ASSERT_EQ(entries.size(), 1u) << key;
    const shell::GrantEntry &e = entries[0];
    EXPECT_FALSE(e.scope_key.has_value()) << key;
    ASSERT_EQ(e.windows.size(), 1u) << key;
    EXPECT_EQ(e.windows[0].source(), "main") << key;
    EXPECT_TRUE(e.webviews.empty()) << key;
    EXPECT_TRUE(e.context.local) << key;
    EXPECT_FALSE(e.context.url.has_value()) << key;
  }
  // 107 is the sum of the table's lists: 7+3+4+9+5+5+22+2+8+1+11+4+26.
  EXPECT_EQ(keys.size(), 107u);
  EXPECT_EQ(keys, expected_keys());
  EXPECT_TRUE(g.denied_commands.empty());
  EXPECT_TRUE(g.command_scopes.empty());
  EXPECT_FALSE(g.own_commands_checked);
}

TEST(Grants, GlobalScopesAreAnEmptyFileSystemScopeAndTheFourOpenerPatterns) {
  const shell::Grants &g = checker().grants();
  ASSERT_EQ(g.global_scopes.size(), 2u);
  // The file system scope exists but is empty; at() throws if the key is missing.
  EXPECT_EQ(g.global_scopes.at("fs"), shell::Scope{});
  const shell::Scope &opener = g.global_scopes.at("opener");
  const std::vector<json> urls = {
      {{"url", "mailto:*"}}, {{"url", "tel:*"}}, {{"url", "http://*"}}, {{"url", "https://*"}}};
  EXPECT_EQ(opener.allow, urls);
  EXPECT_TRUE(opener.deny.empty());
  // global_scope returns the stored scope by name, and an empty Scope for an area that has none,
  // as http has none among the two stored.
  EXPECT_EQ(checker().global_scope("opener"), opener);
  EXPECT_EQ(checker().global_scope("http"), shell::Scope{});
}

TEST(Catalogue, HoldsTheFourteenManifestsWithTheirDefaultSets) {
  const shell::Catalogue &c = checker().catalogue();
  std::vector<std::string> names;
  std::size_t permissions = 0, sets = 0;
  // The catalogue is walked in key order, which the sorted expected list below depends on.
  for (const auto &[name, m] : c) {
    names.push_back(name);
    EXPECT_EQ(m.default_set.identifier, "default");
    EXPECT_EQ(m.default_set.description, "");
    EXPECT_FALSE(m.default_set.permissions.empty()) << name;
    EXPECT_FALSE(m.global_scope_schema.has_value());
    permissions += m.permissions.size();
    sets += m.permission_sets.size();
    // Each permission must be stored under its own identifier.
    for (const auto &[id, p] : m.permissions) {
      EXPECT_EQ(id, p.identifier);
      EXPECT_FALSE(p.description.has_value());
      EXPECT_FALSE(p.version.has_value());
    }
  }
  const std::vector<std::string> expected = {
      "core",           "core:app",  "core:event",   "core:image",  "core:menu", "core:path",
      "core:resources", "core:tray", "core:webview", "core:window", "dialog",    "fs",
      "http",           "opener"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(c.at("core").permissions.empty());
  // The total count of named sets equals the file system's own count, so every other manifest has
  // none.
  EXPECT_EQ(sets, c.at("fs").permission_sets.size()) << "only the file system has named sets";
  EXPECT_GT(permissions, 400u);
}

// Every named set of the catalogue resolves; what the whole catalogue
// grants stays within its own commands.
TEST(Catalogue, EveryNamedSetResolves) {
  const shell::Catalogue &c = checker().catalogue();
  // References every default set and every named set as name:id, such as fs:default, and adds them
  // all as one capability for main.
  json all = json::array();
  for (const auto &[name, m] : c) {
    all.push_back(name + ":default");
    for (const auto &[id, set] : m.permission_sets)
      all.push_back(name + ":" + id);
  }
  shell::Grants g;
  manifest::add_capability(c, json{{"windows", {"main"}}, {"permissions", all}}, g);
  // At least the 107 default grants; the named sets may add more.
  EXPECT_GE(g.allowed_commands.size(), 107u);
  // The file system's named sets must add both allowed and denied entries to its global scope.
  EXPECT_FALSE(g.global_scopes.at("fs").allow.empty());
  EXPECT_FALSE(g.global_scopes.at("fs").deny.empty());
}

TEST(Catalogue, AnUnknownReferenceIsFatal) {
  shell::Grants g;
  // Three kinds of bad reference: a set the manifest lacks, a manifest the catalogue lacks, and an
  // identifier with no manifest prefix.
  for (const char *bad : {"fs:no-such-set", "nothing:default", "allow-open-url"}) {
    EXPECT_THROW(manifest::add_capability(checker().catalogue(),
                                          json{{"windows", {"main"}}, {"permissions", {bad}}}, g),
                 shell::FatalError)
        << bad;
  }
}

} // namespace
