#!/usr/bin/env bash
# One run of bench_flows on a sandbox of its own that keeps the statements it received (pg_stat_statements), so
# that the benchmark prints statements per document and the server's time. The sandbox is started, the server's
# statistics settings added, the benchmark run with the caller's FLOWS_BENCH_* settings, the sandbox stopped.
#
#   bench/flows/run.sh [bench_flows binary]          default: build-rel/bench/flows/bench_flows (a Release build)
#   FLOWS_BENCH_MONTH=1 bench/flows/run.sh           the month the issue measures: 10,000 receipts and 10,000
#                                                    invoices of 10 lines through the module path, the baseline,
#                                                    then the month's rebuild (FLOWS_BENCH_DOCS overrides the count)
#
# FLOWS_BENCH_PLANNING=1 has the server count the statements' planning too (with FLOWS_BENCH_TOP).
# SERVER_TREE chooses the tree whose server/ is loaded (default: this one), to measure two trees on equal terms.
set -euo pipefail
HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BIN=${1:-$ROOT/build-rel/bench/flows/bench_flows}
[ -x "$BIN" ] || { echo "run.sh: no benchmark at $BIN (build bench_flows in Release first)" >&2; exit 1; }
TREE=${SERVER_TREE:-$ROOT}
S=$TREE/scripts

export SANDBOX_DIR=$(mktemp -d -u /tmp/tarvolin-bench-sandbox.XXXXXX)
export SANDBOX_OWNER_PID=$$
export SANDBOX_PORT_CENTRAL=$(bash "$ROOT/scripts/free-port.sh")
export SANDBOX_PORT_RETAIL=$(bash "$ROOT/scripts/free-port.sh")
while [ "$SANDBOX_PORT_RETAIL" = "$SANDBOX_PORT_CENTRAL" ]; do
  export SANDBOX_PORT_RETAIL=$(bash "$ROOT/scripts/free-port.sh")
done
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/tarvolin-bench-xdg.XXXXXX)
cleanup() { bash "$S/sandbox.sh" stop >/dev/null 2>&1 || true; rm -rf "$XDG_RUNTIME_DIR"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

bash "$S/sandbox.sh" start
# the statements' statistics: the benchmark reads them on the central server. At the default 5,000 entries the
# sandbox's other databases evict the benchmark's and the counts come out wrong.
conf=$SANDBOX_DIR/central/data/postgresql.conf
cat >>"$conf" <<CONF
shared_preload_libraries = 'pg_stat_statements'
pg_stat_statements.track = 'all'
pg_stat_statements.max = 20000
track_functions = 'all'
pg_stat_statements.track_planning = $([ "${FLOWS_BENCH_PLANNING:-0}" = 1 ] && echo on || echo off)
CONF
if [ "$(id -u)" = 0 ]; then RUN=(runuser -u postgres --); else RUN=(); fi
"${RUN[@]}" /usr/lib/postgresql/15/bin/pg_ctl -D "$SANDBOX_DIR/central/data" -l "$SANDBOX_DIR/central/server.log" \
  -w -t 60 restart >/dev/null
eval "$(bash "$S/sandbox.sh" env)"

if [ "${FLOWS_BENCH_MONTH:-0}" = 1 ]; then
  export FLOWS_BENCH_PATHS=${FLOWS_BENCH_PATHS:-module,sql} FLOWS_BENCH_DOCS=${FLOWS_BENCH_DOCS:-10000}
  export FLOWS_BENCH_LINES=${FLOWS_BENCH_LINES:-10} FLOWS_BENCH_RULE=${FLOWS_BENCH_RULE:-5}
  export FLOWS_BENCH_EVERY=${FLOWS_BENCH_EVERY:-1000} FLOWS_BENCH_ANALYZE=${FLOWS_BENCH_ANALYZE:-1}
fi
echo "run.sh: $(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg), $(env | grep '^FLOWS_BENCH_' | sort | tr '\n' ' ')"
rc=0
QT_QPA_PLATFORM=offscreen "$BIN" || rc=$?
echo "run.sh: $(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg), exit $rc"
exit $rc
