#!/usr/bin/env bash
# A run in the real window of the test build, against a loopback JSON API,
# beside the same web view fetching and appending with nothing drawn.
#   bash bench/window-run/run.sh [--ids N] [--list-ids N] [--repeat N] [--skip list,runs,pause,prompt,slow,big,long-line]
#   --repeat N  the floor and the run measured N times over (run/floor told per pass and as a median)
#   QUENNIVAR_BIN  the test build (default build/src/quennivar-automation)
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb WebKitWebDriver xdotool dbus-daemon node python3 curl xargs

xsession_test_build
xsession_display
xsession_webdriver
node bench/window-run/measure.mjs "$@"
