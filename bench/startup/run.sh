#!/usr/bin/env bash
# Start-up benchmark: the product beside a minimal WebKitGTK window showing
# an empty page, under a private Xvfb. Prints the load time and memory as
# ratios against that floor, and the stripped executable's size.
#   QUENNIVAR_BIN  the product (default build/src/quennivar), or several
#                  builds separated by spaces, measured in turn in each run
#                  so that they can be compared with each other; RUNS, SETTLE_MS
set -euo pipefail
cd "$(dirname "$0")/../.."
source e2e/lib/xsession.sh
xsession_begin "$@"
xsession_require Xvfb dbus-daemon node python3 cc pkg-config strip

read -ra bins <<<"${QUENNIVAR_BIN:-build/src/quennivar}"
products=()
for bin in "${bins[@]}"; do
  [ -x "$bin" ] || { echo "no product at $bin (build the target quennivar first)" >&2; exit 1; }
  products+=("$(realpath "$bin")")
done
work="$XSESSION_WORK"
flags="$(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)"
# shellcheck disable=SC2086
cc -O2 -Wall -Wextra bench/startup/empty_window.c -o "$work/empty-window" $flags
# shellcheck disable=SC2086
cc -O2 -Wall -Wextra -shared -fPIC bench/startup/load_probe.c -o "$work/load_probe.so" $flags -ldl

xsession_display
node bench/startup/measure.mjs "$work/load_probe.so" "$work" "$work/empty-window" "${products[@]}"

for bin in "${bins[@]}"; do
  strip -o "$work/stripped" "$bin"
  size=$(stat -c %s "$work/stripped")
  echo "stripped $bin: $size bytes ($(awk "BEGIN{printf \"%.2f\", $size/1048576}") MiB; goal at most 1 MiB)"
done
