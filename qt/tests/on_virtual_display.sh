#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb chooses a free display number and reports
# it, so that tests running side by side never share a server or race for a number.
# Usage: on_virtual_display.sh COMMAND [ARGUMENT...]
set -euo pipefail
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" 2> "$work/server.log" &
server=$!
for _ in $(seq 300); do
  grep -qx '[0-9][0-9]*' "$work/display" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
  sleep 0.1
done
display=$(head -n 1 "$work/display")
[ -n "$display" ] || { echo "Xvfb reported no display" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
