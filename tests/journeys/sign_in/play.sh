#!/bin/bash
# Mia registers by e-mail on one tablet, signs in on a second and finds her own town there, and a third tablet
# without the internet tells her so and still starts a guest town. On a fourth Leo signs in by phone: a wrong code
# first, then the one the server printed on its console, which the script types while the game waits for it. Each tablet is a game of its own with its own home
# folder, against one local server on loopback. On a fifth Eve, who has played as a guest, registers from her town,
# changes her password and her e-mail, and a sixth signs in with the new ones and finds her town; offline, her tablet
# refuses a new password and keeps the old one. The tests play the same scripts without pictures.
#
#     tests/journeys/sign_in/play.sh build/release shots/sign_in
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/server"
for tablet in first second third fourth fifth sixth; do mkdir -p "$work/$tablet" "$out/$tablet"; done

"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

(cd "$out/first" && "$build/drive" --home "$work/first" --server "$url" "$here/1_register.drive")
town=$(grep -o '<city>[^<]*</city>' "$work/first/accounts.xml" | sed 's/<[^>]*>//g' | grep . | head -1)
sed "s/@TOWN@/$town/" "$here/2_sign_in_again.drive" |
    (cd "$out/second" && "$build/drive" --home "$work/second" --server "$url" -)
(cd "$out/third" && "$build/drive" --home "$work/third" "$here/3_offline.drive")

mkfifo "$work/fourth.in"
(cd "$out/fourth" && "$build/drive" --home "$work/fourth" --server "$url" - < "$work/fourth.in") &
leo=$!
exec 5> "$work/fourth.in"
cat "$here/4_phone_number.drive" >&5
until grep -q 'one-time code' "$work/server.url"; do sleep 0.2; done
code=$(grep -o 'one-time code for .* is [0-9]*' "$work/server.url" | tail -1 | grep -o '[0-9]*$')
wrong=$([ "$code" = 1111 ] && echo 2222 || echo 1111)
sed "s/@CODE@/$code/; s/@WRONG@/$wrong/" "$here/5_phone_code.drive" >&5
exec 5>&-
wait "$leo"
echo "Mia found $town on the second tablet, and Leo signed in with the code $code"

play() { (cd "$out/$1" && "$build/drive" --home "$work/$1" "${@:3}" "$2"); }
play fifth "$here/../alliance/1_newcomer.drive" --server "$url"
guest=$(sed -n 's:.*<user_id>\([1-9][0-9]*\)</user_id>.*:\1:p' "$work/fifth/accounts.xml" | head -1)
eve_town=$(grep -o '<city>[^<]*</city>' "$work/fifth/accounts.xml" | sed 's/<[^>]*>//g' | grep . | head -1)
cash=$(grep -o '<iCash>[0-9]*' "$work/fifth/player_save_$guest.xml" | grep -o '[0-9]*$' | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta')
sed "s/@TOWN@/$eve_town/; s/@CASH@/$cash/" "$here/6_guest_registers.drive" > "$work/6.drive"
play fifth "$work/6.drive" --server "$url"
play fifth "$here/7_change_details.drive" --server "$url"
sed "s/@TOWN@/$eve_town/; s/mia@example.com/eve.new@example.com/; s/tulips12/roses123/" "$here/2_sign_in_again.drive" \
    > "$work/2.drive"
play sixth "$work/2.drive" --server "$url"
play fifth "$here/8_offline_password.drive"
echo "Eve registered $eve_town from the town and found it on the sixth tablet with her new e-mail and password"
