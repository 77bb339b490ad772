#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: C++ (CTest), the
# page (Vitest) and the real program in a real window (e2e, under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQUENNIVAR_TESTS=ON

status=0
echo "== C++ tests"
(cd build && ctest --output-on-failure -j "$(nproc)") || status=1

echo "== Page tests"
(cd page && npx tsc --noEmit -p . && npx vitest run) || status=1

if [ -f e2e/run.sh ]; then
  echo "== Real-window tests"
  bash e2e/run.sh || status=1
fi
exit $status
