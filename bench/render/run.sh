#!/usr/bin/env bash
# Table rendering benchmark in the real web view of the test build, driven
# through WebKitWebDriver under a private Xvfb.
#   QUENNIVAR_BIN  the test build (default build/src/quennivar-automation)
#   SIZES (1000,10000,100000), REPEATS (5)
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb WebKitWebDriver xdotool dbus-daemon node python3

xsession_test_build
xsession_display
xsession_webdriver
node bench/render/measure.mjs
