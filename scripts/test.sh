#!/usr/bin/env bash
# The whole test run on a fresh machine: set-up, build, sandbox, every test, sandbox down.
# Extra arguments go to ctest (e.g. -L unit, -R Locks). JOBS caps the build's jobs, TEST_JOBS the tests run at
# once (default: one per core), where several runs share one machine.
# It ends by saying where the time went: each step's process time (user + system of every process it started;
# the database servers' own apart) beside its wall time and the machine's load, the ten test programs that
# cost most, and the run measured against its goals. The test processes' records stay in build/test-times.tsv.
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
BUILD=${BUILD_DIR:-$ROOT/build}
RUN_START=$(date +%s.%N)
NARGS=$#

# Process time in seconds of this shell's waited children (fields 16 and 17 of /proc/PID/stat).
children_cpu() {
  local s; s=$(</proc/$$/stat); s=${s##*) }
  # shellcheck disable=SC2086
  set -- $s
  awk -v t="$(( ${14} + ${15} ))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t / hz }'
}
load() { cut -d' ' -f1 /proc/loadavg; }
ROWS=()
step_start() { STEP_WALL=$(date +%s.%N); STEP_CPU=$(children_cpu); STEP_LOAD=$(load); }
step_end() {  # step_end NAME [server seconds]
  local cpu wall
  cpu=$(awk -v a="$STEP_CPU" -v b="$(children_cpu)" 'BEGIN { printf "%.1f", b - a }')
  wall=$(awk -v a="$STEP_WALL" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  ROWS+=("$1|$cpu|${2:-0}|$wall|$STEP_LOAD-$(load)")
}

step_start
bash "$S/setup.sh"
step_end set-up
# Tarvolin_32, the 32-bit build: on the whole run, or with TEST32=1; TEST32=0 leaves it out. Its chroot
# is made meanwhile; scripts/test32.sh waits for it and tells what went wrong.
TEST32=${TEST32:-$([ $# = 0 ] && echo 1 || echo 0)}
if [ "$TEST32" = 1 ]; then bash "$S/chroot32.sh" ensure >/dev/null 2>&1 & fi
# The compiler cache's own record of this build (its lookups only, not other builds sharing the cache): how much
# was compiled rather than taken from the cache. With nothing taken (a fresh clone, an empty cache) the build's
# process time is the cold build's; scripts/cold-build.sh measures that apart, by library and source.
CCLOG=$(mktemp /tmp/tarvolin-ccache.XXXXXX)
step_start
CCACHE_STATSLOG=$CCLOG bash "$S/build.sh"
step_end build
CC_HITS=$(grep -cE '^(direct|preprocessed)_cache_hit$' "$CCLOG" || true)
CC_MISSES=$(grep -cx cache_miss "$CCLOG" || true)
rm -f "$CCLOG"

# The test servers' data is thrown away at the end: in memory (tmpfs) when the machine has room for it, since
# every case copies and drops a database of thousands of files and creates its session's working tables, and on
# a disk's file system that was two fifths of the servers' time. SANDBOX_ROOT chooses the folder.
sandbox_root() {
  local shm_free mem_free
  shm_free=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }' || true)
  mem_free=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
  # at most one copy per test at once, as many ready and as many being dropped, and the servers' log
  if [ "${shm_free:-0}" -ge $((6 * 1024 * 1024)) ] && [ "${mem_free:-0}" -ge $((10 * 1024 * 1024)) ]; then
    echo /dev/shm
  else
    echo /tmp
  fi
}
export SANDBOX_DIR=$(mktemp -d -u "${SANDBOX_ROOT:-$(sandbox_root)}/tarvolin-test-sandbox.XXXXXX")
export SANDBOX_OWNER_PID=$$
export SANDBOX_PORT_CENTRAL=$(bash "$S/free-port.sh")
export SANDBOX_PORT_RETAIL=$(bash "$S/free-port.sh")
while [ "$SANDBOX_PORT_RETAIL" = "$SANDBOX_PORT_CENTRAL" ]; do export SANDBOX_PORT_RETAIL=$(bash "$S/free-port.sh"); done
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/tarvolin-xdg.XXXXXX)
WORK=$(mktemp -d /tmp/tarvolin-times.XXXXXX)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -z "${B32_PID:-}" ] || kill -- -"$B32_PID" 2>/dev/null || true
  [ -z "${REL_PID:-}" ] || kill -- -"$REL_PID" 2>/dev/null || true
  bash "$S/sandbox.sh" stop || true
  rm -rf "$XDG_RUNTIME_DIR" "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The 32-bit build goes beside the sandbox and the 64-bit tests, which leave most cores idle (two thirds, at
# this size): at a lower priority, on what they leave. Its tests follow the 64-bit ones.
B32_PID=
if [ "$TEST32" = 1 ]; then
  setsid nice -n 10 bash "$S/test32.sh" build >"$WORK/build32.log" 2>&1 &
  B32_PID=$!
fi

# The delivered program as a user builds a release (build-release/, the agent only, with the project's defaults
# and their -Werror at -O3), so that a warning only the optimiser sees cannot go unnoticed: beside the tests like
# the 32-bit build, at a lower priority. On the whole run, or with TESTREL=1; TESTREL=0 leaves it out.
TESTREL=${TESTREL:-$([ $NARGS = 0 ] && echo 1 || echo 0)}
REL_PID=
if [ "$TESTREL" = 1 ]; then
  BUILD_DIR=$ROOT/build-release BUILD_TYPE=Release TARGETS=Tarvolin setsid nice -n 10 bash "$S/build.sh" \
    >"$WORK/buildrel.log" 2>&1 &
  REL_PID=$!
fi

# Process time in seconds of both database servers so far: each postmaster with the sessions it reaped and
# its helper processes still running.
servers_cpu() {
  local s pm p total=0
  for s in central retail; do
    pm=$(head -n1 "$SANDBOX_DIR/$s/data/postmaster.pid" 2>/dev/null) || continue
    for p in "$pm" $(pgrep -P "$pm" || true); do
      total=$(awk -v t="$total" -v hz="$(getconf CLK_TCK)" -v own="$([ "$p" = "$pm" ] && echo 1 || echo 0)" \
        '{ sub(/^.*\) /, ""); n = $12 + $13 + (own ? $14 + $15 : 0) } END { printf "%.1f", t + n / hz }' \
        "/proc/$p/stat" 2>/dev/null || echo "$total")
    done
  done
  echo "$total"
}

step_start
bash "$S/sandbox.sh" start
eval "$(bash "$S/sandbox.sh" env)"
step_end sandbox "$(servers_cpu)"

# Copies of the templates made ahead of the tests, beside them (tests/support/ScratchPool.cpp): a test takes one
# instead of waiting for its copy, and hands it back instead of waiting for its drop. One ready per test at once.
POOL_PID=
if [ -x "$BUILD/tests/support/scratch_pool" ]; then
  export TARVOLIN_SCRATCH_POOL=${TEST_JOBS:-$(nproc)}
  "$BUILD/tests/support/scratch_pool" 2>"$WORK/pool.log" & POOL_PID=$!
  PIDS+=("$POOL_PID")
fi

# An X server with a notification-area host, for the tests that need a real tray.
if command -v Xvfb >/dev/null && command -v trayer >/dev/null; then
  for d in $(seq 90 140); do [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || break; done
  Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & PIDS+=($!)
  for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$d" ] && break; sleep 0.05; done
  DISPLAY=":$d" trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 & PIDS+=($!)
  export TEST_TRAY_DISPLAY=":$d"
fi

# A working table that a statement needed and the server's map did not foresee fails the test that met it
# (the program itself makes them all and goes on).
export QLV_WORKING_TABLES_STRICT=1
# Each test process appends its label, name and process time here (tests/support/TestTimes.cpp).
export TARVOLIN_TEST_TIMES=$WORK/tests.tsv
: >"$TARVOLIN_TEST_TIMES"
server0=$(servers_cpu)
step_start
set +e
ctest --test-dir "$BUILD" -j"${TEST_JOBS:-$(nproc)}" --output-on-failure --timeout 300 "$@" 2>&1 | tee "$WORK/ctest.log"
rc=${PIPESTATUS[0]}
# A test that fails among hundreds at once runs again alone: one that then passes is named below as failing
# under load (a fault of the test to mend) and does not fail the run; one that fails again does.
FLAKY=
if [ "$rc" != 0 ] && [ -s "$BUILD/Testing/Temporary/LastTestsFailed.log" ] &&
   [ "$(wc -l <"$BUILD/Testing/Temporary/LastTestsFailed.log")" -le 20 ]; then
  FLAKY=$(cut -d: -f2- "$BUILD/Testing/Temporary/LastTestsFailed.log")
  ctest --test-dir "$BUILD" -j1 --rerun-failed --output-on-failure --timeout 300 >"$WORK/rerun.log" 2>&1
  rc=$?
fi
set -e
[ -z "$POOL_PID" ] || { kill "$POOL_PID" 2>/dev/null || true; wait "$POOL_PID" 2>/dev/null || true; }
unset TARVOLIN_SCRATCH_POOL
step_end "64-bit tests" "$(awk -v a="$server0" -v b="$(servers_cpu)" 'BEGIN { printf "%.1f", b - a }')"
unset TARVOLIN_TEST_TIMES
cp "$WORK/tests.tsv" "$BUILD/test-times.tsv" 2>/dev/null || true

rcrel=0
if [ -n "$REL_PID" ]; then
  # the wall time left of the Release build after the 64-bit tests (its process time is counted in the step
  # during which it ended)
  step_start
  set +e
  wait "$REL_PID"
  rcrel=$?
  set -e
  REL_PID=
  step_end "release build"
fi

rc32=0
if [ "$TEST32" = 1 ] && [ "$rc" = 0 ]; then
  # the wall time left of the 32-bit build after the 64-bit tests (its process time is counted in the step
  # during which it ended; test32.sh says how long it took)
  step_start
  set +e
  wait "$B32_PID"
  rc32=$?
  set -e
  B32_PID=
  tee "$WORK/test32.log" <"$WORK/build32.log"
  step_end "32-bit build"
  if [ "$rc32" = 0 ]; then
    server0=$(servers_cpu)
    step_start
    set +e
    bash "$S/test32.sh" 2>&1 | tee -a "$WORK/test32.log"
    rc32=${PIPESTATUS[0]}
    set -e
    step_end "32-bit part" "$(awk -v a="$server0" -v b="$(servers_cpu)" 'BEGIN { printf "%.1f", b - a }')"
  fi
fi

# Scratch databases that test processes left on the sandbox (they ended without their destructors); each one's
# comment names the program and case that made it.
LEFT=$(for s in central retail; do
  bash "$S/sandbox.sh" psql "$s" -At -c "SELECT coalesce(shobj_description(oid, 'pg_database'), datname)
    FROM pg_database WHERE datname ~ '^(t|ag)_[0-9]+_[0-9]+$'" 2>/dev/null || true
done)

# Where the time went.
total_wall=$(awk -v a="$RUN_START" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
echo
echo "== where the time went (process time: user + system seconds; wall seconds at the 1-minute load shown; $(nproc) cores)"
printf '%-14s %12s %10s %8s  %s\n' step "process time" servers wall load
for r in "${ROWS[@]}"; do
  IFS='|' read -r name cpu srv wall ld <<<"$r"
  printf '%-14s %12s %10s %8s  %s\n' "$name" "$cpu" "$srv" "$wall" "$ld"
done
if [ -s "$BUILD/test-times.tsv" ]; then
  echo "-- 64-bit tests by label (test processes; the servers' time is beside the 64-bit tests above)"
  awk -F'\t' '{ n[$1]++; t[$1] += $3 + $4 } END { for (l in n) printf "%-6s %6d processes %9.1f s %7.3f s each\n", l, n[l], t[l], t[l] / n[l] }' \
    "$BUILD/test-times.tsv" | sort
  srv64=$(printf '%s\n' "${ROWS[@]}" | awk -F'|' '$1 == "64-bit tests" { print $3 }')
  awk -F'\t' -v srv="${srv64:-0}" '$1 == "db" { n++; t += $3 + $4 } END { if (n) printf "db with the servers: %.1f s, %.3f s each\n", t + srv, (t + srv) / n }' \
    "$BUILD/test-times.tsv"
  echo "-- the ten test programs that cost most (process time of all their processes)"
  awk -F'\t' '{ n[$2]++; t[$2] += $3 + $4; l[$2] = $1 } END { for (p in n) printf "%9.1f s %5d processes %7.3f s each  %-4s %s\n", t[p], n[p], t[p] / n[p], l[p], p }' \
    "$BUILD/test-times.tsv" | sort -rn | awk 'NR <= 10'
fi
total_cpu=$(printf '%s\n' "${ROWS[@]}" | awk -F'|' '{ t += $2 + $3 } END { printf "%.0f", t }')
if [ -n "$LEFT" ]; then
  echo "-- scratch databases left by test processes: $(wc -l <<<"$LEFT"), by program (a case that made one):"
  awk '{ n[$1]++; c[$1] = $2 } END { for (p in n) printf "%5d  %s  (%s)\n", n[p], p, c[p] }' <<<"$LEFT" | sort -rn | head -n 15
else
  echo "-- scratch databases left by test processes: none"
fi
if [ -s "$WORK/pool.log" ]; then
  echo "-- the keeper of the scratch databases made ahead said (the tests then made their own):"
  sort "$WORK/pool.log" | uniq -c | sort -rn | head -n 5
fi
build_cpu=$(printf '%s\n' "${ROWS[@]}" | awk -F'|' '$1 == "build" { print $2 }')
awk -v h="$CC_HITS" -v m="$CC_MISSES" -v c="$build_cpu" -v n="$(nproc)" 'BEGIN {
  printf "-- the 64-bit build: %d sources compiled, %d taken from the compiler cache", m, h
  # on an empty cache the hits are the sources that several test programs compile alike, about a sixth
  if (m + h > 0 && m >= 0.75 * (m + h))
    printf "; a cold cache: %.0f s of process time, at least %.0f s on %d cores\n", c, c / n, n
  else
    printf " (a warm cache: scripts/cold-build.sh measures a cold one)\n"
}'
echo "-- goals"
# a run given ctest arguments or without the 32-bit part measures only part of the whole
whole=$([ "$NARGS" = 0 ] && [ "$TEST32" = 1 ] && echo 1 || echo 0)
awk -v w="$total_wall" -v c="$total_cpu" -v ld="$(load)" -v whole="$whole" 'BEGIN {
  v1 = !whole ? "not judged, a part of the run" : (w <= 900 ? "met" : "NOT met")
  printf "whole run here: %dm%02ds wall at load %s (goal 15 min on a fresh clone): %s\n", w / 60, w % 60, ld, v1
  m = 4 * c / 8 / 60
  v2 = !whole ? "not judged, a part of the run" : (m <= 45 ? "met" : "NOT met")
  printf "four times this size on 8 cores: 4 x %d s of process time / 8 = %.0f min at full use (goal 45 min): %s\n", c, m, v2
  print "  (a lower bound: a build that had nothing to do adds no compile or link time to it)"
}'

echo
echo "== 64-bit tests"
sed -n '/% tests passed/,$p' "$WORK/ctest.log"
if [ -s "$WORK/test32.log" ]; then
  echo "== 32-bit tests"
  grep -E '^[0-9]+% tests passed' "$WORK/test32.log" || echo "the 32-bit part failed before its tests ended"
fi
if [ "$rcrel" != 0 ]; then
  echo "== the Release build of Tarvolin in build-release/ failed"
  grep -E -B2 -A12 'error:|FAILED' "$WORK/buildrel.log" | head -n 60 || tail -n 30 "$WORK/buildrel.log"
fi
if [ -n "$FLAKY" ]; then
  echo "== failed among the others, then run alone: $([ "$rc" = 0 ] && echo passed || echo failed again)"
  printf '%s\n' "$FLAKY"
  grep -E -A6 ': Failure$' "$WORK/ctest.log" | head -n 40 || true
fi
if [ "$rc" != 0 ]; then
  # what the failing tests said, last, where a shortened copy of the output still shows it
  echo "== what the failing 64-bit tests said"
  grep -E -A6 ': Failure$|^unknown file: |C\+\+ exception|terminate called|Segmentation|\*\*\*Exception' \
    "$WORK/$([ -s "$WORK/rerun.log" ] && echo rerun || echo ctest).log" | head -n 80 || true
  exit "$rc"
fi
[ "$rcrel" = 0 ] || exit "$rcrel"
exit "$rc32"
