#!/usr/bin/env bash
# Starts the game on the current X display, clicks "new" at the front door, and expects a save and a clean exit.
set -euo pipefail
home=$(mktemp -d)
"$1" --home "$home" &
game=$!
trap 'kill $game 2>/dev/null || true; rm -rf "$home"' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Wordborough$')
has_save() { compgen -G "$home/player_save_*.xml" >/dev/null; }

sleep 8
if has_save; then
    echo "There is a save before anybody clicked" >&2
    exit 1
fi
for _ in $(seq 30); do
    xdotool mousemove --window "$window" 936 393 click 1
    sleep 1
    if has_save; then break; fi
done
has_save || { echo "The click started no game" >&2; exit 1; }

kill -TERM $game
wait $game
echo "A real click started a new game, and the game closed cleanly."
