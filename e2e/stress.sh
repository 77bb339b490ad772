#!/usr/bin/env bash
# Runs the real-window suite (or the test files given) many times in a row
# while other processes keep half the cores busy, and counts the failed runs:
# a test that fails by chance shows up here instead of in someone's landing.
# Not part of CI; it takes a while (each run is a whole e2e/run.sh).
#
#   E2E_STRESS_RUNS  runs (20)
#   E2E_STRESS_LOAD  busy processes (half the cores)
#   E2E_STRESS_KEEP  folder for the logs of failed runs (a new one in /tmp)
set -uo pipefail
cd "$(dirname "$0")/.."
runs="${E2E_STRESS_RUNS:-20}"
load="${E2E_STRESS_LOAD:-$(($(nproc) / 2))}"
keep="${E2E_STRESS_KEEP:-$(mktemp -d /tmp/quennivar-stress.XXXXXX)}"
mkdir -p "$keep"

busy=()
stop_load() {
  ((${#busy[@]})) || return 0
  kill "${busy[@]}" 2>/dev/null
  wait "${busy[@]}" 2>/dev/null
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for ((i = 0; i < load; i++)); do
  yes >/dev/null &
  busy+=($!)
done

# The machine's load averages over 1, 5 and 15 minutes: other work on it
# counts too.
loadavg() { cut -d' ' -f1-3 /proc/loadavg; }

echo "== $runs runs of e2e/run.sh ${*:-(all tests)} with $load busy processes on $(nproc) cores"
passed=0
failed=0
for ((run = 1; run <= runs; run++)); do
  dir="$keep/run-$run"
  mkdir -p "$dir"
  start=$SECONDS
  if E2E_ARTIFACTS="$dir" E2E_PROGRAM_OUTPUT="$dir/programs" bash e2e/run.sh "$@" >"$dir/output.txt" 2>&1; then
    passed=$((passed + 1))
    rm -rf "$dir"
    echo "run $run: passed in $((SECONDS - start)) s, load $(loadavg)"
  else
    failed=$((failed + 1))
    echo "run $run: FAILED in $((SECONDS - start)) s, load $(loadavg) (logs in $dir)"
    grep -E "^✖ " "$dir/output.txt" | sort -u | sed 's/^/    /'
  fi
done
echo "== $passed passed, $failed failed of $runs runs"
((failed == 0))
