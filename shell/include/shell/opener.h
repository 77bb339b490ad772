#pragma once
// The link opener: "plugin:opener|open_url" and, when asked, a page script
// that hands clicked external links to it.
//
// open_url opens an address with the system's default handler when the
// "opener" global scope admits it: some allow value {"url": <glob>} matches
// the whole address and no deny value does; otherwise it fails with
// "Not allowed to open url <url>". Other commands answer "not found".
#include <string>

#include "shell/acl.h"
#include "shell/facility.h"

namespace shell::opener {

struct Options {
  bool open_js_links_on_click = false;
};

FacilityPtr init(Options options = {});

// The scope rule open_url applies.
bool scope_admits_url(const Scope &scope, const std::string &url);

} // namespace shell::opener
