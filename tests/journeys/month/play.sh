#!/bin/bash
# A month of a learner's play in one home folder, a start of the game a day. The first day she skips the story, is
# placed by the placement game, builds her first house with Zavu and plays the word scramble. Then each day opens on
# the daily gift; she plays two games, each from its tile in the selection to its result and its cards, builds houses
# on the grass beside the town hall, and on the tenth day collects the taxes and claims her level's reward and two
# achievements. The first ten days are offline, the rest against a local server of drive's own. At the end her save
# must hold a learning record for each game she played, and her town the tenth level.
#
#     tests/journeys/month/play.sh build/release shots/month        # the month, with each day's screenshots
#     tests/journeys/month/play.sh build/check "" week               # a week offline and two days online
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

days=1
day() {
    days=$((days + 1))
    echo "restart 86400"
    cat "$here/morning.drive"
    echo "shot day_$days.png"
    parts "$@"
}
# The grass beside the town hall where her houses go, one spot a house.
spots=("330 330" "380 355" "330 380" "280 355" "430 380" "380 405" "280 405" "230 380")
parts() { for part in "$@"; do echo "# $part"; cat "$here/$part.drive"; done; }
house() { echo "# a house"; sed "s/SPOT/$1 $2/" "$here/house.drive"; }
game() { echo "games/$(cd "$here/games" && ls "$1"_*.drive | sed 's/\.drive$//')"; }

# The whole month, or with "week" its first week offline and two days online, as the tests play it.
week=$([ "${3:-}" = week ] && echo 1 || echo 0)
offline() {
    cat "$here/first_day.drive"
    day level_up "$(game 09)"; house ${spots[0]}; house ${spots[1]}
    day level_up "$(game 12)"; house ${spots[2]}
    day "$(game 01)" "$(game 04)"; house ${spots[3]}
    day "$(game 05)" "$(game 07)"; house ${spots[4]}
    day "$(game 08)" "$(game 10)"
    day "$(game 02)" "$(game 06)"; house ${spots[5]}
    day "$(game 01)" "$(game 11)"
    [ $week = 1 ] && return
    day "$(game 13)" "$(game 09)"
    # Her fifth level and the achievements of her first houses wait behind the taxes.
    day level_reward taxes achievement achievement "$(game 03)"
}
online() {
    cat "$here/online_start.drive"
    parts "$(game 09)" "$(game 01)"
    day "$(game 04)" "$(game 07)"; house ${spots[6]}
    [ $week = 1 ] && return
    day "$(game 05)" "$(game 06)"; house ${spots[7]}
    day "$(game 08)" "$(game 10)"
    day "$(game 02)" "$(game 12)"
    day "$(game 11)" "$(game 04)"
    day "$(game 13)" "$(game 07)"
    day "$(game 09)" "$(game 01)"
    day "$(game 05)" "$(game 06)"
    day "$(game 08)" "$(game 10)"
    day "$(game 02)" "$(game 12)"
    day "$(game 11)" "$(game 04)"
    day "$(game 13)" "$(game 07)"
    day "$(game 09)" "$(game 01)"
    day "$(game 05)" "$(game 06)"
    day "$(game 08)" "$(game 10)"
    day "$(game 02)" "$(game 12)"
    day "$(game 11)" "$(game 04)"
    day "$(game 13)" "$(game 07)"
    day "$(game 03)" "$(game 01)"
    day "$(game 05)" "$(game 06)"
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
if [ $week = 0 ] && [ "$(field iLevel)" -lt 10 ]; then fail "her town is at level $(field iLevel), not 10"; fi
