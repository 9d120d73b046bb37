#!/usr/bin/env bash
# Loads the emulated server into one database: load.sh central|retail
# Connection from the libpq environment (PGHOST, PGPORT, PGUSER, PGPASSWORD, PGDATABASE).
# Files run in name order, each in one transaction: sql/common/ on both servers, then the server's own folder.
set -euo pipefail
side=${1:?usage: load.sh central|retail}
HERE=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd)
# The application account's password is a setting; this default is the one the suite ships with.
APP_PASSWORD=${QLV_APP_PASSWORD:-qlvapp}
shopt -s nullglob
for f in "$HERE"/sql/common/*.sql "$HERE/sql/$side"/*.sql; do
  psql -X -q -v ON_ERROR_STOP=1 -v app_password="$APP_PASSWORD" -v side="$side" -1 -f "$f" \
    || { echo "load.sh: $f failed" >&2; exit 1; }
done
