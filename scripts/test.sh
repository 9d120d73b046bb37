#!/usr/bin/env bash
# The whole test run on a fresh machine: set-up, build, sandbox, every test, sandbox down.
# Extra arguments go to ctest (e.g. -L unit, -R Locks).
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
bash "$S/setup.sh"
# Tarvolin_32, the 32-bit build: on the whole run, or with TEST32=1; TEST32=0 leaves it out. Its chroot
# is made meanwhile; scripts/test32.sh waits for it and tells what went wrong.
TEST32=${TEST32:-$([ $# = 0 ] && echo 1 || echo 0)}
if [ "$TEST32" = 1 ]; then bash "$S/chroot32.sh" ensure >/dev/null 2>&1 & fi
bash "$S/build.sh"
BUILD=${BUILD_DIR:-$ROOT/build}

export SANDBOX_DIR=$(mktemp -d -u /tmp/tarvolin-test-sandbox.XXXXXX)
export SANDBOX_OWNER_PID=$$
export SANDBOX_PORT_CENTRAL=$(bash "$S/free-port.sh")
export SANDBOX_PORT_RETAIL=$(bash "$S/free-port.sh")
while [ "$SANDBOX_PORT_RETAIL" = "$SANDBOX_PORT_CENTRAL" ]; do export SANDBOX_PORT_RETAIL=$(bash "$S/free-port.sh"); done
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/tarvolin-xdg.XXXXXX)
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  bash "$S/sandbox.sh" stop || true
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

bash "$S/sandbox.sh" start
eval "$(bash "$S/sandbox.sh" env)"

# An X server with a notification-area host, for the tests that need a real tray.
if command -v Xvfb >/dev/null && command -v trayer >/dev/null; then
  for d in $(seq 90 140); do [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || break; done
  Xvfb ":$d" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & PIDS+=($!)
  for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$d" ] && break; sleep 0.05; done
  DISPLAY=":$d" trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 & PIDS+=($!)
  export TEST_TRAY_DISPLAY=":$d"
fi

ctest --test-dir "$BUILD" -j"$(nproc)" --output-on-failure --timeout 300 "$@"

[ "$TEST32" != 1 ] || bash "$S/test32.sh"
