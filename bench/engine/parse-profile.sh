#!/usr/bin/env bash
# The parse-cost benchmark in the JavaScriptCore shell (`jsc`, the same
# engine as the web view, without a window), then where the engine's reader
# spends its time on the record with a 64-bit ID: the shell's sampling
# profiler's top functions and tiers. An aid for finding costs quickly; the
# figure that counts is parse-cost.sh's web view.
#   PROFILE_READS  reads while profiling (default 1500000)
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v jsc >/dev/null || { echo "jsc is missing (run scripts/install-deps.sh)" >&2; exit 1; }
work="$(mktemp -d /tmp/quennivar-parse-profile.XXXXXX)"
trap 'rm -rf "$work"' EXIT
(cd page && PARSE_COST_OUT="$work" npx vite build --config ../bench/engine/parseCost.vite.mjs)
bundle="$work/parseCost.js"

{
  cat "$bundle"
  cat <<'JS'
for (const [name, r] of Object.entries(ParseCost.measureParseCost())) {
  print(`jsc, ${name} record (${r.bytes} bytes): JSON.parse ${r.jsonParseUs.toFixed(2)} µs, ` +
    `engine reader ${r.readerUs.toFixed(2)} µs = ${r.ratio.toFixed(2)}× JSON.parse`);
}
JS
} >"$work/measure.js"
jsc "$work/measure.js"

# Sample counts are comparable between the two profiles only as shares of
# their own totals; "(unknown C PC)" is mostly JSON.parse's own work.
for reader in JSON.parse engine; do
  { cat "$bundle"; echo "ParseCost.readRecords('64-bit id', ${PROFILE_READS:-1500000}, '$reader');"; } >"$work/profile.js"
  echo "== $reader, 64-bit id record"
  # The profiler writes to stderr; its top functions and tiers only.
  jsc --sample --samplingProfilerTopFunctionsCount=25 "$work/profile.js" 2>&1 |
    awk '/Total samples/ && !seen { print; seen = 1 } /^(Top functions|Tier breakdown)/ { p = 1 } p && /^$/ { p = 0 } p'
done
