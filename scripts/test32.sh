#!/usr/bin/env bash
# The 32-bit x86 program Tarvolin_32 from the same sources: built in the chroot of scripts/chroot32.sh,
# its tests run there under emulation against the running sandbox, and one unattended tick of it
# compared with one of the 64-bit Tarvolin on fresh copies of the demo databases.
# Called by scripts/test.sh with the sandbox up (SANDBOX_DIR and the exports of sandbox.sh env) and the
# 64-bit build done. Extra arguments go to the 32-bit ctest.
#   test32.sh build    only the chroot and the build (no sandbox needed): scripts/test.sh runs it beside the
#                      64-bit tests, whose run leaves most cores idle, and the whole part after them
#
#   BUILD32_DIR        the 32-bit build folder (default build32/)
#   TEST32_DIRS        the test folders built and run (default platform/rtl;platform/db;agent)
#   BUILD32_CMAKE_ARGS more arguments to the 32-bit build's configure step (e.g. -DTARVOLIN_UNITY=OFF)
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
BUILD=${BUILD_DIR:-$ROOT/build}
BUILD32=${BUILD32_DIR:-$ROOT/build32}
DIRS=${TEST32_DIRS:-platform/rtl;platform/db;agent}
JOBS=${JOBS:-$(nproc)}
die() { echo "test32: $*" >&2; exit 1; }
ONLY_BUILD=0
if [ "${1:-}" = build ]; then ONLY_BUILD=1; shift; fi

if [ "$ONLY_BUILD" = 0 ]; then
  [ -n "${SANDBOX_DIR:-}" ] && [ -n "${SANDBOX_CENTRAL_PORT:-}" ] && [ -n "${SANDBOX_TEMPLATE:-}" ] \
    || die "no sandbox in the environment; run it through scripts/test.sh"
  [ -x "$BUILD/agent/Tarvolin" ] || die "the 64-bit agent $BUILD/agent/Tarvolin is not built"
fi
t0=$SECONDS

bash "$S/chroot32.sh" ensure
mkdir -p "$BUILD32"
BUILD32=$(readlink -f "$BUILD32")
# What the chroot sees of the host: the sources and build folders, the compiler cache, the sandbox's sockets.
MOUNTS=("$ROOT" "$BUILD32")
[ "$ONLY_BUILD" = 1 ] || MOUNTS+=("$SANDBOX_DIR")
CCENV=()
if command -v ccache >/dev/null; then
  CCDIR=$(ccache -k cache_dir 2>/dev/null || true)
  if [ -n "$CCDIR" ]; then
    mkdir -p "$CCDIR"
    MOUNTS+=("$CCDIR")
    CCENV=(CCACHE_DIR="$CCDIR" CCACHE_BASEDIR="$(ccache -k base_dir)" CCACHE_MAXSIZE="$(ccache -k max_size)"
      CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}" CCACHE_INODECACHE="${CCACHE_INODECACHE:-1}")
  fi
fi
in32() { bash "$S/chroot32.sh" run "${MOUNTS[@]}" -- env "${CCENV[@]}" LANG=C.UTF-8 "$@"; }

echo "test32: building Tarvolin_32 in $BUILD32"
# The 32-bit build is run and compared under emulation, not stepped through: line tables and function names
# (backtraces) instead of the full debug information, which cost a fifth of its compile time.
in32 cmake -S "$ROOT" -B "$BUILD32" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i686-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTARVOLIN_TEST_DIRS="$DIRS" -DTARVOLIN_BENCH=OFF \
  -DTARVOLIN_WEB=OFF ${BUILD32_CMAKE_ARGS:-} >"$BUILD32/configure.log" 2>&1 \
  || { tail -n 30 "$BUILD32/configure.log" >&2; die "configuring the 32-bit build failed"; }
in32 cmake --build "$BUILD32" -j"$JOBS" 2>&1 | tee "$BUILD32/build.log" | grep -E 'warning:|error:|FAILED' || true
[ "${PIPESTATUS[0]}" = 0 ] || die "the 32-bit build failed (log: $BUILD32/build.log)"
echo "test32: $(grep -c 'warning:' "$BUILD32/build.log" || true) compiler warnings in this build"

EXE=$BUILD32/agent/Tarvolin_32
kind=$(file -b "$EXE")
[[ $kind == *"ELF 32-bit"*"Intel 80386"* ]] || die "$EXE is not a 32-bit Intel 80386 executable: $kind"
echo "test32: $EXE: $kind"
if [ "$ONLY_BUILD" = 1 ]; then
  echo "test32: built in $((SECONDS - t0)) s"
  exit 0
fi

echo "test32: the 32-bit tests (emulated)"
in32 bash -c 'mkdir -m 700 /tmp/xdg && XDG_RUNTIME_DIR=/tmp/xdg QT_QPA_PLATFORM=offscreen exec "$@"' test32 \
  ctest --test-dir "$BUILD32" -j"$JOBS" --output-on-failure --timeout 600 "$@"

