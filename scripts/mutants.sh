#!/usr/bin/env bash
# One-line mutants of the functions a change touched, each built and tested alone, and the list of those that
# every test passed (a rule no case checks, or a line that does nothing).
#
#   scripts/mutants.sh [--base REV] [--tests REGEX] [--filter GTEST] [--lines A-B] [--max N] [--list] PATH...
#
# PATH: sources, server SQL files or folders. --base REV takes only the functions (and server routines) that the
# change since REV touched; without it every function of PATH. The tests are the programs of the folders' tests
# (documents/posting -> documents_posting_*), or those --tests names. The build folder is build/ (BUILD_DIR); it
# must be configured (scripts/build.sh). A throwaway sandbox of the two servers is started for the run; a mutant
# of a server routine replaces it in the sandbox's template databases, a mutant of a source rebuilds the tests.
# Each source is restored after its mutant, also when the run is interrupted.
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
# the compiler cache as scripts/build.sh uses it, so that the restored sources come from it
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros} CCACHE_INODECACHE=${CCACHE_INODECACHE:-1}
for a in "$@"; do [ "$a" = --list ] && exec python3 "$S/mutants.py" "$@"; done
export SANDBOX_DIR=$(mktemp -d -u "/tmp/tarvolin-mutants-sandbox.XXXXXX")
export SANDBOX_OWNER_PID=$$
export SANDBOX_PORT_CENTRAL=$(bash "$S/free-port.sh")
export SANDBOX_PORT_RETAIL=$(bash "$S/free-port.sh")
while [ "$SANDBOX_PORT_RETAIL" = "$SANDBOX_PORT_CENTRAL" ]; do export SANDBOX_PORT_RETAIL=$(bash "$S/free-port.sh"); done
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/tarvolin-xdg.XXXXXX)
export QLV_WORKING_TABLES_STRICT=1
cleanup() { bash "$S/sandbox.sh" stop || true; rm -rf "$XDG_RUNTIME_DIR"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
bash "$S/sandbox.sh" start
eval "$(bash "$S/sandbox.sh" env)"
python3 "$S/mutants.py" "$@"
