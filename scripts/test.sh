#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: C++ style and
# warnings, C++ (CTest), the page (Vitest) and the real program in a real
# window (e2e, under Xvfb). Any failing step fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

status=0
echo "== C++ style"
bash scripts/check-format.sh || status=1

# A compiler warning fails the build, and so the run.
bash scripts/build.sh -DQUENNIVAR_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

echo "== C++ tests"
(cd build && ctest --output-on-failure -j "$(nproc)") || status=1

echo "== Page tests"
(cd page && npx tsc --noEmit -p . && npx vitest run) || status=1

echo "== Page lint"
# Lint (with the React hooks rules), prettier's formatting, the line width
# prettier cannot hold alone (long strings and comments), imports that
# point one way (no circle between files or folders), and views that reach
# the host and the store's state only through the store's actions.
(cd page && npx eslint --max-warnings 0 . && npx prettier --check . && node checks/lineWidth.mjs &&
  node checks/importCircles.mjs && node checks/viewsThroughStore.mjs) || status=1

if [ -f e2e/run.sh ]; then
  echo "== Real-window tests"
  bash e2e/run.sh || status=1
fi
exit $status
