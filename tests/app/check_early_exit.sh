#!/bin/sh
# Runs the game headless for a few frame counts, each on a fresh data folder: every run exits 0
# with no sanitizer report (a leak fails the run in the sanitizer build) and closes its stores,
# so no write-ahead log or shared-memory file is left beside them.
# Usage: check_early_exit.sh MONSOON WORK_DIR
set -u
monsoon=$1
work=$2
failed=0
for frames in 1 2 5 30; do
  data="$work/frames-$frames"
  rm -rf "$data"
  mkdir -p "$data"
  "$monsoon" --headless --scene 1 --frames "$frames" --data-dir "$data" 2>"$data.log"
  status=$?
  if [ "$status" -ne 0 ] || grep -q "Sanitizer" "$data.log"; then
    echo "--frames $frames: exit $status"
    cat "$data.log"
    failed=1
  fi
  for left in "$data"/*-wal "$data"/*-shm; do
    [ -e "$left" ] || continue
    echo "--frames $frames: left $(basename "$left") behind"
    failed=1
  done
done
exit $failed
