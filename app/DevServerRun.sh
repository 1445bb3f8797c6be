#!/bin/bash
# Runs bibbles headless twice against the development server, in one fresh data folder:
# the first run downloads, caches and applies the configuration and creates the player;
# its analytics client posts first_open, app_open and the configuration report to the
# server's analytics service, with the game's first play-time mark; the second run
# counts the session and meets a damaged analytics record. Each run's first log line is the
# SDK root's start-up line.
#
#   DevServerRun.sh BIBBLES DEVSERVER SOURCE_DIR WORK_DIR
set -u
bibbles=$1 devserver=$2 source=$3 work=$4

fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/run*.log "$work"/devserver.log; do
        [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
    done
    exit 1
}

. "$source/tests/support/remove-work-folder.sh"
remove_work_folder "$work" && mkdir -p "$work/data" || exit 1
cd "$source" || exit 1

# Port 0: the server takes a free port and names it in its first line.
"$devserver" --port 0 --config-dir tools/devserver/configs --snapshot-dir "$work/snapshots" >"$work/devserver.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
base=
for _ in $(seq 100); do
    base=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/devserver.log" | head -n 1)
    [ -n "$base" ] && break
    kill -0 "$server" 2>/dev/null || fail "the development server did not start"
    sleep 0.05
done
[ -n "$base" ] || fail "the development server named no address"

cat >"$work/settings.json" <<EOF
{"config_url_1": "$base/config1/", "config_url_2": "$base/config2/",
 "api_server": "$base", "pellix_config_host": "$base"}
EOF

run() {
    "$bibbles" --headless --frames 120 --data-dir "$work/data" --prefs "$work/prefs.json" \
        --settings "$work/settings.json" >"$work/$1.log" 2>&1 || fail "$1: bibbles exited with $?"
    head -n 1 "$work/$1.log" | grep -Eq '^\[info\] Bundle ID: [^,]+, platform: [^,]+, package version: 2021-02-25$' \
        || fail "$1: the first log line is not the start-up line"
    grep -q "Quit after 120 frames" "$work/$1.log" || fail "$1: did not stop after 120 frames"
    grep -q '^\[error\]' "$work/$1.log" && fail "$1: errors were logged"
    grep -Fq "Config loaded from: $base/config1/" "$work/$1.log" || fail "$1: the configuration did not load from the server"
}

# The value stored under a key of the saved-data file.
saved() {
    grep -A1 "\"k\":\"$1\"" "$work/data/saved_data.json" | sed -n 's/.*"v":"\(.*\)".*/\1/p'
}

# A GET of the server's own address, with bash alone: the answer's body.
fetch() {
    exec 3<>"/dev/tcp/127.0.0.1/${base##*:}" || return 1
    printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$1" >&3
    sed '1,/^\r\{0,1\}$/d' <&3
    exec 3<&-
}

run run1
batches=$(fetch /_control/pellix/batches) || fail "run1: the analytics service's batches cannot be read"
for event in first_open app_open pellix_config; do
    grep -Fq "\\\"ev\\\":\\\"$event\\\"" <<<"$batches" || fail "run1: no '$event' reached the analytics service: $batches"
done
grep -Fq '\"ev\":\"Gameplay\"' <<<"$batches" || fail "run1: no game event reached the analytics service"
grep -Fq '\"ep\":{\"c\":\"Drop rate by time\",\"a\":\"0 minutes\",\"l\":\"Session 1\"' <<<"$batches" \
    || fail "run1: no first play-time mark reached the analytics service: $batches"
grep -q "Analytics Tracker initialized" "$work/run1.log" || fail "run1: the analytics tracker did not start"
[ "$(saved DropByTimeRateIndex)" = 1 ] || fail "run1: DropByTimeRateIndex is '$(saved DropByTimeRateIndex)'"
grep -q "SavedData doesn't exist, creating new." "$work/run1.log" || fail "run1: no new player"
[ "$(saved session_num)" = 1 ] || fail "run1: session_num is '$(saved session_num)'"
[ "$(wc -c <"$work/data/saved_data.json")" -eq 100000 ] || fail "run1: the saved-data file is not 100000 characters"
cmp -s "$work/data/app_config.json" tools/devserver/configs/default.json || fail "run1: the cache is not the served document"
grep -q '<production_app_id>1629</production_app_id>' "$work/data/app_config.xml" || fail "run1: no XML twin"

# A damaged analytics record: the next run warns once, naming its key, and goes on.
sed -i 's/"pairs":\[/"pairs":[{"k":"AnalyticsTrackerPersistentData","v":"{oops"},/' "$work/data/saved_data.json"

run run2
[ "$(grep -c '^\[warning\].*"AnalyticsTrackerPersistentData"' "$work/run2.log")" = 1 ] \
    || fail "run2: the damaged analytics record was not reported once"
grep -q "SavedData doesn't exist" "$work/run2.log" && fail "run2: the player was created again"
[ "$(saved session_num)" = 2 ] || fail "run2: session_num is '$(saved session_num)'"
echo "bibbles ran twice against $base: configuration cached, session counted, game events received"
