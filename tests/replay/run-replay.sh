#!/usr/bin/env bash
# Plays one scenario twice at the same time, each run as scenario_NAME plays it
# (tests/scenarios/RunScenario.cmake: a fresh install, one seed and start date) in a folder
# of its own. Both runs must pass and end on byte-identical saved data and pictures: the
# script's screenshots and the pictures the game saved, all in its data folder.
#   run-replay.sh BIBBLES SCRIPT WORK_DIR
set -uo pipefail

bibbles=$1 script=$2 work=$3
runner=$(cd "$(dirname "$0")/../scenarios" && pwd)/RunScenario.cmake
mkdir -p "$work"
for run in first second; do
  cmake -DBIBBLES="$bibbles" -DSCRIPT="$script" -DWORK_DIR="$work/$run" -P "$runner" > "$work/$run.out" 2>&1 &
  eval "pid_$run=$!"
done
failed=0
for run in first second; do
  eval "pid=\$pid_$run"
  if ! wait "$pid"; then
    echo "the $run run failed; its log is $work/$run/run.log"
    tail -n 20 "$work/$run.out"
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1

files=$(cd "$work/first" && { echo data/saved_data.json; ls -- data/*.png 2> /dev/null; } | sort)
for file in $files; do
  if ! cmp -s "$work/first/$file" "$work/second/$file"; then
    echo "the two runs differ in $file"
    exit 1
  fi
done
extra=$(cd "$work/second" && ls -- data/*.png 2> /dev/null | sort)
if [[ "$extra" != "$(grep -v '^data/saved_data.json$' <<< "$files")" ]]; then
  echo "the two runs saved different pictures"
  exit 1
fi
echo "both runs ended on the same saved data and the same pictures ($(wc -w <<< "$files") files)"
