# Sourced by e2e/run.sh and the benchmarks: a private X display, session bus
# and (when asked) WebKitWebDriver, and a cleanup that ends every process
# started from here, by PID, and reaps them.
#
# Call `xsession_begin "$@"` first thing: it re-executes the calling script
# as a child subreaper, so WebKit's helper processes, orphaned when their
# program ends, come back to this shell to be reaped (the sandbox's init
# does not reap them).

xsession_begin() {
  if [ -z "${XSESSION_SUBREAPER:-}" ] && command -v python3 >/dev/null; then
    export XSESSION_SUBREAPER=1
    exec python3 -c 'import ctypes, os, sys
ctypes.CDLL(None).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
os.execvp("bash", ["bash"] + sys.argv[1:])' "$0" "$@"
  fi
  XSESSION_WORK="$(mktemp -d /tmp/quennivar-x.XXXXXX)"
  XSESSION_STARTED=()
  trap xsession_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# Every descendant of this shell, deepest first (leaving out the subshell
# that lists them).
xsession_descendants() {
  local pid kids
  kids="$(ps -o pid= --ppid "$1" 2>/dev/null || true)"
  for pid in $kids; do
    [ "$pid" = "$BASHPID" ] && continue
    xsession_descendants "$pid"
    echo "$pid"
  done
}

xsession_end() {
  local status=$? pid i
  trap - EXIT INT TERM
  # Programs first (their WebKit helpers follow them), then the servers in
  # the reverse order of their start.
  for pid in $(xsession_descendants $$); do
    case " ${XSESSION_STARTED[*]-} " in *" $pid "*) continue ;; esac
    kill -TERM "$pid" 2>/dev/null || true
  done
  for ((i = ${#XSESSION_STARTED[@]} - 1; i >= 0; i--)); do
    kill -TERM "${XSESSION_STARTED[i]}" 2>/dev/null || true
  done
  for _ in $(seq 50); do
    [ -z "$(xsession_descendants $$)" ] && break
    sleep 0.1
  done
  for pid in $(xsession_descendants $$); do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if declare -F xsession_on_end >/dev/null; then xsession_on_end || true; fi
  rm -rf "$XSESSION_WORK"
  exit "$status"
}

xsession_wait_line() { # file, what
  for _ in $(seq 100); do
    [ -s "$1" ] && grep -q . "$1" && return 0
    sleep 0.1
  done
  echo "$2 did not start" >&2
  return 1
}

# Xvfb on a free display number (it tells the number on fd 3), a session bus,
# and quiet GTK settings. No key repeat (-r): on a busy machine the release
# of a sent key can come late, and the server would type the key again.
xsession_display() {
  local work="$XSESSION_WORK"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -r -nolisten tcp -noreset 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
  XSESSION_STARTED+=($!)
  xsession_wait_line "$work/display" Xvfb
  export DISPLAY=":$(head -n1 "$work/display")"

  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/dbus" </dev/null >"$work/dbus.log" 2>&1 &
  XSESSION_STARTED+=($!)
  xsession_wait_line "$work/dbus" dbus-daemon
  export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/dbus")"

  export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_A11Y=none
  export XDG_RUNTIME_DIR="$work/runtime" HOME="${HOME:-$work}"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}

# WebKitWebDriver on a free port; E2E_WEBDRIVER tells the tests where.
# Another run on the machine may take the port between its choice here and
# the driver's start: then the driver ends, or someone else's answers on it,
# so the port counts only once our own driver listens on it.
xsession_webdriver() {
  local port pid attempt
  for attempt in 1 2 3 4 5; do
    port="$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')"
    WebKitWebDriver --host=127.0.0.1 --port="$port" </dev/null >"$XSESSION_WORK/webdriver.log" 2>&1 &
    pid=$!
    XSESSION_STARTED+=($pid)
    for _ in $(seq 100); do
      kill -0 "$pid" 2>/dev/null || break
      if xsession_listens "$pid" "$port"; then
        export E2E_WEBDRIVER="http://127.0.0.1:$port"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "WebKitWebDriver did not start" >&2
  return 1
}

# Whether process $1 listens on TCP port $2 of 127.0.0.1.
xsession_listens() {
  if command -v ss >/dev/null; then
    ss -Htlnp "sport = :$2" 2>/dev/null | grep -q "pid=$1,"
  else
    (exec 3<>"/dev/tcp/127.0.0.1/$2") 2>/dev/null
  fi
}

# Exports QUENNIVAR_BIN (the test build, build/src/quennivar-automation unless
# set) and fails when it has not been built.
xsession_test_build() {
  export QUENNIVAR_BIN="${QUENNIVAR_BIN:-build/src/quennivar-automation}"
  [ -x "$QUENNIVAR_BIN" ] || { echo "no test build at $QUENNIVAR_BIN (build the target quennivar-automation first)" >&2; return 1; }
}

xsession_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (run scripts/install-deps.sh)" >&2; return 1; }
  done
}
