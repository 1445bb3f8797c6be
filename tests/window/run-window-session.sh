#!/usr/bin/env bash
# Plays one scenario twice from a fresh install: headless, then in a real window on a
# virtual X display (Xvfb) with its taps and drags sent through the X server's pointer.
# Both runs must pass their checks and end on byte-identical saved data and screenshots.
#   run-window-session.sh BIBBLES SCRIPT WORK_DIR
# Exits 77 (skipped) where Xvfb is missing or the display cannot start.
set -uo pipefail

bibbles=$1 script=$2 work=$3
skip() { echo "skipped: $*"; exit 77; }
command -v Xvfb > /dev/null || skip "Xvfb is not installed (Debian package xvfb)"

. "$(dirname "$0")/../support/remove-work-folder.sh"
remove_work_folder "$work" || exit 1
mkdir -p "$work/headless" "$work/window"

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; wait $xvfb 2> /dev/null' EXIT
# A loaded machine may take a while to start it.
for _ in $(seq 600); do
  [[ -s "$work/display" ]] && break
  kill -0 $xvfb 2> /dev/null || break
  sleep 0.05
done
display=$(tr -d '[:space:]' < "$work/display" 2> /dev/null)
[[ -n "$display" ]] || skip "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"

# Starts one run in the background; `finish` waits for it and checks how it ended.
play() {
  local folder=$1
  shift
  (cd "$folder" && exec env TZ=UTC "$@" --fixed-dt 0.016667 --now 2026-12-20T09:00:00Z --seed 1 --frames 108000 \
    --data-dir data --prefs prefs.json --script "$script" > run.log 2>&1) &
}
finish() {
  local folder=$1 pid=$2
  wait "$pid"
  local code=$?
  if [[ $code -ne 0 ]] || grep -q "script: the run ended before line" "$folder/run.log"; then
    echo "the $(basename "$folder") run failed (exit $code); its log is $folder/run.log"
    tail -n 20 "$folder/run.log"
    exit 1
  fi
}

# The two runs share nothing but the script, so they play at the same time.
play "$work/headless" "$bibbles" --headless
headless=$!
# A window keeps rendered drawings between runs: here in its own folder, not the user's.
play "$work/window" env DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$bibbles" --x11-pointer --drawing-store "$work/window/drawings"
window=$!
trap 'kill $headless $window $xvfb 2> /dev/null; wait 2> /dev/null' EXIT
finish "$work/headless" $headless
# A step that touches an object wholly off screen plays headless but not with a mouse: the
# script must scroll the room to it first.
if grep -q "lies off screen" "$work/headless/run.log"; then
  echo "the script touches objects no mouse can reach (scroll to them first):"
  grep "lies off screen" "$work/headless/run.log"
  exit 1
fi
finish "$work/window" $window

if ! grep -q "" "$work/window/data/saved_data.json" 2> /dev/null; then
  echo "the window run wrote no saved data"
  exit 1
fi
if ! cmp -s "$work/headless/data/saved_data.json" "$work/window/data/saved_data.json"; then
  echo "the window run's saved data differs from the headless run's:"
  diff <(tr ',' '\n' < "$work/headless/data/saved_data.json") <(tr ',' '\n' < "$work/window/data/saved_data.json") | head -n 20
  exit 1
fi
# Every picture the script took (screenshots go into the data folder) shows the same
# frame in both runs.
for shot in "$work"/headless/data/*.png; do
  [[ -e "$shot" ]] || break
  name=$(basename "$shot")
  if ! cmp -s "$shot" "$work/window/data/$name"; then
    echo "the window run's screenshot $name differs from the headless run's"
    exit 1
  fi
done
echo "the window run ended on the headless run's saved data and screenshots"
