#!/usr/bin/env bash
# Compiler launcher: the compiler cache before the compiler. GCC takes a header that is inside a precompiled one only
# if its bytes are those it was made from, and the cache's fall-back to the preprocessed text could hand back a
# precompiled header made from another text of a header (one that differs only in a comment), on which every source
# using it fails with redefinitions. A precompiled header is therefore looked up by the bytes of every header it
# holds alone (the cache's depend mode, its own namespace, so that no entry stored the other way is served).
for a in "$@"; do
  case $a in *.gch) export CCACHE_DEPEND=1 CCACHE_NAMESPACE=pch; break ;; esac
done
exec "$@"
