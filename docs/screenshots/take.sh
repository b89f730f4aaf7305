#!/bin/bash
# The README's pictures, made afresh from empty home folders. Two learners, each a game with a home of her own,
# against one local server and one session server on loopback: Mia plays take.drive (her first start, a game of each
# family, the settings in Spanish) and builds four houses more for the picture of her town; Leo starts his town, gives
# Mia his friend code and takes her request; he founds an alliance, which she asks to join and he lets her into; then both choose the duel of the grammar game at
# the same moment and the session server pairs them. The friends, the alliance and the duel are the journeys'
# own scripts (tests/journeys/social and alliance), played here for their pictures.
#
#     ./run --build && docs/screenshots/take.sh build/release [FOLDER]
#
# Every picture is taken into FOLDER (a scratch folder when none is given), then those the README shows are copied
# beside this script, made small by Debian's pngquant when it is there. Look at each before committing it.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
journeys=$here/../../tests/journeys
work=$(mktemp -d)
server= sessions=
trap 'kill $server $sessions 2>/dev/null; rm -rf "$work"' EXIT
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out=$work/shots; fi
mkdir -p "$out" "$work/server" "$work/mia" "$work/leo"
# The cheat actions of his developer switches stand in for the days of play an alliance costs.
printf '[DEBUG]\nCheat=1\n' > "$work/leo/Options.ini"

"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
"$build/session-server" --data "$work/server" --port 0 > "$work/sessions.address" &
sessions=$!
until [ -s "$work/server.url" ] && [ -s "$work/sessions.address" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")
address=$(head -1 "$work/sessions.address")

# Each learner plays with a seed of her own. A script plays in a folder of its own, where its pictures land beside
# what it printed.
seed() { case "$1" in leo) echo 1 ;; *) echo 7 ;; esac; }
play() {
    local folder=$out/$1/$(basename "$2" .drive)
    mkdir -p "$folder"
    (cd "$folder" && "$build/drive" --seed "$(seed "$1")" --home "$work/$1" --server "$url" \
        --session-server "$address" "$2") > "$folder/dump.txt"
    echo "$1 $(basename "$2"): done"
}
fill() { sed "s/@$1@/$2/" "$3" > "$work/$(basename "$3")" && echo "$work/$(basename "$3")"; }

# Mia's first day; at the next start four houses more on the grass beside the town hall, as the month's journey
# builds them, done while she waits.
{
    cat "$here/take.drive"
    printf 'restart 86400\nuntil obj_context_build\ngone obj_login_background\nwait 5\n'
    for spot in "330 330" "380 355" "330 380" "280 355"; do sed "s/SPOT/$spot/" "$journeys/month/house.drive"; done
    printf 'wait 40\nshot town.png\n'
} > "$work/take.drive"
play mia "$work/take.drive"
# Leo starts as Mia does, under his own names and with the owl for his picture, so that the pictures of the two tell
# them apart, and builds his house as the alliance journey's newcomer does.
{
    sed -n '/^until "New town"/,/^# Her first house/p' "$here/take.drive" |
        sed 's/Mia/Leo/; s/Sunny Bay/Owl Harbour/; s/^tap 355 188$/tap 640 440/'
    sed -n '/^until "Tap Build"/,$p' "$journeys/alliance/1_newcomer.drive"
} > "$work/newcomer.drive"
play leo "$work/newcomer.drive"

# Friends by Leo's code, the text under "Your code" in his hub.
play leo "$journeys/social/1_own_code.drive"
code=$(grep -A1 '^"Your code"' "$out/leo/1_own_code/dump.txt" | tail -1 | cut -d'"' -f2)
[ -n "$code" ] || { echo "no friend code on Leo's screen" >&2; exit 1; }
play mia "$(fill CODE "$code" "$journeys/social/2_add_by_code.drive")"
play leo "$journeys/social/3_accept.drive"

# The Owl Club, founded by Leo and joined by Mia, who gives it stars.
play leo "$journeys/alliance/2_found.drive"
play mia "$journeys/alliance/3_ask_to_join.drive"
play leo "$journeys/alliance/4_accept.drive"
play mia "$journeys/alliance/7_donate.drive"

# The duel: both open the grammar game and choose the duel at once; each answers a few questions, Leo in the first
# place and Mia in the last, and both leave once the pictures are taken.
duel() {
    echo "until obj_context_alliances"
    echo "wait 1"
    echo "action 34"
    echo 'until "Duel" 30'
    echo "wait 1.5"
    echo 'tap "Duel"'
    echo "until btn_choice_box 120"
    for _ in 1 2 3 4 5 6; do printf 'wait 2.5\ntap %s\n' "$1"; done
    echo "wait 0.4"
    echo "shot duel.png"
    echo "dump"
}
duel "420 540" > "$work/leo_duel.drive"
duel "858 612" > "$work/mia_duel.drive"
play leo "$work/leo_duel.drive" &
leo_duel=$!
play mia "$work/mia_duel.drive"
wait $leo_duel
# A learner whom the session server pairs with nobody plays the bot instead.
grep -q '^"LEO" ' "$out/mia/mia_duel/dump.txt" || { echo "Mia's duel was not against Leo" >&2; exit 1; }

copy() { cp "$out/$1" "$here/$2"; }
for picture in front_door story placement names tutorial games word_game taxes town card_game listening_game \
    speaking_game sentence_game talk settings_es; do
    copy "mia/take/$picture.png" "$picture.png"
done
copy leo/3_accept/03_friends.png friends.png
copy mia/7_donate/06_alliance_tab.png alliance.png
copy mia/mia_duel/duel.png duel.png
if command -v pngquant > /dev/null; then (cd "$here" && pngquant --force --ext .png ./*.png); fi
echo "The pictures are in $here; the others are in $out."
