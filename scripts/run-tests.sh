#!/usr/bin/env bash
# Every test: the Release build's suite, the sanitizer builds (ASan+UBSan on
# the whole suite, TSan on the concurrency tests), bounded fuzzing runs and a
# short pass over each benchmark so they keep building and running.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-debian.sh"

jobs="$(nproc)"
out="${CORVEL_TEST_BUILD_ROOT:-$root/out/test}"
fuzz_runs="${CORVEL_FUZZ_RUNS:-300000}"
mkdir -p "$out"
passed=0
failed=0

stage() { printf '\n=== %s (at %ds) ===\n' "$*" "$SECONDS"; }

count_ctest() {
  # "100% tests passed, 0 tests failed out of 57"
  local line
  line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1 || true)"
  if [ -n "$line" ]; then
    local f total
    f="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")"
    passed=$((passed + total - f))
    failed=$((failed + f))
  fi
}

run_suite() {
  local name="$1" dir="$2"
  shift 2
  local log="$out/$name-ctest.log"
  set +e
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  count_ctest "$log"
  if [ "$rc" -ne 0 ]; then
    status=1
  fi
}

status=0

# X11 tests run against a private Xvfb unless a display is given; under
# CORVEL_REQUIRE_X a missing display fails them instead of skipping.
# -noreset: a server that resets when its last client leaves drops the
# connections arriving meanwhile.
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
if [ -z "${DISPLAY:-}" ]; then
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$display_file" 2>"$out/xvfb.log" &
  xvfb_pid=$!
  trap stop_xvfb EXIT
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start; see $out/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -1 "$display_file")"
  rm -f "$display_file"
fi
export CORVEL_REQUIRE_X=1

stage "Release build"
cmake -S "$root" -B "$out/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/release" -j "$jobs"
stage "Release tests"
run_suite release "$out/release"

stage "Debian package: install, load the installed bundle, remove"
set +e
"$root/scripts/check-deb.sh" "$out/release"
deb_rc=$?
set -e
case "$deb_rc" in
  0) passed=$((passed + 1)) ;;
  3) ;;
  *)
    failed=$((failed + 1))
    status=1
    ;;
esac

stage "AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S "$root" -B "$out/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVEL_SANITIZE=ON -DCORVEL_BENCH=OFF >/dev/null
cmake --build "$out/asan" -j "$jobs"
stage "AddressSanitizer + UndefinedBehaviorSanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_suite asan "$out/asan"

stage "ThreadSanitizer build"
cmake -S "$root" -B "$out/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVEL_TSAN=ON -DCORVEL_BENCH=OFF >/dev/null
cmake --build "$out/tsan" -j "$jobs" --target corvel_tsan_tests
stage "ThreadSanitizer tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" run_suite tsan "$out/tsan" -L tsan

# A contributor's own sanitizer flags in an optimised build: GCC's false
# maybe-uninitialized reports inside std::regex must not stop it. Only the
# libraries that use std::regex are built.
stage "Release build with -fsanitize=address alone (the std::regex users)"
if cmake -S "$root" -B "$out/asan-flags" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-fsanitize=address -DCORVEL_TESTS=OFF -DCORVEL_BENCH=OFF >/dev/null &&
  cmake --build "$out/asan-flags" -j "$jobs" --target corvel_panelkit corvel_line; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  status=1
fi

stage "Fuzzing ($fuzz_runs runs per target)"
CXX=clang++ cmake -S "$root" -B "$out/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCORVEL_FUZZ=ON -DCORVEL_TESTS=OFF -DCORVEL_BENCH=OFF >/dev/null
cmake --build "$out/fuzz" -j "$jobs" --target corvel_fuzz_all
# The targets are independent and each is single-threaded: run them side by
# side, one per core.
fuzz_one() {
  local target="$1" name corpus_src corpus
  name="$(basename "$target")"
  corpus_src="$root/fuzz/corpus/${name#fuzz_}"
  corpus="$out/fuzz-corpus/${name#fuzz_}"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  if [ -d "$corpus_src" ]; then
    cp -r "$corpus_src/." "$corpus/"
  fi
  if "$target" -runs="$fuzz_runs" -max_len=4096 -seed=1 "$corpus" >"$out/$name.log" 2>&1; then
    echo "--- $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$out/$name.log" | tail -1)"
    echo ok >"$out/$name.status"
  else
    echo "--- $name: FAILED"
    tail -40 "$out/$name.log"
    echo failed >"$out/$name.status"
  fi
}
rm -f "$out"/fuzz_*.status
fuzz_pids=()
fuzz_running() {
  local n=0 pid
  for pid in "${fuzz_pids[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then n=$((n + 1)); fi
  done
  echo "$n"
}
while IFS= read -r target; do
  while [ "$(fuzz_running)" -ge "$jobs" ]; do
    sleep 0.2
  done
  fuzz_one "$target" &
  fuzz_pids+=("$!")
done < <(find "$out/fuzz" -type f -name 'fuzz_*' -perm -u+x | sort)
for pid in "${fuzz_pids[@]}"; do
  wait "$pid" || true
done
for f in "$out"/fuzz_*.status; do
  [ -e "$f" ] || continue
  if [ "$(cat "$f")" = ok ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
  fi
done

stage "Benchmarks (short pass)"
while IFS= read -r bench; do
  echo "--- $(basename "$bench")"
  if "$bench" --benchmark_min_time=0.01 >"$out/$(basename "$bench").log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    status=1
    tail -40 "$out/$(basename "$bench").log"
  fi
done < <(find "$out/release" -type f -name 'bench_*' -perm -u+x | sort)

echo
echo "${passed} passed, ${failed} failed, in ${SECONDS}s"
exit "$status"
