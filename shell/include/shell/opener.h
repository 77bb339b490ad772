#pragma once
// The link opener: "plugin:opener|open_url" and, when asked, a page script
// that hands clicked external links to it.
#include "shell/facility.h"

namespace shell::opener {

struct Options {
  bool open_js_links_on_click = false;
};

FacilityPtr init(Options options = {});

} // namespace shell::opener
