#!/usr/bin/env bash
# Prints a loopback TCP port that nothing listens on, from a range that avoids the usual services.
for _ in $(seq 200); do
  p=$(( 56000 + RANDOM % 8000 ))
  (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; exit 0; }
done
echo "free-port: no free port found" >&2; exit 1
