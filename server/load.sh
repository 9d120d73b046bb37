#!/usr/bin/env bash
# Loads the emulated server into one database: load.sh central|retail
# Connection from the libpq environment (PGHOST, PGPORT, PGUSER (a superuser), PGPASSWORD, PGDATABASE).
#
# Order, each file in its own transaction:
#   sql/cluster/   roles (cluster-wide, idempotent)
#   sql/admin/     the administration schema qlvadmin
#   sql/firm/      the firm schema, once per firm of this server (central: demo, retail: retail1),
#                  with the search path "<firm>, qlvadmin" so that every object lands in the firm
#   sql/seed/<side>/  the seed and demo data of this server
#   then, per firm, the map of the working tables each server object touches (qlv_temp_uz_calculeaza)
#
# Settings: QLV_APP_PASSWORD (the application account qlvapp; default: the suite's own, "qlvapp"),
# QLV_USER_PASSWORD (one password for every demo user; default: each user's own name),
# QLV_MAIL_KEY (the key the mail passwords are kept encrypted with; default: a random one per database).
set -euo pipefail
side=${1:?usage: load.sh central|retail}
case $side in
  central) firms=(demo) ;;
  retail) firms=(retail1) ;;
  *) echo "load.sh: unknown server '$side' (central or retail)" >&2; exit 2 ;;
esac
HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd)
APP_PASSWORD=${QLV_APP_PASSWORD:-qlvapp}
USER_PASSWORD=${QLV_USER_PASSWORD:-}
shopt -s nullglob

run() {  # run FILE [search_path]
  local f=$1 path=${2:-}
  PGOPTIONS="${path:+-c search_path=$path} -c client_min_messages=warning" \
    psql -X -q -v ON_ERROR_STOP=1 -v app_password="$APP_PASSWORD" -v user_password="$USER_PASSWORD" \
    -v mail_key="${QLV_MAIL_KEY:-}" \
    -v side="$side" -v firm="${3:-}" -1 -f "$f" || { echo "load.sh: $f failed" >&2; exit 1; }
}

for f in "$HERE"/sql/cluster/*.sql "$HERE"/sql/admin/*.sql; do run "$f" qlvadmin; done
for firm in "${firms[@]}"; do
  psql -X -q -v ON_ERROR_STOP=1 -c "CREATE SCHEMA IF NOT EXISTS $firm" -c "GRANT USAGE ON SCHEMA $firm TO qlv_users" \
    || { echo "load.sh: cannot create schema $firm" >&2; exit 1; }
  for f in "$HERE"/sql/firm/*.sql; do run "$f" "$firm,qlvadmin" "$firm"; done
done
for f in "$HERE/sql/seed/$side"/*.sql; do run "$f" "${firms[0]},qlvadmin" "${firms[0]}"; done
# Last, once every routine exists: which working tables each server object touches (sessions make them on demand).
for firm in "${firms[@]}"; do
  PGOPTIONS="-c search_path=$firm,qlvadmin -c client_min_messages=warning" \
    psql -X -q -v ON_ERROR_STOP=1 -c "SELECT qlv_temp_uz_calculeaza()" >/dev/null \
    || { echo "load.sh: the working tables' map of $firm failed" >&2; exit 1; }
done
# Whatever the files created, the suite's accounts may use it.
psql -X -q -v ON_ERROR_STOP=1 -f "$HERE/sql/grants.sql" -v firms="${firms[*]}" \
  || { echo "load.sh: grants failed" >&2; exit 1; }
