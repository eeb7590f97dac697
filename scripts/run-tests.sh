#!/usr/bin/env bash
# Checks the includes against the layers, then builds and runs the whole test suite three ways: a
# plain optimised build (gcc), a clang build with AddressSanitizer and UndefinedBehaviorSanitizer,
# whose compile also checks the locking annotations, and the threaded tests under ThreadSanitizer.
# Before them it runs the README's first command from this clone as a smoke test; its build is
# the release build's first part. Build folders: build/include-check (configured only, for the
# include check's view of the targets), build/release, build/asan-clang, build/tsan,
# build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/release-build.sh

jobs=$(nproc)
ctest_args=(--output-on-failure --timeout 300 -j "$jobs")

configure() {  # folder, extra cmake arguments...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVINDARA_WERROR=ON "$@" >/dev/null
}

echo "== include, format and thread-safety checks"
python3 scripts/check-includes.py
python3 scripts/check-format.py
bash scripts/check-thread-safety.sh

echo "== the README's first command (scripts/run-main.sh) under a virtual X server"
bash scripts/smoke-run-main.sh

# The release build continues the smoke test's build (same folder and settings, see
# release-build.sh): it only adds the test programs. The sanitizer builds keep line tables (all
# their reports need); the release build carries no debug information.
echo "== release build and tests"
configure_release
cmake --build "$release_build" -j "$jobs"
ctest --test-dir "$release_build" "${ctest_args[@]}"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer (clang: thread-safety findings are errors)"
CC=clang CXX=clang++ configure build/asan-clang -DCMAKE_BUILD_TYPE=Debug "-DVINDARA_SANITIZE=address;undefined" \
  -DVINDARA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only
cmake --build build/asan-clang -j "$jobs"
# The desktop test (label desktop) and the end-to-end tests (label e2e) run the programs whole,
# from the release build only.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan-clang "${ctest_args[@]}" -LE "desktop|e2e"

echo "== ThreadSanitizer (threaded tests)"
configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DVINDARA_SANITIZE=thread -DVINDARA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build/tsan -j "$jobs" --target threaded-tests
failed=0
while read -r program; do
  echo "-- $program"
  # ctest's time-out does not apply here: a hung program must not hold the run.
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 QT_QPA_PLATFORM=offscreen \
    timeout 600 "$program" --gtest_brief=1 || failed=1
done < build/tsan/threaded-tests.txt

echo "== fuzzing the wire framing, template texts, HTML pages and XML templates (25 s each)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINDARA_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
  "-DVINDARA_SANITIZE=address;undefined" -DVINDARA_BUILD_TESTS=OFF -DVINDARA_BUILD_BENCH=OFF >/dev/null
fuzzers=(listener_fuzz html_fuzz template_fuzz)
cmake --build build/fuzz -j "$jobs" --target "${fuzzers[@]}"
fuzz_one() {  # fuzzer: runs it for 25 s on a fresh corpus beside its seeds; its log in build/fuzz
  local fuzzer=$1 corpus seeds status=0
  corpus=$(mktemp -d)
  seeds=fuzz/corpus/${fuzzer%_fuzz}
  [[ -d $seeds ]] || seeds=
  build/fuzz/fuzz/$fuzzer -max_total_time=25 -artifact_prefix=build/fuzz/$fuzzer- "$corpus" $seeds \
    > build/fuzz/$fuzzer.log 2>&1 || status=$?
  rm -rf "$corpus"
  return "$status"
}
# Each fuzzer is bounded by time, not by work: they run side by side.
fuzz_pids=()
for fuzzer in "${fuzzers[@]}"; do
  fuzz_one "$fuzzer" &
  fuzz_pids+=($!)
done
for i in "${!fuzzers[@]}"; do
  fuzzer=${fuzzers[$i]}
  if wait "${fuzz_pids[$i]}"; then
    echo "-- $fuzzer: $(tail -n 1 build/fuzz/$fuzzer.log)"
  else
    echo "-- $fuzzer failed:"
    tail -n 40 build/fuzz/$fuzzer.log
    failed=1
  fi
done
exit "$failed"
