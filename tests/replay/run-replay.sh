#!/usr/bin/env bash
# Plays one scenario twice at the same time, each run in a folder of its own as
# tests/scenarios/RunScenario.cmake plays it (a fresh install, one seed and start date).
# Both runs must pass and end on byte-identical saved data and pictures: the script's
# screenshots and the pictures the game saved, all in the data folder.
#   run-replay.sh BIBBLES SCRIPT FIRST_DIR SECOND_DIR
set -uo pipefail

bibbles=$1 script=$2
runner=$(cd "$(dirname "$0")/../scenarios" && pwd)/RunScenario.cmake
folders=("$3" "$4")
pids=()
for work in "${folders[@]}"; do
  mkdir -p "$(dirname "$work")"
  cmake -DBIBBLES="$bibbles" -DSCRIPT="$script" -DWORK_DIR="$work" -P "$runner" > "$work.out" 2>&1 &
  pids+=($!)
done
failed=0
for i in 0 1; do
  if ! wait "${pids[$i]}"; then
    # The first run that failed is shown whole, as a single run would show it.
    if [[ $failed -eq 0 ]]; then cat "${folders[$i]}.out"; else tail -n 5 "${folders[$i]}.out"; fi
    echo "the run in ${folders[$i]} failed; its log is ${folders[$i]}/run.log"
    failed=1
  fi
done
[[ $failed -eq 0 ]] || exit 1

pictures() { (cd "$1" && ls -- data/*.png 2> /dev/null | sort); }
first=${folders[0]} second=${folders[1]}
if [[ "$(pictures "$first")" != "$(pictures "$second")" ]]; then
  echo "the two runs saved different pictures"
  diff <(pictures "$first") <(pictures "$second")
  exit 1
fi
files="data/saved_data.json $(pictures "$first")"
for file in $files; do
  if ! cmp -s "$first/$file" "$second/$file"; then
    echo "the two runs differ in $file ($first, $second)"
    exit 1
  fi
done
echo "both runs ended on the same saved data and the same pictures ($(wc -w <<< "$files") files)"
