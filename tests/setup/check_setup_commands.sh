#!/usr/bin/env bash
# The README's set-up runs as the user: exactly two commands, neither through
# sudo (the scripts ask for it only to install packages), and start.sh
# refuses to be run through sudo, since a window started as root cannot reach
# the user's desktop session and the build would belong to root.
#   check_setup_commands.sh <source dir>
set -euo pipefail
source="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

mapfile -t commands < <(awk '/^```sh$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$source/README.md")
[ "${#commands[@]}" = 2 ] || fail "README has ${#commands[@]} set-up command lines, expected 2: ${commands[*]}"
[ "${commands[0]}" = "bash scripts/start.sh" ] || fail "first command: ${commands[0]}"
[ "${commands[1]}" = "bash scripts/test.sh" ] || fail "second command: ${commands[1]}"
grep -q 'scripts/test.sh' "$source/.ci/run" || fail ".ci/run does not run the test command"

# Only the package installation may use sudo.
for script in start test build install-deps; do
  while IFS= read -r line; do
    case "$line" in
      *apt-get* | *"npm install -g"* | *'sudo_cmd=(sudo)'* | *'sudo_cmd=()'*) ;;
      *) fail "scripts/$script.sh uses sudo outside the package installation: $line" ;;
    esac
  done < <(grep -n 'sudo' "$source/scripts/$script.sh" | grep -v '^[0-9]*:\s*#' | grep -v 'echo' || true)
done

if [ "$(id -u)" = 0 ]; then
  set +e
  out="$(SUDO_USER=someone timeout 20 bash "$source/scripts/start.sh" 2>&1)"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "start.sh through sudo ended with $status: $out"
  [[ "$out" == *"not through sudo"* ]] || fail "start.sh through sudo said: $out"
fi
echo "two set-up commands, run as the user; start.sh refuses sudo"
