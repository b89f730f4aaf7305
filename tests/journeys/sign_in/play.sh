#!/bin/bash
# Mia registers by e-mail on one tablet, signs in on a second and finds her own town there, and a third tablet
# without the internet tells her so and still starts a guest town. Each tablet is a game of its own with its own home
# folder, against one local server on loopback. The tests play the same scripts without pictures.
#
#     tests/journeys/sign_in/play.sh build/release shots/sign_in
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

mkdir -p "$work/server"
for tablet in first second third; do mkdir -p "$work/$tablet" "$out/$tablet"; done

"$build/local-server" --data "$work/server" > "$work/server.url" &
server=$!
until [ -s "$work/server.url" ]; do sleep 0.1; done
url=$(head -1 "$work/server.url")

(cd "$out/first" && "$build/drive" --home "$work/first" --server "$url" "$here/1_register.drive")
town=$(grep -o '<city>[^<]*</city>' "$work/first/accounts.xml" | sed 's/<[^>]*>//g' | grep . | head -1)
sed "s/@TOWN@/$town/" "$here/2_sign_in_again.drive" |
    (cd "$out/second" && "$build/drive" --home "$work/second" --server "$url" -)
(cd "$out/third" && "$build/drive" --home "$work/third" "$here/3_offline.drive")
echo "Mia found $town on the second tablet"
