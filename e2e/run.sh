#!/usr/bin/env bash
# Runs the real-window tests: the program in its real window under Xvfb,
# driven through WebKitWebDriver, against JSON APIs the tests start on
# 127.0.0.1. Cleans up every process it started, also on failure.
#
#   QUENNIVAR_BIN  the test build to drive (default build/src/quennivar-automation)
#   E2E_ARTIFACTS  a folder for screenshots of failed tests (optional)
#   extra arguments: test files to run instead of all of them
set -euo pipefail
cd "$(dirname "$0")/.."

# Orphans of the program (WebKit's helper processes) must come back to us to
# be reaped: the sandbox's init does not reap them. A child subreaper keeps
# them in our tree; bash reaps every child it is given.
if [ -z "${E2E_SUBREAPER:-}" ] && command -v python3 >/dev/null; then
  export E2E_SUBREAPER=1
  exec python3 -c 'import ctypes, os, sys
ctypes.CDLL(None).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
os.execvp("bash", ["bash"] + sys.argv[1:])' "$0" "$@"
fi

export QUENNIVAR_BIN="${QUENNIVAR_BIN:-build/src/quennivar-automation}"
if [ ! -x "$QUENNIVAR_BIN" ]; then
  echo "e2e: no test build at $QUENNIVAR_BIN (build the target quennivar-automation first)" >&2
  exit 1
fi
for tool in Xvfb WebKitWebDriver xdotool xwininfo xprop dbus-daemon openssl node; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (run scripts/install-deps.sh)" >&2; exit 1; }
done

work="$(mktemp -d /tmp/quennivar-e2e.XXXXXX)"
started=()

# Every descendant of this shell, deepest first (leaving out the subshell
# that lists them).
descendants() {
  local pid kids
  kids="$(ps -o pid= --ppid "$1" 2>/dev/null || true)"
  for pid in $kids; do
    [ "$pid" = "$BASHPID" ] && continue
    descendants "$pid"
    echo "$pid"
  done
}

cleanup() {
  local status=$? pid
  trap - EXIT INT TERM
  # The programs first (their WebKit helpers follow them), then the servers.
  for pid in $(descendants $$); do
    case " ${started[*]-} " in *" $pid "*) continue ;; esac
    kill -TERM "$pid" 2>/dev/null || true
  done
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill -TERM "${started[i]}" 2>/dev/null || true
  done
  # Give them a moment, then insist, then reap everything that is ours.
  for _ in $(seq 50); do
    [ -z "$(descendants $$)" ] && break
    sleep 0.1
  done
  for pid in $(descendants $$); do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  node e2e/lib/hosts-cleanup.mjs 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

wait_for_file_line() { # file, what
  for _ in $(seq 100); do
    [ -s "$1" ] && grep -q . "$1" && return 0
    sleep 0.1
  done
  echo "e2e: $2 did not start" >&2
  return 1
}

# A display of our own; Xvfb picks a free number and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
started+=($!)
wait_for_file_line "$work/display" Xvfb
export DISPLAY=":$(head -n1 "$work/display")"

# A session bus of our own, so nothing reaches for the machine's.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/dbus" </dev/null >"$work/dbus.log" 2>&1 &
started+=($!)
wait_for_file_line "$work/dbus" dbus-daemon
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/dbus")"

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_A11Y=none
export XDG_RUNTIME_DIR="$work/runtime" HOME="${HOME:-$work}"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# The test build's link opener writes the addresses it is asked to open here
# instead of starting a browser.
export SHELL_OPENER_RECORD="$work/opened-urls"

port="$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')"
WebKitWebDriver --host=127.0.0.1 --port="$port" </dev/null >"$work/webdriver.log" 2>&1 &
started+=($!)
export E2E_WEBDRIVER="http://127.0.0.1:$port"
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done

if (($#)); then tests=("$@"); else tests=(e2e/tests/*.test.mjs); fi
# One program at a time: the dialogs are answered through the X focus.
set +e
node --test --test-concurrency=1 --test-reporter=spec "${tests[@]}" </dev/null
status=$?
set -e
if ((status)) && [ -s "$work/webdriver.log" ]; then
  echo "== WebKitWebDriver log (tail)" >&2
  tail -n 40 "$work/webdriver.log" >&2
fi
exit "$status"
