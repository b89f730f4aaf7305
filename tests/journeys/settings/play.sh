#!/bin/bash
# A parent and her child go through the settings with one game against one local server on loopback: the sound off
# and on over a restart; Spanish and Hindi in the town, a game, its result and the front door, and back to English; a
# parental PIN, three wrong tries and the recovery, and the chat locked; a teacher who follows her; the help pages and
# the intro tour. Each step writes its screenshots to the folder given.
#
#     tests/journeys/settings/play.sh build/release shots/settings
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$out" "$work/server" "$work/mia"
"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

play() {
    (cd "$out" && "$build/drive" --home "$work/mia" --server "$url" "$here/$1" > /dev/null)
    echo "$1: done"
}
(cd "$out" && "$build/drive" --home "$work/mia" --server "$url" "$here/../alliance/1_newcomer.drive" > /dev/null)
for step in 2_sound 3_spanish 4_hindi 5_parent; do play "$step.drive"; done

# The teacher's side runs on the server's own store, as her web portal would.
"$build/local-server" --data "$work/server" --make-observer RIVERA-7 "Ms Rivera" Teacher
play 6_ask_teacher.drive
mia=$(sed -n 's:.*<user_id>\([1-9][0-9]*\)</user_id>.*:\1:p' "$work/mia/accounts.xml" | head -1)
"$build/local-server" --data "$work/server" --answer-observer RIVERA-7 "$mia" yes
play 7_teacher_answers.drive
play 8_help.drive
