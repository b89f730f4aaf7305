#!/bin/bash
# A class of three on one tablet, and their teacher. The teacher makes the class's device group and writes an observer
# code on the board; the classroom's tablet takes the group, and Mia, Ben and Ada each play a word scramble in their own
# towns and ask the teacher to follow them. The teacher says yes on her portal and sees each learner's progress there.
# At the end Ben finds his town on the account-select panel. The tablet is a game of its own with its own home folder,
# against one local server on loopback; the teacher's side runs on the server's own store, as her portal would.
#
#     tests/journeys/class/play.sh build/release shots/class
#
# Without a folder for the screenshots it takes none, as the tests play it.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
shots=()
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out="$work/shots"; shots=(--no-shots); fi
mkdir -p "$out" "$work/tablet"
class=("Mia 310" "Ben 420" "Ada 530")

# The teacher's side: the group with its three learners, and her code.
code=$("$build/local-server" --data "$work/server" --make-device-group)
ids=()
for learner in "${class[@]}"; do
    set -- $learner
    ids+=("$("$build/local-server" --data "$work/server" --add-group-member "$code" "${1,,}@school.example" "$1" "$2")")
done
"$build/local-server" --data "$work/server" --make-observer RIVERA-7 "Ms Rivera" Teacher

"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

{
    sed "s/@CODE@/$code/" "$here/1_link_tablet.drive"
    for learner in "${class[@]}"; do
        set -- $learner
        sed "s/@MAYOR@/$1/g; s/@CASH@/$2/g; s/\(^shot \)/\1${1,,}_/" "$here/2_learner_plays.drive"
    done
} | (cd "$out" && "$build/drive" "${shots[@]}" --home "$work/tablet" --server "$url" - > /dev/null)
echo "the class played"

# The teacher answers each request on her portal, and then sees each learner's progress.
for id in "${ids[@]}"; do
    "$build/local-server" --data "$work/server" --answer-observer RIVERA-7 "$id" yes > /dev/null
done
report=$("$build/local-server" --data "$work/server" --observer-report RIVERA-7)
echo "$report"
for learner in "${class[@]}"; do
    set -- $learner
    grep -q "^$1 of $1 Town: level [0-9]*, [0-9]* stars\?, 1 game played" <<< "$report" ||
        { echo "the teacher does not see $1's games"; exit 1; }
done

(cd "$out" && "$build/drive" "${shots[@]}" --home "$work/tablet" --server "$url" "$here/3_account_select.drive" > /dev/null)
echo "Ben found his town one at a time"
