#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Run it as the
# user whose desktop the window opens on: only the package installation asks
# for sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
  echo "start.sh: run it as yourself (bash scripts/start.sh), not through sudo:" >&2
  echo "  a window started as root cannot reach your desktop session, and the build would belong to root." >&2
  exit 1
fi
bash scripts/install-deps.sh
bash scripts/build.sh -DQUENNIVAR_TESTS=OFF
exec ./build/src/quennivar
