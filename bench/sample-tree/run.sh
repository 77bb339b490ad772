#!/usr/bin/env bash
# Click latency of the Data Structure tree in the real web view of the test
# build, driven through WebKitWebDriver under a private Xvfb.
#   QUENNIVAR_BIN  the test build (default build/src/quennivar-automation)
#   REPEATS (21)
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb WebKitWebDriver xdotool dbus-daemon node

xsession_test_build
xsession_display
xsession_webdriver
node bench/sample-tree/measure.mjs
