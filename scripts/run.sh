#!/usr/bin/env bash
# The demo: set-up, build, the two demo databases, and the tray agent taking over the queued prices.
#
#   DEMO_TICKS=N   ticks of the agent's processing timer to run, then stop (default 1)
#   DEMO_TICKS=0   run the agent in the notification area until it is quit (needs a display)
#   DEMO_KEEP=1    leave the demo databases running afterwards (scripts/sandbox.sh psql ... to look inside)
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
S=$ROOT/scripts
BUILD=${BUILD_DIR:-$ROOT/build}
bash "$S/setup.sh"
bash "$S/build.sh"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/tarvolin-xdg.XXXXXX)}

export SANDBOX_DIR=${SANDBOX_DIR:-/tmp/tarvolin-demo}
export SANDBOX_OWNER_PID=$$
port() { if (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; then bash "$S/free-port.sh"; else echo "$1"; fi; }
bash "$S/sandbox.sh" stop
export SANDBOX_PORT_CENTRAL=$(port "${SANDBOX_PORT_CENTRAL:-55431}")
export SANDBOX_PORT_RETAIL=$(port "${SANDBOX_PORT_RETAIL:-55432}")
[ "${DEMO_KEEP:-0}" = 1 ] || trap 'bash "$S/sandbox.sh" stop' EXIT
bash "$S/sandbox.sh" start
eval "$(bash "$S/sandbox.sh" env)"

HOME_DIR=$BUILD/demo
mkdir -p "$HOME_DIR"
cat >"$HOME_DIR/Tarvolin.ini" <<INI
[Configurari]
Postgres=1
DBRetail=127.0.0.1:$SANDBOX_RETAIL_PORT
PG_DBName=$SANDBOX_DB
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

show() {  # show TITLE SERVER SQL
  echo; echo "== $1"
  bash "$S/sandbox.sh" psql "$2" -P pager=off -c "$3"
}
PRICES="SELECT codobiect, denumire, categorie, pret FROM retail1.v_preturi_articole ORDER BY codobiect, codcatpret"
QUEUE="SELECT codpostretail, count(*) AS pending FROM demo.syncpretretail WHERE COALESCE(sincronizat, 0) = 0 GROUP BY 1 ORDER BY 1"
show "Retail prices before the agent runs" retail "$PRICES"
show "Price changes queued on the central database, per workstation" central "$QUEUE"

echo; echo "== The tray agent (Tarvolin.ini in $HOME_DIR)"
if [ "${DEMO_TICKS:-1}" = 0 ]; then
  TARVOLIN_HOME=$HOME_DIR "$BUILD/agent/Tarvolin"
else
  TARVOLIN_HOME=$HOME_DIR TARVOLIN_DEMO_TICKS=${DEMO_TICKS:-1} "$BUILD/agent/Tarvolin"
fi

show "Retail prices after the agent ran" retail "$PRICES"
show "Price changes still queued on the central database" central "$QUEUE"
show "Price changes the workstation recorded" retail \
  "SELECT idpreluare, codobiect, codcatpret, pretvechi, pretnou FROM retail1.syncpretretail ORDER BY idpreluare, codobiect"
if [ "${DEMO_KEEP:-0}" = 1 ]; then
  echo; echo "The demo databases stay up; stop them with: SANDBOX_DIR=$SANDBOX_DIR scripts/sandbox.sh stop"
fi
