#!/usr/bin/env bash
# What one append command costs: in the real window of the test build, the
# page appends lines through the bridge one command each and in groups,
# beside the same number of bare promise turns; main-thread CPU of the web
# process and of the program (the UI process) per line.
#   bash bench/append-cost/run.sh [--lines N]
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb WebKitWebDriver xdotool dbus-daemon node

xsession_test_build
xsession_display
xsession_webdriver
node bench/append-cost/measure.mjs "$@"
