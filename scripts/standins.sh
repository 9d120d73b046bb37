#!/usr/bin/env bash
# Lists the least versions of services whose owner is not built yet, grouped by owner: every comment
#   // Stand-in: <owner module>: <what is missing>
# in the sources (tests and build folders left out), as "<owner>" then "  <file>:<line>: <what is missing>".
# With an owner as argument only that owner's are listed (also those written "<owner> (<routine>)"). Exit status 0 also when there are none.
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)
cd "$ROOT"
grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=build --exclude-dir=tests --exclude-dir='build*' \
  '//[[:space:]]*Stand-in:[[:space:]]*[^:]+:' . |
  sed -E 's#^\./##; s#^([^:]+):([0-9]+):.*//[[:space:]]*Stand-in:[[:space:]]*([^:]+[^:[:space:]])[[:space:]]*:[[:space:]]*(.*)$#\3\t\1:\2: \4#' |
  awk -F'\t' -v only="${1:-}" '
    # an owner may carry its routine in brackets ("couriers (GetLinieCmdCli)"): the name alone selects it
    only != "" && $1 != only && index($1, only " (") != 1 { next }
    { byOwner[$1] = byOwner[$1] "  " $2 "\n" }
    END {
      n = 0
      for (o in byOwner) owners[++n] = o
      # owners in name order (a plain insertion sort keeps the script free of gawk-only functions)
      for (i = 2; i <= n; i++) { v = owners[i]; j = i - 1; while (j > 0 && owners[j] > v) { owners[j + 1] = owners[j]; j-- } owners[j + 1] = v }
      for (i = 1; i <= n; i++) printf "%s\n%s", owners[i], byOwner[owners[i]]
    }'
