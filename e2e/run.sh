#!/usr/bin/env bash
# Runs the real-window tests: the program in its real window under Xvfb,
# driven through WebKitWebDriver, against JSON APIs the tests start on
# 127.0.0.1. Cleans up every process it started, also on failure.
#
#   QUENNIVAR_BIN  the test build to drive (default build/src/quennivar-automation)
#   E2E_ARTIFACTS  a folder for screenshots of failed tests and of the pixel
#                  measurements (default build/e2e-artifacts for the latter)
#   arguments      test files to run instead of all of them
set -euo pipefail
cd "$(dirname "$0")/.."
source e2e/lib/xsession.sh
xsession_begin "$@"

export QUENNIVAR_BIN="${QUENNIVAR_BIN:-build/src/quennivar-automation}"
if [ ! -x "$QUENNIVAR_BIN" ]; then
  echo "e2e: no test build at $QUENNIVAR_BIN (build the target quennivar-automation first)" >&2
  exit 1
fi
xsession_require Xvfb WebKitWebDriver xdotool xwininfo xprop xdpyinfo convert dbus-daemon openssl node python3

# One test adds a hosts entry and one mounts a small disk: as a user, sudo
# is asked for once here (a user without it sees those cases skipped, with
# the reason).
if [ "$(id -u)" != 0 ] && command -v sudo >/dev/null && [ -t 0 ]; then
  sudo -v || echo "e2e: no sudo: the named-host case of the origin test and the failing-disk test are skipped" >&2
fi

# A crashed test may leave its hosts entry behind.
xsession_on_end() { node e2e/lib/hosts-cleanup.mjs; }

xsession_display
# The test build's link opener writes the addresses it is asked to open here
# instead of starting a browser.
export SHELL_OPENER_RECORD="$XSESSION_WORK/opened-urls"
# Each program's own output, one file each (lib/program-output.mjs).
export E2E_PROGRAM_OUTPUT="${E2E_PROGRAM_OUTPUT:-$XSESSION_WORK/programs}"
xsession_webdriver

if (($#)); then tests=("$@"); else tests=(e2e/tests/*.test.mjs); fi
# One program at a time: the dialogs are answered through the X focus.
status=0
# A hung test must not hang the run: each test has its own bound, and the
# whole run one more.
timeout --kill-after=15 "${E2E_TIME_LIMIT:-900}" \
  node --test --test-concurrency=1 --test-timeout=300000 --test-reporter=spec "${tests[@]}" </dev/null || status=$?
if ((status)); then
  echo "== WebKitWebDriver log (tail)" >&2
  tail -n 40 "$XSESSION_WORK/webdriver.log" >&2 || true
fi
exit "$status"
