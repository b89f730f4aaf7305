#!/bin/bash
# A month of a learner's play, a day to a start of the game: the first day offline, with the story skipped, the
# placement game, the first house and the word scramble; then a day at a time, each opening on the daily gift, she
# plays the games from their tiles in the selection to their results. The first
# weeks are one game offline, the last ones a game against a local server of its own. At the end her save must hold
# what she earned.
#
#     tests/journeys/month/play.sh build/release shots/month
#
# Without a folder for the screenshots it takes none, as the tests play it.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=()
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out="$work/shots"; shots=(--no-shots); fi
mkdir -p "$out/offline" "$out/online" "$work/mia"
printf '[DEBUG]\nCheat=1\n' > "$work/mia/Options.ini"

day() {
    echo "restart 86400"
    cat "$here/morning.drive"
    parts "$@"
}
parts() { for part in "$@"; do echo "# $part"; cat "$here/$part.drive"; done; }
game() { echo "games/$(cd "$here/games" && ls "$1"_*.drive | sed 's/\.drive$//')"; }

offline() {
    cat "$here/first_day.drive"
    day level_up "$(game 09)"
    day level_up "$(game 12)"
    day "$(game 01)" "$(game 04)"
    day "$(game 05)" "$(game 07)"
    day "$(game 08)" "$(game 10)"
    day "$(game 02)"
}
online() {
    cat "$here/online_start.drive"
    parts "$(game 09)" "$(game 01)"
    day "$(game 04)" "$(game 07)"
}

offline > "$work/offline.drive"
(cd "$out/offline" && "$build/drive" "${shots[@]}" --home "$work/mia" "$work/offline.drive")
echo "offline: done"
online > "$work/online.drive"
(cd "$out/online" && "$build/drive" "${shots[@]}" --home "$work/mia" --server local "$work/online.drive")
echo "online: done"

# What she earned is in her save.
save=$(ls "$work"/mia/player_save_*.xml | head -1)
field() { sed -n "s:.*<$1>\([^<]*\)</$1>.*:\1:p" "$save" | head -1; }
fail() { echo "the save: $*" >&2; exit 1; }
[ "$(field cefr_level)" -ge 3 ] || fail "her English level is $(field cefr_level), not 3"
# Each game she played has its learning record, what she was asked and how she did.
records=$(tr -d '\n' < "$save" | sed -n 's:.*<mgs_qr_progress>\(.*\)</mgs_qr_progress>.*:\1:p')
for mg in $(sed -n 's:^# games/0*\([0-9]*\)_.*:\1:p' "$work/offline.drive" "$work/online.drive" | sort -un); do
    case "$records" in *"<mg_$mg><current_level_progress>"* | *"<mg_$mg><current_sublevel_progress>"*) ;;
    *) fail "game $mg has no learning record" ;; esac
done
echo "the save: level $(field iLevel), $(field iXp) XP, $(field iCash) cash, $(field iSpecial1) stars"
