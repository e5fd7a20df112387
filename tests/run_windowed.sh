#!/bin/sh
# Plays the game in a window on a virtual X display until its output holds every TEXT (or a
# minute passes), then ends it as a desktop's logout does (SIGTERM). Passes when it exited 0
# having told every text; skipped (77) without xvfb-run.
#   run_windowed.sh OUTPUT_FILE WRECKYARD ARGS... -- TEXT...
set -u
if [ -z "${WRECKYARD_ON_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
  WRECKYARD_ON_XVFB=1 exec xvfb-run -a "$0" "$@"
fi
output=$1
shift
command=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  command="$command '$1'"
  shift
done
shift
eval "exec $command" >"$output" 2>&1 &
pid=$!
missing=""
for _ in $(seq 600); do
  missing=""
  for text in "$@"; do grep -qF -- "$text" "$output" || missing="$text"; done
  [ -z "$missing" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
cat "$output"
[ -z "$missing" ] || { echo "the game did not tell: $missing"; exit 1; }
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0"; exit 1; }
