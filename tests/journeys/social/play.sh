#!/bin/bash
# Two learners, each a game of her own with her own home folder, against one local server on loopback: Leo reads
# his friend code out to Mia, who adds him by it; Leo says yes from his news, and each finds the other among her
# friends. Leo visits Mia's town from his list, throws fruit at a house and likes the town, and goes home; Mia
# hears of the visit and the like. They chat, each reading the other's line once; Leo reports Mia, the server bars
# her from the chat, and she is told why.
#
#     tests/journeys/social/play.sh build/release shots/social
#
# Without a folder for the screenshots it takes none, as the tests play it. DEVICE=phone plays it on a phone.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
first_tablet=
trap 'kill "$server" $first_tablet 2>/dev/null; rm -rf "$work"' EXIT
shots=()
[ -n "${DEVICE:-}" ] && shots=(--device "$DEVICE")
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out="$work/shots"; shots+=(--no-shots); fi

mkdir -p "$out" "$work/server"
for who in leo mia mia_tablet; do mkdir -p "$work/$who"; done

# Leo's report alone bars Mia from the chat here, though his account is new; in a class it takes three classmates
# whose accounts are a day old.
"$build/local-server" --data "$work/server" --setting reports_for_chat_ban 1
"$build/local-server" --data "$work/server" --setting report_counts_after 0
"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

# Each learner plays with a seed of her own, so that the two are given different names: a new town's mayor and town
# names are drawn from ten of each, and seeds 1 and 2 draw the same town, "Town 5".
seed() { case "$1" in leo) echo 1 ;; mia) echo 7 ;; *) echo 3 ;; esac; }

# Each script plays in a folder of its own, where its screenshots land beside its dump.
play() {
    local folder="$out/$1/$(basename "$2" .drive)"
    mkdir -p "$folder"
    (cd "$folder" && "$build/drive" "${shots[@]}" --seed "$(seed "$1")" --home "$work/$1" --server "$url" "${3:-$here/$2}") \
        > "$folder/dump.txt"
    echo "$1 $2: done"
}

# How many times the text stands on the screen at the end of a script.
times_shown() { grep -c "^\"$3\" " "$out/$1/$2/dump.txt" || true; }
# How far down the screen the text stands.
height_of() { grep -m1 "^\"$3\" " "$out/$1/$2/dump.txt" | sed 's/.*\[[0-9-]* \([0-9-]*\) .*/\1/'; }
fail() { echo "$*" >&2; exit 1; }

play leo ../alliance/1_newcomer.drive
play mia ../alliance/1_newcomer.drive
# Their mayor and town names, as each tablet's list of accounts keeps them, tell them apart in every list.
name_of() { sed -n "s:.*<$2>\([^<][^<]*\)</$2>.*:\1:p" "$work/$1/accounts.xml" | head -1; }
[ "$(name_of leo city)" != "$(name_of mia city)" ] && [ "$(name_of leo chat)" != "$(name_of mia chat)" ] ||
    fail "Leo and Mia share a name: $(name_of leo chat) of $(name_of leo city), $(name_of mia chat) of $(name_of mia city)"
play leo 1_own_code.drive
# What Leo reads out: the text under "Your code" in his hub.
code=$(grep -A1 '^"Your code"' "$out/leo/1_own_code/dump.txt" | tail -1 | cut -d'"' -f2)
[ -n "$code" ] || fail "no friend code on Leo's screen"
sed "s/@CODE@/$code/" "$here/2_add_by_code.drive" > "$work/2_add_by_code.drive"
play mia 2_add_by_code.drive "$work/2_add_by_code.drive"
play leo 3_accept.drive
! grep -q '^p_notification_button .* newfrreq' "$out/leo/3_accept/dump.txt" ||
    fail "Leo's town still tells of the request he answered"
play leo 4_visit.drive
play mia 5_sees_visit.drive
for who in leo mia; do
    sed "s/@EMAIL@/$who@example.org/" "$here/6_register.drive" > "$work/6_register.drive"
    play "$who" 6_register.drive "$work/6_register.drive"
done
play leo 7_say_hello.drive
play mia 8_answer.drive
hello="Hello Mia! I liked your town."
answer="Thank you Leo! Come again."
[ "$(times_shown mia 8_answer "$hello")" = 1 ] || fail "Mia does not see Leo's hello once"
play leo 9_report.drive
[ "$(times_shown leo 9_report "$hello")" = 1 ] && [ "$(times_shown leo 9_report "$answer")" = 1 ] ||
    fail "Leo does not see the two lines once each"
[ "$(height_of leo 9_report "$hello")" -lt "$(height_of leo 9_report "$answer")" ] ||
    fail "Leo sees the answer above the hello"
play mia 10_barred.drive

# Mia signs in on a second tablet while her first one still plays; the first is signed out at its next poll.
signed_out="$out/mia/12_signed_out"
mkdir -p "$signed_out"
(cd "$signed_out" && "$build/drive" "${shots[@]}" --seed "$(seed mia)" --home "$work/mia" --server "$url" \
    "$here/12_signed_out.drive" > dump.txt) &
first_tablet=$!
until grep -q '^obj_context_social ' "$signed_out/dump.txt" 2>/dev/null; do
    kill -0 "$first_tablet" 2>/dev/null || fail "Mia's first tablet stopped before her town stood"
    sleep 0.2
done
sed "s/@EMAIL@/mia@example.org/" "$here/11_second_tablet.drive" > "$work/11_second_tablet.drive"
play mia_tablet 11_second_tablet.drive "$work/11_second_tablet.drive"
wait "$first_tablet" || fail "Mia's first tablet was not signed out"
first_tablet=
echo "mia 12_signed_out.drive: done"
