#!/usr/bin/env bash
# Compiler and linker launcher of scripts/cold-build.sh: runs the command (ccache and the compiler, or the
# linker) and appends its process time (user, system seconds), wall seconds and output file to $CPU_LOG.
out=?
prev=
for a in "$@"; do [ "$prev" = -o ] && out=$a; prev=$a; done
exec /usr/bin/time -a -o "${CPU_LOG:?}" -f "%U	%S	%e	$out" "$@"
