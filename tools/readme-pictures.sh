#!/usr/bin/env bash
# Makes the README's pictures under docs/ with the contact-sheet tool, from a built tree
# whose tests have run (`make test`): the start menu, the main room at its fullest (the
# main-room benchmark's settled room), a mini-game (the basketball scenario's court) and the
# shop's eggs (the shop scenario's first look).
#   tools/readme-pictures.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
sheet=$build/tools/contact_sheet/contact_sheet
scenarios=$build/tests/scenarios
mkdir -p "$root/docs"

# A script's screenshots are written into its run's data folder.
start=$scenarios/start_menu_picture/data/start_menu_picture.png
court=$scenarios/basketball_first_trophy/data/court.png
shop=$scenarios/shop_list_clips_scrolled_creature/data/shop.png
for picture in "$start" "$court" "$shop"; do
  [[ -f "$picture" ]] || { echo "missing $picture: run the tests first (make test)"; exit 1; }
done
room=$(mktemp --suffix=.png)
trap 'rm -f "$room"' EXIT
BIBBLES_BENCH_SCREENSHOT=$room "$build/bench/bench_main_room" --benchmark_filter=Unpainted \
  --benchmark_min_time=0.01 > /dev/null 2>&1

"$sheet" "$root/docs/start-menu.png" --width 300 "$start=The start menu"
"$sheet" "$root/docs/main-room.png" --width 300 "$room=The main room, 40 kinds"
"$sheet" "$root/docs/mini-game.png" --width 300 "$court=Basketball, a mini-game"
"$sheet" "$root/docs/shop.png" --width 300 "$shop=The shop's eggs"
