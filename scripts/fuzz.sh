#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for a bounded time on a copy of its seeds in fuzz/corpus/.
# Exits non-zero when a target finds a crash; the input that did it is kept in
# build-fuzz/fuzz-findings/<target>/.
#   FUZZ_SECONDS=20 (per target)   FUZZ_BUILD_DIR=build-fuzz
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

seconds="${FUZZ_SECONDS:-20}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DLAUNCHER_FUZZ=ON -DLAUNCHER_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz-all

status=0
for seeds in fuzz/corpus/*/; do
  target="$(basename "$seeds")"
  binary="$build/fuzz/$target"
  if [ ! -x "$binary" ]; then
    echo "fuzz: no target $target for the seeds in $seeds" >&2
    status=1
    continue
  fi
  work="$build/fuzz-work/$target"
  findings="$build/fuzz-findings/$target"
  rm -rf "$work" && mkdir -p "$work" "$findings"
  cp -r "$seeds". "$work/"
  echo "fuzz: $target for ${seconds}s"
  if ! ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
      UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "$binary" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 \
      >"$build/fuzz-$target.log" 2>&1; then
    echo "fuzz: $target FAILED; see $build/fuzz-$target.log and $findings/" >&2
    tail -n 40 "$build/fuzz-$target.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/fuzz-$target.log" || true
  fi
done
exit "$status"
