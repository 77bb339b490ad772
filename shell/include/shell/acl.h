#pragma once
// The command access checker: which "plugin:" page commands a page may call.
// (Placeholder until the permission grants land: it refuses every one.)
#include <string>

#include "shell/result.h"

namespace shell {

// Who is calling: the content (the shell's own served page is local) and the
// labels of the calling window and web view.
struct CallOrigin {
  bool local = true;
  std::string url;
  std::string window_label;
  std::string webview_label;
};

class CommandAccessChecker {
public:
  // Nothing when the command is admitted, otherwise the refusal text
  // "Command <name> not allowed by ACL".
  Status admit(const std::string &command_name, const CallOrigin &origin) const;
  bool operator==(const CommandAccessChecker &) const = default;
};

} // namespace shell
