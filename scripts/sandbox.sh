#!/usr/bin/env bash
# Two throwaway PostgreSQL 15 servers, "central" and "retail", loaded with the emulated server, and a print
# system of its own (a private CUPS server) whose one queue, the default, keeps each job as a PDF file.
#
#   sandbox.sh start   start both, load server/ into the template database, make the working database; start
#                      the print server
#   sandbox.sh stop    stop them all and remove the folder (only a folder this script made)
#   sandbox.sh env     print the shell exports the tests and the demo read
#   sandbox.sh psql central|retail [psql args]   a superuser psql on one server
#
# Settings (environment): SANDBOX_DIR (default /tmp/tarvolin-sandbox), SANDBOX_PORT_CENTRAL (55431),
# SANDBOX_PORT_RETAIL (55432), SANDBOX_OWNER_PID (the process whose life the sandbox belongs to;
# default the caller), SANDBOX_DB (database name on both servers, default quelvar).
set -euo pipefail
HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
cd /   # the postgres user may not be able to enter the caller's folder
DIR=${SANDBOX_DIR:-/tmp/tarvolin-sandbox}
PORT_CENTRAL=${SANDBOX_PORT_CENTRAL:-55431}
PORT_RETAIL=${SANDBOX_PORT_RETAIL:-55432}
DB=${SANDBOX_DB:-quelvar}
MARK=.tarvolin-sandbox
SERVERS=(central retail)

die() { echo "sandbox: $*" >&2; exit 1; }
port_of() { if [ "$1" = central ]; then echo "$PORT_CENTRAL"; else echo "$PORT_RETAIL"; fi; }

PGBIN=/usr/lib/postgresql/15/bin
if [ "$(id -u)" = 0 ]; then RUN=(runuser -u postgres --); OWNER=postgres; else RUN=(); OWNER=$(id -un); fi

ours() { [ -f "$DIR/$MARK" ]; }

# The print server: cupsd on a socket in $DIR/print, its one queue's jobs as USER-JOB.pdf in $DIR/print/out
# (scripts/print-queue-backend). A program printing with CUPS_SERVER at that socket sees it as the machine's
# default printer.
CUPSD=/usr/sbin/cupsd
PRINT_QUEUE=sandbox-pdf
PRINT=$DIR/print

stop_print() {
  local pid
  pid=$(cat "$PRINT/cupsd.pid" 2>/dev/null) || return 0
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$PRINT/cupsd.pid"
}

start_print() {
  local p=$PRINT d
  mkdir -m 755 "$p"
  for d in spool tmp cache state log bin bin/backend; do mkdir -m 755 "$p/$d"; done
  # the device runs as the print server's user (lp when it runs as root) and writes here
  mkdir -m 1777 "$p/out"
  ln -s /usr/lib/cups/daemon "$p/bin/daemon"
  install -m 755 "$HERE/print-queue-backend" "$p/bin/backend/pdffile"
  local who=
  [ "$(id -u)" = 0 ] || who="User $(id -un)
Group $(id -gn)"
  cat >"$p/cups-files.conf" <<CONF
ServerRoot $p
RequestRoot $p/spool
TempDir $p/tmp
CacheDir $p/cache
StateDir $p/state
ServerBin $p/bin
DataDir /usr/share/cups
ErrorLog $p/log/error_log
AccessLog $p/log/access_log
PageLog $p/log/page_log
SystemGroup $(id -gn)
FileDevice No
$who
CONF
  cat >"$p/cupsd.conf" <<CONF
LogLevel warn
Listen $p/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
# a failing job is dropped, the queue goes on (the default stops the queue for every job after it)
ErrorPolicy abort-job
MaxJobs 0
PreserveJobHistory No
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  setsid "$CUPSD" -f -c "$p/cupsd.conf" -s "$p/cups-files.conf" </dev/null >"$p/log/cupsd.out" 2>&1 &
  echo $! >"$p/cupsd.pid"
  for _ in $(seq 100); do [ -S "$p/cups.sock" ] && break; sleep 0.05; done
  [ -S "$p/cups.sock" ] || { echo "sandbox: the print server did not start:" >&2; cat "$p/log/cupsd.out" >&2
    tail -n 5 "$p/log/error_log" >&2 2>/dev/null; return 1; }
  CUPS_SERVER=$p/cups.sock lpadmin -p "$PRINT_QUEUE" -E -v "pdffile:$p/out" -P "$HERE/print-queue.ppd" \
      -o printer-error-policy=abort-job 2>&1 | grep -v 'drivers are deprecated' >&2 || true
  CUPS_SERVER=$p/cups.sock lpadmin -d "$PRINT_QUEUE" \
    && [ "$(CUPS_SERVER=$p/cups.sock lpstat -d 2>/dev/null)" = "system default destination: $PRINT_QUEUE" ] \
    || { echo "sandbox: the print queue $PRINT_QUEUE could not be made:" >&2; tail -n 5 "$p/log/error_log" >&2; return 1; }
}

