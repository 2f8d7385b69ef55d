#!/usr/bin/env bash
# Builds the launcher and its plug-ins and starts it on the bundled demo environment.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAUNCHER_BUILD_TESTS=OFF -DLAUNCHER_BUILD_BENCH=OFF >/dev/null
cmake --build build

demo="${DEMO_DIR:-${TMPDIR:-/tmp}/esppadom-demo}"
bash scripts/demo-setup.sh "$demo"

export XDG_CONFIG_DIRS="$demo/config"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the launcher under Xvfb (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/esppadom-launcher
fi
exec build/bin/esppadom-launcher
