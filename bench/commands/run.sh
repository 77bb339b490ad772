#!/usr/bin/env bash
# Command benchmark: append_text_file through the real web view and page
# bridge of the test build, beside a plain C++ append loop, under a private
# Xvfb.   QUENNIVAR_BIN  the test build (default build/src/quennivar-automation)
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb WebKitWebDriver xdotool dbus-daemon node python3 c++

xsession_test_build
c++ -std=c++20 -O2 -Wall -Wextra bench/commands/append_floor.cpp -o "$XSESSION_WORK/append_floor"

xsession_display
xsession_webdriver
node bench/commands/measure.mjs "$XSESSION_WORK/append_floor"
