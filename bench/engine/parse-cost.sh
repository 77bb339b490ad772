#!/usr/bin/env bash
# The engine's JSON reader beside JSON.parse, in Node and in the real web view
# of the test build, under a private Xvfb.
#   QUENNIVAR_BIN  the test build (default build/src/quennivar-automation)
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb WebKitWebDriver xdotool dbus-daemon node

xsession_test_build
(cd page && PARSE_COST_OUT="$XSESSION_WORK/parse-cost" npx vite build --config ../bench/engine/parseCost.vite.mjs)

xsession_display
xsession_webdriver
node bench/engine/parseCostMeasure.mjs "$XSESSION_WORK/parse-cost/parseCost.js" webview
