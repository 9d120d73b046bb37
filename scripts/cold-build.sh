#!/usr/bin/env bash
# Measures a build from nothing with an empty compiler cache, as on a fresh clone: the process time (user +
# system seconds) of every compile and link, by library and folder, the slowest sources and links, and the
# whole build's. Process time, unlike wall time, holds on a machine that other builds share; the bound on N
# cores is process time / N.
#   BUILD_DIR     the build folder, made anew (default: a new folder under /tmp)
#   COLD_CCACHE   an empty folder for the compiler cache (default: a new one under /tmp; never the shared one)
#   JOBS          compile jobs (default: one per core); TARGETS: only those targets (default: everything)
#   COLD_FLAGS    more arguments to cmake's configure step (e.g. -DTARVOLIN_UNITY=OFF to compare)
#   TEST32=1      then the 32-bit build (scripts/test32.sh build) into BUILD32_DIR, on the same empty cache
#   KEEP_GOING=1  build what can be built when a source fails (the figures then miss what failed)
#   REPORT_ONLY=1 only the report of an earlier measure in BUILD_DIR
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
die() { echo "cold-build: $*" >&2; exit 1; }
BUILD=${BUILD_DIR:-$(mktemp -d -u /tmp/cold-build.XXXXXX)}
export CPU_LOG=$BUILD/cpu.tsv
JOBS=${JOBS:-$(nproc)}

if [ "${REPORT_ONLY:-0}" != 1 ]; then
  export CCACHE_DIR=${COLD_CCACHE:-$(mktemp -d /tmp/cold-ccache.XXXXXX)}
  mkdir -p "$CCACHE_DIR"
  [ -z "$(ls -A "$CCACHE_DIR")" ] || die "$CCACHE_DIR is not empty: a cold measure needs an empty cache"
  export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros} \
    CCACHE_INODECACHE=${CCACHE_INODECACHE:-1}
  rm -rf "$BUILD"; mkdir -p "$BUILD"
  : >"$CPU_LOG"
  CC=$(command -v ccache || true)
  /usr/bin/time -o "$BUILD/configure.time" -f '%U %S %e' \
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
      "-DCMAKE_CXX_COMPILER_LAUNCHER=$S/cpu-launcher.sh${CC:+;$S/ccache-launcher.sh;$CC}" "-DCMAKE_CXX_LINKER_LAUNCHER=$S/cpu-launcher.sh" \
      ${COLD_FLAGS:-} >"$BUILD/configure.log"
  # shellcheck disable=SC2086
  /usr/bin/time -o "$BUILD/build.time" -f '%U %S %e' \
    cmake --build "$BUILD" -j"$JOBS" ${TARGETS:+--target $TARGETS} ${KEEP_GOING:+-- -k 0} >"$BUILD/build.log" 2>&1 \
    || { tail -n 30 "$BUILD/build.log" >&2; die "the build failed (log: $BUILD/build.log)"; }
  ccache -s >"$BUILD/ccache.txt" 2>&1 || true
  if [ "${TEST32:-0}" = 1 ]; then
    B32=${BUILD32_DIR:-$BUILD/build32}
    rm -rf "$B32"
    /usr/bin/time -o "$BUILD/build32.time" -f '%U %S %e' \
      env BUILD32_DIR="$B32" JOBS="$JOBS" bash "$S/test32.sh" build >"$BUILD/build32.log" 2>&1 \
      || { tail -n 30 "$BUILD/build32.log" >&2; die "the 32-bit build failed (log: $BUILD/build32.log)"; }
    cp "$B32/.ninja_log" "$BUILD/build32.ninja_log" 2>/dev/null || true
  fi
fi

echo "== a build from nothing, empty compiler cache ($(nproc) cores; $BUILD)"
read -r u s e <"$BUILD/configure.time"; echo "configure: $(awk -v u="$u" -v s="$s" 'BEGIN{printf "%.1f", u+s}') s process time, $e s wall"
read -r u s e <"$BUILD/build.time"
all=$(awk -v u="$u" -v s="$s" 'BEGIN{printf "%.1f", u+s}')
echo "build: $all s process time, $e s wall with $JOBS jobs; on $(nproc) cores at least $(awk -v a="$all" -v n="$(nproc)" 'BEGIN{printf "%.0f", a/n}') s"
# a line of the launcher: user, system, wall, output; compiles end in .o
awk -F'\t' -v all="$all" '
  NF == 4 {
    t = $1 + $2; o = $4
    if (o ~ /\.o$/) {
      kind = "compile"
      if (match(o, /CMakeFiles\/[^\/]+\.dir\//)) { tgt = substr(o, RSTART + 11, RLENGTH - 16); rest = substr(o, RSTART + RLENGTH) }
      else { tgt = "?"; rest = o }
      if (tgt == "system") { split(rest, p, "/"); g = "system/" p[1] }
      else if (o ~ /^tests\//) g = "tests (programs and support)"
      else if (o ~ /^bench\//) g = "bench"
      else g = tgt
      c[g] += t; n[g]++; tc += t; nc++
      src[o] = t
    } else { l[o] = t; tl += t; nl++ }
  }
  END {
    printf "compiles: %d, %.1f s; links: %d, %.1f s; the rest (cmake, ninja, scripts): %.1f s\n", nc, tc, nl, tl, all - tc - tl
    print "-- compile time by library (the system by folder)"
    for (g in c) printf "%9.1f s %5d sources %6.2f s each  %s\n", c[g], n[g], c[g] / n[g], g | "sort -rn"
    close("sort -rn")
    print "-- the fifteen slowest sources"
    for (o in src) printf "%7.1f s  %s\n", src[o], o | "sort -rn | head -n 15"
    close("sort -rn | head -n 15")
    print "-- the ten slowest links"
    for (o in l) printf "%7.1f s  %s\n", l[o], o | "sort -rn | head -n 10"
    close("sort -rn | head -n 10")
  }' "$CPU_LOG"
if [ -f "$BUILD/build32.time" ]; then
  read -r u s e <"$BUILD/build32.time"
  echo "32-bit build (chroot, cross compiler): $(awk -v u="$u" -v s="$s" 'BEGIN{printf "%.1f", u+s}') s process time, $e s wall with $JOBS jobs"
fi
