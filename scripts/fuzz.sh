#!/usr/bin/env bash
# The long fuzz run: builds every fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (preset "fuzz", build/fuzz) and runs each for SECONDS (default 60).
#   bash scripts/test.sh fuzz [SECONDS] [TARGET...]     (or bash scripts/fuzz.sh ...)
#   bash scripts/test.sh fuzz short                     the suite's fixed-seed short runs, libFuzzer-built
# Each target grows its own working corpus in build/fuzz/corpus/<name>, seeded from
# tests/fuzz/corpus/<name>; a crash, leak or sanitizer report leaves its input in
# build/fuzz/artifacts/ and fails the run. Fix the fault, then copy the input into
# tests/fuzz/corpus/<name>/ so the short run in the test suite keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fuzzer's runtime comes with Debian's clang 14; installed here only, the default build needs none.
need=()
command -v clang++-14 > /dev/null || need+=(clang-14)
dpkg-query -W -f='${Status}' libfuzzer-14-dev 2> /dev/null | grep -q "install ok installed" ||
  ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a > /dev/null 2>&1 || need+=(libfuzzer-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

bash scripts/install-deps.sh
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc 2> /dev/null || echo 2)"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ "${1:-}" = "short" ]; then
  exec ctest --preset fuzz -j "$(nproc 2> /dev/null || echo 2)"
fi

seconds=60
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
bin=build/fuzz/tests/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$bin"/fuzz_*; do targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi

mkdir -p build/fuzz/artifacts
jobs=${FUZZ_JOBS:-4}
failed=0
run_one() {
  local name=$1 work=build/fuzz/corpus/$1
  mkdir -p "$work"
  if "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$work" "tests/fuzz/corpus/$name" \
      > "build/fuzz/artifacts/$name.log" 2>&1; then
    echo "fuzz $name: clean for ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "build/fuzz/artifacts/$name.log" | grep -o '[0-9]*$') inputs)"
  else
    echo "fuzz $name: FAILED, see build/fuzz/artifacts/$name.log and build/fuzz/artifacts/$name-*"
    return 1
  fi
}
pids=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