stop_all() {
  ours || return 0
  local s
  stop_print
  for s in "${SERVERS[@]}"; do
    if [ -f "$DIR/$s/data/PG_VERSION" ]; then
      "${RUN[@]}" "$PGBIN/pg_ctl" -D "$DIR/$s/data" -m immediate -w -t 20 stop >/dev/null 2>&1 || true
    fi
  done
  rm -rf "$DIR"
}

env_lines() {
  local s port
  for s in "${SERVERS[@]}"; do
    port=$(port_of "$s")
    local up=${s^^}
    echo "export SANDBOX_${up}_HOST=$DIR/$s"
    echo "export SANDBOX_${up}_PORT=$port"
  done
  echo "export SANDBOX_DB=$DB"
  echo "export SANDBOX_TEMPLATE=${DB}_tpl"
  echo "export SANDBOX_SUPERUSER=postgres"
  echo "export SANDBOX_SUPERUSER_PASSWORD=$(cat "$DIR/superuser.pw")"
  # the print system the programs and tests see: only the sandbox's, its queue the default
  echo "export CUPS_SERVER=$PRINT/cups.sock"
  echo "export SANDBOX_PRINT_QUEUE=$PRINT_QUEUE"
  echo "export SANDBOX_PRINT_OUT=$PRINT/out"
  echo "unset PRINTER LPDEST"
}

psql_on() {  # psql_on SERVER DATABASE [args]
  local s=$1 db=$2; shift 2
  PGPASSWORD=$(cat "$DIR/superuser.pw") psql -X -q -v ON_ERROR_STOP=1 -h "$DIR/$s" -p "$(port_of "$s")" \
    -U postgres -d "$db" "$@"
}

start_one() {  # start_one NAME PORT
  local s=$1 port=$2 d=$DIR/$1
  mkdir -m 700 "$d"; chown "$OWNER": "$d"
  cp "$DIR/superuser.pw" "$d/pw"; chown "$OWNER": "$d/pw"; chmod 600 "$d/pw"
  "${RUN[@]}" "$PGBIN/initdb" -D "$d/data" -U postgres --pwfile="$d/pw" --auth-local=scram-sha-256 \
    --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 --no-sync --no-instructions >"$d/initdb.log" 2>&1 \
    || { cat "$d/initdb.log" >&2; return 1; }
  rm -f "$d/pw"
  cat >>"$d/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$d'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
# every session creates its working tables (the log-on alone makes 44), each a lock until its transaction
# ends; with many test sessions at once the default lock table runs out ("out of shared memory")
max_locks_per_transaction = 256
shared_buffers = 64MB
log_min_messages = warning
CONF
  chmod 755 "$d"   # clients of any user reach the socket
  "${RUN[@]}" "$PGBIN/pg_ctl" -D "$d/data" -l "$d/server.log" -w -t 30 start >/dev/null 2>&1 \
    || { echo "sandbox: the $s server did not start:" >&2; tail -n 5 "$d/server.log" >&2; return 1; }
}

load_one() {  # load_one NAME: server/ into the template, then the working database from it
  local s=$1
  psql_on "$s" postgres -c "CREATE DATABASE ${DB}_tpl" >/dev/null
  PGHOST=$DIR/$s PGPORT=$(port_of "$s") PGUSER=postgres PGPASSWORD=$(cat "$DIR/superuser.pw") PGDATABASE=${DB}_tpl \
    bash "$ROOT/server/load.sh" "$s" >"$DIR/$s/load.log" 2>&1 \
    || { echo "sandbox: loading server/ into the $s server failed:" >&2; tail -n 20 "$DIR/$s/load.log" >&2; return 1; }
  psql_on "$s" postgres -c "ALTER DATABASE ${DB}_tpl WITH IS_TEMPLATE true" \
    -c "CREATE DATABASE $DB TEMPLATE ${DB}_tpl" >/dev/null
}

