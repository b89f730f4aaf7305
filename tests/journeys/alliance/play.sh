#!/bin/bash
# Three learners, each a game of her own with her own home folder, against one local server on loopback: Leo founds
# the Owl Club, Mia and Sam ask to join; Leo lets them in from the news, makes Mia an admin, asks Sam to leave and
# sends Mia stars; Mia gives stars until the alliance's mission is done, takes the gift and the chest once each, and
# looks at the mission's leaderboards. Leo's home allows the cheat actions, which stand in for days of play.
#
#     tests/journeys/alliance/play.sh build/release shots/alliance
#
# Without a folder for the screenshots it takes none, as the tests play it.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
shots=()
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out="$work/shots"; shots=(--no-shots); fi

mkdir -p "$out" "$work/server"
for who in leo mia sam; do mkdir -p "$work/$who" "$out/$who"; done
printf '[DEBUG]\nCheat=1\n' > "$work/leo/Options.ini"

"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

# Each learner plays with a seed of her own, so that the three are given different mayor and town names, which a new
# account draws from ten of each: with one seed, the news asked Leo to let in "Mayor 10" twice.
seed() { case "$1" in leo) echo 1 ;; mia) echo 7 ;; sam) echo 3 ;; esac; }
play() {
    (cd "$out/$1" && "$build/drive" "${shots[@]}" --seed "$(seed "$1")" --home "$work/$1" --server "$url" "$here/$2")
    echo "$1 $2: done"
}
name_of() { sed -n "s:.*<$2>\([^<][^<]*\)</$2>.*:\1:p" "$work/$1/accounts.xml" | head -1; }
play leo 1_newcomer.drive
play leo 2_found.drive
play mia 1_newcomer.drive
play mia 3_ask_to_join.drive
play leo 4_accept.drive
play sam 1_newcomer.drive
for name in chat city; do
    [ "$(printf '%s\n' "$(name_of leo $name)" "$(name_of mia $name)" "$(name_of sam $name)" | sort -u | wc -l)" = 3 ] || {
        echo "Leo, Mia and Sam share a name: $(name_of leo $name), $(name_of mia $name), $(name_of sam $name)" >&2
        exit 1
    }
done
play sam 3_ask_to_join.drive
play leo 5_manage.drive
play sam 6_kicked.drive
play mia 7_donate.drive
play mia 8_gift.drive
play mia 9_chest.drive
