#!/usr/bin/env bash
# The demo: set-up, build, the sandbox with the demo data, and the tray agent against it.
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
bash "$S/setup.sh"
bash "$S/build.sh"
export SANDBOX_DIR=${SANDBOX_DIR:-/tmp/tarvolin-demo}
bash "$S/sandbox.sh" stop
bash "$S/sandbox.sh" start
eval "$(bash "$S/sandbox.sh" env)"
echo
echo "The demo databases are up (central on port $SANDBOX_CENTRAL_PORT, retail on port $SANDBOX_RETAIL_PORT)."
echo "The tray agent is not built yet; stop the servers with: SANDBOX_DIR=$SANDBOX_DIR scripts/sandbox.sh stop"
