#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the normal
# build, then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# then short bounded fuzz runs.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

bash scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLAUNCHER_SANITIZE=ON -DLAUNCHER_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# Qt's own libraries are not instrumented; leaks inside them are not ours to report.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure

bash scripts/fuzz.sh
