#!/usr/bin/env bash
# Plays one scenario twice from a fresh install with the same seed and start date; both
# runs must pass and end on byte-identical saved data and screenshots (the script's own).
#   run-replay.sh BIBBLES SCRIPT WORK_DIR
set -uo pipefail

bibbles=$1 script=$2 work=$3
rm -rf "$work"
for run in first second; do
  mkdir -p "$work/$run"
  (cd "$work/$run" && env TZ=UTC "$bibbles" --headless --fixed-dt 0.016667 --now 2026-12-20T09:00:00Z --seed 1 \
    --frames 108000 --data-dir data --prefs prefs.json --script "$script" > run.log 2>&1)
  code=$?
  if [[ $code -ne 0 ]] || grep -q "script: the run ended before line" "$work/$run/run.log"; then
    echo "the $run run failed (exit $code); its log is $work/$run/run.log"
    tail -n 20 "$work/$run/run.log"
    exit 1
  fi
done
# The script's screenshots are written into the data folder.
pictures=$(cd "$work/first" && ls -- data/*.png 2> /dev/null)
[[ -n "$pictures" ]] || { echo "the script takes no screenshot to compare"; exit 1; }
for file in data/saved_data.json $pictures; do
  if ! cmp -s "$work/first/$file" "$work/second/$file"; then
    echo "the two runs differ in $file"
    exit 1
  fi
done
echo "both runs ended on the same saved data and the same pictures"
