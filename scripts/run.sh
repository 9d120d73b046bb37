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
# Qt programs want a private runtime folder of their own user
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
  export XDG_RUNTIME_DIR=$(mktemp -d /tmp/tarvolin-xdg.XXXXXX)
fi

# Only what the demo runs; the compiler's output goes to a file (scripts/test.sh builds everything).
mkdir -p "$BUILD"
BUILD_LOG=$BUILD/demo-build.log
: >"$BUILD_LOG"
echo "== Building the tray agent (full log: $BUILD_LOG)"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Debug} >>"$BUILD_LOG" 2>&1 \
    || { echo "configuration failed, see $BUILD_LOG" >&2; tail -n 20 "$BUILD_LOG" >&2; exit 1; }
fi
progress() {
  local line
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$BUILD_LOG"
    case $line in \[*/*\]*) [ -t 1 ] && printf '\r   %s' "${line%%]*}]" ;; esac
  done
  [ -t 1 ] && printf '\r'
  return 0
}
if ! cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target Tarvolin 2>&1 | progress; then
  echo "the build failed, see $BUILD_LOG" >&2; tail -n 30 "$BUILD_LOG" >&2; exit 1
fi
echo "   built $BUILD/agent/Tarvolin"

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
ListareEtichete=DA
UserName=admin
[POSTGRESQL]
QUELVARBAZA=127.0.0.1:$SANDBOX_CENTRAL_PORT
INI

# The shelf labels go to the label printer named in the user's defaults: here a file printer writing a PDF
# (on a workstation, a print queue the administrator set up for the label printer).
LABELS_PDF=$HOME_DIR/etichete.pdf
rm -f "$LABELS_PDF"
export TARVOLIN_FILE_PRINTERS="Etichete PDF=$LABELS_PDF"
cat >"$HOME_DIR/Defaults.Ini" <<INI
[admin]
ImprimantaEtichete=Etichete PDF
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
AGENT_OUT=$(mktemp /tmp/tarvolin-demo-out.XXXXXX)
status=0
if [ "${DEMO_TICKS:-1}" = 0 ]; then
  TARVOLIN_HOME=$HOME_DIR "$BUILD/agent/Tarvolin" || status=$?
else
  TARVOLIN_HOME=$HOME_DIR TARVOLIN_DEMO_TICKS=${DEMO_TICKS:-1} "$BUILD/agent/Tarvolin" | tee "$AGENT_OUT" || status=$?
fi

show "Retail prices after the agent ran" retail "$PRICES"
show "Price changes still queued on the central database" central "$QUEUE"
show "Price changes the workstation recorded" retail \
  "SELECT idpreluare, codobiect, codcatpret, pretvechi, pretnou FROM retail1.syncpretretail ORDER BY idpreluare, codobiect"
if [ "${DEMO_KEEP:-0}" = 1 ]; then
  echo; echo "The demo databases stay up; stop them with: SANDBOX_DIR=$SANDBOX_DIR scripts/sandbox.sh stop"
fi

echo; echo "== What the agent did"
if [ "$status" != 0 ]; then
  echo "The agent refused to start (exit status $status): see the lines above."
elif [ "${DEMO_TICKS:-1}" != 0 ]; then
  prices=$(grep -o 'Au fost preluate [0-9]*' "$AGENT_OUT" | awk '{ n += $4 } END { print n + 0 }')
  promos=$(grep -o 'INFO: [0-9]* promotii actualizate' "$AGENT_OUT" | awk '{ n += $2 } END { print n + 0 }')
  errors=$(grep -c '] Eroare' "$AGENT_OUT" || true)
  stock=$(grep -c 'End sinteza stocuri' "$AGENT_OUT" || true)
  echo "It took over $prices queued prices into the workstation, updated $promos promotions and refreshed the"
  echo "stock summary $stock time(s), with $errors error lines; then it stopped after its ${DEMO_TICKS:-1} demo tick(s)."
  if [ -s "$LABELS_PDF" ]; then
    echo "It printed the shelf labels of the changed prices to $LABELS_PDF:"
    pdftotext -layout "$LABELS_PDF" - 2>/dev/null | sed -e '/^[[:space:]]*$/d' -e 's/^/   /' | awk 'NR <= 20'
  else
    echo "It printed no shelf labels."
  fi
fi
echo "Its log: $HOME_DIR/Tarvolin.log"
rm -f "$AGENT_OUT"
