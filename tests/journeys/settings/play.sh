#!/bin/bash
# A parent and her child go through the settings with one game against one local server on loopback: the sound off
# and on over a restart; Spanish and Hindi in the town, a game, its result and the front door, and back to English; a
# parental PIN, three wrong tries and the recovery, and the chat locked; a teacher who follows her; the help pages and
# the intro tour; a word said a little wrong in the race, taken when the listening is easy and refused when it is
# strict; and British English picked, in which the next game says its word. Each step writes its screenshots to the
# folder given.
#
#     tests/journeys/settings/play.sh build/release shots/settings
#
# Without a folder for the screenshots it takes none, as the tests play it.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
shots=()
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out="$work/shots"; shots=(--no-shots); fi

mkdir -p "$out" "$work/server" "$work/mia"
"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

play() {
    (cd "$out" && "$build/drive" "${shots[@]}" --home "$work/mia" --server "$url" "$here/$1" > /dev/null)
    echo "$1: done"
}
(cd "$out" && "$build/drive" "${shots[@]}" --home "$work/mia" --server "$url" "$here/../alliance/1_newcomer.drive" \
    > /dev/null)
for step in 2_sound 3_spanish 4_hindi 5_parent; do play "$step.drive"; done

# The teacher's side runs on the server's own store, as her web portal would.
"$build/local-server" --data "$work/server" --make-observer RIVERA-7 "Ms Rivera" Teacher
play 6_ask_teacher.drive
mia=$(sed -n 's:.*<user_id>\([1-9][0-9]*\)</user_id>.*:\1:p' "$work/mia/accounts.xml" | head -1)
"$build/local-server" --data "$work/server" --answer-observer RIVERA-7 "$mia" yes
play 7_teacher_answers.drive
play 8_help.drive

# The race shows the word to say on its sign. The script reads it off a dump of the screen, and says it with one
# vowel changed, which the listening takes as close but not the same.
mkfifo "$work/race.in"
(cd "$out" && "$build/drive" "${shots[@]}" --home "$work/mia" --server "$url" - < "$work/race.in" > "$work/race.out") &
race=$!
exec 5> "$work/race.in"
dumps=0
# Waits for the next dump, and puts the word on the sign into $word and the screen's texts into $screen.
read_sign() {
    dumps=$((dumps + 1))
    until [ "$(grep -c '^_surface_controller' "$work/race.out")" -ge "$dumps" ]; do
        kill -0 "$race" 2>/dev/null || { echo "the race stopped before the dump"; exit 1; }
        sleep 0.2
    done
    sleep 0.3
    screen=$(sed -n '/^_surface_controller/h;//!H;${x;p}' "$work/race.out")
    word=$(sed -n 's/^"\([a-z][a-z -]*\)" \[[0-9]* 460 .*/\1/p' <<< "$screen")
}
slip() { sed 's/a/o/;t;s/o/a/;t;s/i/a/;t;s/u/a/' <<< "$1"; }
fail() { echo "$1"; kill "$race"; exit 1; }

cat "$here/9_easy_listening.drive" >&5
read_sign
taken=$(slip "$word")
printf 'say %s\ntap btn_complex_mic\nuntil "20 mph" 15\nwait 1\nshot race_easy_taken.png\n' "$taken" >&5
cat "$here/10_strict_listening.drive" >&5
read_sign
asked=$word
refused=$(slip "$asked")
printf 'say %s\ntap btn_complex_mic\nwait 4\nshot race_strict_refused.png\ndump\n' "$refused" >&5
read_sign
grep -q '^"10 mph"' <<< "$screen" || fail "the strict listening took \"$refused\" for \"$asked\""
[ -n "$word" ] && [ "$word" != "$asked" ] || fail "the race did not go on after \"$refused\""
printf 'say %s\ntap btn_complex_mic\nuntil "20 mph" 15\nwait 1\nshot race_strict_taken.png\n' "$word" >&5
exec 5>&-
wait "$race"
echo "the race took \"$taken\" when the listening was easy, and refused \"$refused\" for \"$asked\" when strict"

# British English picked by her mother, and heard in the next game: the word of Spell It is asked for in that accent,
# and in no other.
heard=$(cd "$out" && "$build/drive" "${shots[@]}" --home "$work/mia" --server "$url" "$here/11_uk_accent.drive")
words=$(grep '^said ' <<< "$heard" | sed '0,/^said [0-9]*$/d' | grep '^said [^ ]* "' || true)
[ -n "$words" ] || { echo "Spell It said nothing"; exit 1; }
! grep -v '^said en-gb ' <<< "$words" || { echo "Spell It spoke in another accent than British English"; exit 1; }
echo "Spell It said $(sed -n 's/^said en-gb //p' <<< "$words" | tail -1) in British English"
