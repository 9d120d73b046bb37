#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build}
# Checkouts of the tree in other folders share one compiler cache: paths relative to the tree, the build
# folder left out of the hash.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# The framework, the system and the test programs compile with precompiled headers, which the cache serves only
# with these two exemptions; it hashes such a header (200 MB) once per change instead of once per compile.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros} CCACHE_INODECACHE=${CCACHE_INODECACHE:-1}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Debug} >/dev/null
fi
# JOBS caps the compile jobs where several builds share one machine.
# TARGETS (space-separated) builds only those targets, e.g. the test programs a change touches.
if [ -n "${TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target $TARGETS
else
  cmake --build "$BUILD" -j"${JOBS:-$(nproc)}"
fi
