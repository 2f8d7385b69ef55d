#!/usr/bin/env bash
# Builds the launcher in Release (build-bench/) and runs every benchmark. Each line gives the
# launcher's figure, a floor measured in the same run, and their ratio.
#   BENCH_RUNS=15                     repeated start-up runs (the median is printed)
#   BENCH_SIZES=1000,100000,1000000   line counts of BASES.TXT
#   BENCH_LONG_MB=5                   the over-long BASES.TXT line, in MB
#   BENCH_BUILD_DIR=build-bench       the Release build directory
#   QT_QPA_PLATFORM=offscreen         (the default; xcb under Xvfb works too)
# The hand-over, module and memory figures run on a demo made by scripts/demo-setup.sh.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

build="${BENCH_BUILD_DIR:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAUNCHER_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target launcher-bench

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$build/bin/launcher-bench"