# One tick of each agent, each on its own copy of the demo databases; the outcome must be the same.
echo "test32: one tick of Tarvolin and of Tarvolin_32 on the demo databases"
W=$BUILD32/tick
rm -rf "$W"; mkdir -p "$W"
DBS=()
drop_dbs() {
  local d s
  for d in "${DBS[@]}"; do
    for s in central retail; do
      bash "$S/sandbox.sh" psql "$s" -c "DROP DATABASE IF EXISTS $d WITH (FORCE)" >/dev/null 2>&1 || true
    done
  done
}
trap drop_dbs EXIT
PRICES="SELECT codobiect, denumire, categorie, pret FROM retail1.v_preturi_articole ORDER BY codobiect, codcatpret"
QUEUE="SELECT codsyncpret, codpostretail, codobiect, codcatpret, pretvechi, pretnou, data, sincronizat, idpreluare
         FROM demo.syncpretretail ORDER BY codsyncpret"
TAKEN="SELECT idpreluare, codobiect, codcatpret, pretvechi, pretnou FROM retail1.syncpretretail ORDER BY 1, 2, 3"
q() {  # q SERVER DATABASE SQL: rows as text
  PGPASSWORD=$SANDBOX_SUPERUSER_PASSWORD psql -X -q -v ON_ERROR_STOP=1 -A -t -h "$SANDBOX_DIR/$1" \
    -p "$( [ "$1" = central ] && echo "$SANDBOX_CENTRAL_PORT" || echo "$SANDBOX_RETAIL_PORT")" \
    -U "$SANDBOX_SUPERUSER" -d "$2" -c "$3"
}
tick() {  # tick BITS: fresh databases tickBITS_PID, the ini, one tick, the state afterwards
  local bits=$1 db=tick$1_$$ home=$W/home$1 s try
  DBS+=("$db")
  for s in central retail; do
    bash "$S/sandbox.sh" psql "$s" -c "CREATE DATABASE $db TEMPLATE $SANDBOX_TEMPLATE" >/dev/null
  done
  mkdir -p "$home"
  cat >"$home/Tarvolin.ini" <<INI
[Configurari]
Postgres=1
DBRetail=127.0.0.1:$SANDBOX_RETAIL_PORT
PG_DBName=$db
DBBaza=
SkemaRetail=RETAIL1
IDPostretail=POS1
SkemaBaza=DEMO
IntervalVerificare=1
SincronPromotii=DA
SincronStocuri=DA
ListareEtichete=
UserName=admin
[POSTGRESQL]
QUELVARBAZA=127.0.0.1:$SANDBOX_CENTRAL_PORT
INI
  q retail "$db" "$PRICES" >"$W/prices-before.$bits"
  local run=(env TARVOLIN_HOME="$home" TARVOLIN_DEMO_TICKS=1 QT_QPA_PLATFORM=offscreen)
  # A second instance exits at once and says nothing: another agent (another test run) holds the
  # machine's instance lock for a moment, so wait and start again.
  for try in $(seq 30); do
    if [ "$bits" = 64 ]; then
      mkdir -p -m 700 "$W/xdg"
      XDG_RUNTIME_DIR=$W/xdg "${run[@]}" "$BUILD/agent/Tarvolin" >"$home/out.txt" 2>&1 \
        || { cat "$home/out.txt" >&2; die "the 64-bit tick failed"; }
    else
      in32 bash -c 'mkdir -m 700 /tmp/xdg && XDG_RUNTIME_DIR=/tmp/xdg exec "$@"' tick "${run[@]}" "$EXE" \
        >"$home/out.txt" 2>&1 || { cat "$home/out.txt" >&2; die "the 32-bit tick failed"; }
    fi
    [ -s "$home/out.txt" ] && break
    [ "$try" -lt 30 ] || die "the $bits-bit agent did not start: another agent kept running on this machine"
    sleep 2
  done
  q retail "$db" "$PRICES" >"$W/prices.$bits"
  q central "$db" "$QUEUE" >"$W/queue.$bits"
  q retail "$db" "$TAKEN" >"$W/taken.$bits"
}
tick 64
tick 32
! cmp -s "$W/prices-before.64" "$W/prices.64" || die "the 64-bit tick changed no retail price; nothing was compared"
for f in prices queue taken; do
  diff -u "$W/$f.64" "$W/$f.32" >"$W/$f.diff" \
    || { cat "$W/$f.diff" >&2; die "Tarvolin_32 left $f different from Tarvolin (above: - 64-bit, + 32-bit)"; }
done
echo "test32: Tarvolin_32 left the retail prices ($(wc -l <"$W/prices.32") rows), the central queue" \
  "($(wc -l <"$W/queue.32") rows) and the taken-over changes as Tarvolin did"
echo "test32: done in $((SECONDS - t0)) s"