start_all() {
  [ -x "$PGBIN/initdb" ] || die "PostgreSQL 15 server is not installed ($PGBIN/initdb); run scripts/setup.sh"
  command -v psql >/dev/null || die "psql is not installed; run scripts/setup.sh"
  locale -a 2>/dev/null | grep -qi '^ro_RO\.utf-\?8$' || die "the ro_RO.UTF-8 locale is missing; run scripts/setup.sh"
  [ -x "$CUPSD" ] && command -v lpadmin >/dev/null || die "the CUPS print server is not installed ($CUPSD, lpadmin); run scripts/setup.sh"
  [[ $DB =~ ^[a-z_][a-z0-9_]*$ ]] || die "SANDBOX_DB must be a plain lower-case name: $DB"
  if [ -e "$DIR" ]; then
    ours || die "$DIR exists and was not made by this script; refusing to touch it (set SANDBOX_DIR)"
    local owner; owner=$(cat "$DIR/owner.pid" 2>/dev/null || echo 0)
    if [ "$owner" != 0 ] && kill -0 "$owner" 2>/dev/null; then
      die "a sandbox is already running in $DIR (owner pid $owner); stop it with: scripts/sandbox.sh stop"
    fi
    echo "sandbox: removing a sandbox left by an earlier run in $DIR" >&2
    stop_all
  fi
  local s port
  for s in "${SERVERS[@]}"; do
    port=$(port_of "$s")
    [[ $port =~ ^[0-9]+$ ]] && [ "$port" -ge 1024 ] && [ "$port" -le 65535 ] || die "bad port for $s: $port"
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      die "port $port ($s) is already in use; choose another with SANDBOX_PORT_${s^^}"
    fi
  done
  [ "$PORT_CENTRAL" != "$PORT_RETAIL" ] || die "the two servers need different ports"

  mkdir -p "$(dirname "$DIR")"
  mkdir -m 755 "$DIR"
  touch "$DIR/$MARK"
  echo "${SANDBOX_OWNER_PID:-$PPID}" >"$DIR/owner.pid"
  # Whatever goes wrong from here on, nothing half-started stays behind.
  trap 'stop_all; exit 1' INT TERM
  trap 'rc=$?; [ $rc = 0 ] || stop_all' EXIT
  umask 077; head -c 24 /dev/urandom | base64 | tr -d '/+=' >"$DIR/superuser.pw"; umask 022
  chmod 644 "$DIR/superuser.pw"   # the test processes of any user read it; the servers are throwaway

  local pids=() rc=0
  for s in "${SERVERS[@]}"; do start_one "$s" "$(port_of "$s")" & pids+=($!); done
  start_print & pids+=($!)
  for p in "${pids[@]}"; do wait "$p" || rc=1; done
  [ $rc = 0 ] || exit 1
  pids=()
  for s in "${SERVERS[@]}"; do load_one "$s" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || rc=1; done
  [ $rc = 0 ] || exit 1
  env_lines >"$DIR/env"
  trap - INT TERM EXIT
  echo "sandbox: central on 127.0.0.1:$PORT_CENTRAL, retail on 127.0.0.1:$PORT_RETAIL, database $DB ($DIR)" >&2
}

case ${1:-} in
  start) start_all ;;
  stop) stop_all ;;
  env) ours && [ -f "$DIR/env" ] || die "no sandbox is running in $DIR"; cat "$DIR/env" ;;
  psql)
    ours || die "no sandbox is running in $DIR"
    s=${2:-}; [ "$s" = central ] || [ "$s" = retail ] || die "usage: sandbox.sh psql central|retail [args]"
    shift 2; psql_on "$s" "$DB" "$@" ;;
  *) echo "usage: sandbox.sh start|stop|env|psql central|retail" >&2; exit 2 ;;
esac
