#!/bin/sh
# Runs every transcript test against the web edition's console program under node, so the
# WebAssembly engine is held to every byte the native game is.
# Usage: node_transcripts.sh TRANSCRIPT_TESTS DERELICT_JS NODE
tests=$1
program=$2
node=$3
if [ -z "$node" ] || [ ! -x "$node" ]; then
  echo "SKIPPED: node is not installed"
  exit 77
fi
if [ ! -f "$program" ]; then
  echo "SKIPPED: $program is missing; build the web edition first:" \
    "emcmake cmake -S . -B build-web && cmake --build build-web -j"
  exit 77
fi
DERELICT_GAME_COMMAND="$node $program" exec "$tests"
