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
# The page's lint and format checks go here, as one more step of this block.

if [ -f e2e/run.sh ]; then
  echo "== Real-window tests"
  bash e2e/run.sh || status=1
fi
exit $status
