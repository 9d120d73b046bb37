#!/usr/bin/env bash
# Compiler launcher: the compiler cache before the compiler, but for a precompiled header. GCC takes a header that is
# inside a precompiled one only if its bytes are those it was made from; the cache may hand back a precompiled header
# made from another text of the same header (one that differs in a comment preprocesses alike), and every source
# using it then fails with redefinitions. Those few compiles run uncached.
for a in "$@"; do
  case $a in *.gch) export CCACHE_DISABLE=1; break ;; esac
done
exec "$@"
