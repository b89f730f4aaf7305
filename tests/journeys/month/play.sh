#!/bin/bash
# A month of a learner's play in one home folder, a start of the game a day. The first day she skips the story, is
# placed by the placement game, builds her first house with Zavu and plays the word scramble. Then each day opens on
# the column of notifications, which she works down: the daily gift, a card more for each day in a row, the reward of
# a level she reached and the achievements she earned. She plays two games a day, each from its tile in the selection
# to its result and its cards, builds houses on the grass beside the town hall and collects the taxes. The first ten
# days are offline, the rest against a local server of drive's own, where the town asks a guest once to register,
# after the third game since the start or when she reaches the fifth level; she says not again, and plays on as a
# guest. At the end her save must hold the tenth level, her houses, cash and stars, the achievements she claimed and
# a learning record for each of the fourteen games; the rounds of cards she turned are counted on the way.
#
#     tests/journeys/month/play.sh build/release shots/month        # the month, with each day's screenshots
#     tests/journeys/month/play.sh build/check "" week               # a week offline and two days online
#
# Without a folder for the screenshots it takes none, as the tests play it. The script reads what the screen shows
# (drive's `where` and `dump`) where a fixed script cannot know it: how many cards a round deals, which notifications
# wait, when the reminder to register comes, and where Build a Reply's word tiles lie. With MONTH_KEEP=1 it keeps its
# work folder: her home, and each half's lines to the game and its answers.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
[ -z "${MONTH_KEEP:-}" ] || echo "the work folder: $work"
drive_pid=
trap '[ -n "$drive_pid" ] && kill "$drive_pid" 2>/dev/null; [ -n "${MONTH_KEEP:-}" ] || rm -rf "$work"' EXIT
shots=()
if [ -n "${2:-}" ]; then out=$(realpath -m "$2"); else out="$work/shots"; shots=(--no-shots); fi
mkdir -p "$out/offline" "$out/online" "$work/mia"
printf '[DEBUG]\nCheat=1\n' > "$work/mia/Options.ini"
week=$([ "${3:-}" = week ] && echo 1 || echo 0)

fail() {
    echo "$*" >&2
    exit 1
}

# One game process a half of the month; each line goes to it as it is written, and what it answers comes back.
answers=0
start() {
    phase=$1
    shift
    rm -f "$work/in"
    mkfifo "$work/in"
    : > "$work/$phase.out"
    : > "$work/$phase.drive"
    (cd "$out/$phase" && exec "$build/drive" "${shots[@]}" --home "$work/mia" "$@" - < "$work/in" \
        > "$work/$phase.out") &
    drive_pid=$!
    exec 5> "$work/in"
    answers=0
}
finish() {
    exec 5>&-
    wait "$drive_pid" || fail "$phase: the game stopped (above)"
    drive_pid=
    echo "$phase: done"
}
# What goes to the game is kept beside its answers, for the line a failure names.
send() { printf '%s\n' "$@" | tee -a "$work/$phase.drive" >&5; }
part() {
    send "# $1"
    send "$(cat "$here/$1.drive")"
}
# Waits until the game has answered the last question it was asked.
answer() {
    answers=$((answers + 1))
    until [ "$(grep -c '^where [0-9]*$' "$work/$phase.out")" -ge "$answers" ]; do
        kill -0 "$drive_pid" 2>/dev/null || { wait "$drive_pid" || true; fail "$phase: the game stopped (above)"; }
        sleep 0.05
    done
}
# How many instances of a type the screen has now, into $found. (The questions run in this shell, which counts them.)
count() {
    send "where $1"
    answer
    found=$(grep '^where [0-9]*$' "$work/$phase.out" | tail -1 | cut -d' ' -f2)
}
# The screen now into $view: the live instances with their boxes, then its texts, as `dump` writes them.
screen() {
    send "dump" "where _surface_controller"
    answer
    view=$(sed -n '/^_surface_controller /h;//!H;${x;p}' "$work/$phase.out")
}

# A round of cards: she turns each card until the round is gone; a silver or a gold card is swapped for a better one.
cards() {
    send "wait 3"
    local turns=0
    while count gui_card_reward && [ "$found" -gt 0 ]; do
        [ $turns -gt 0 ] || rounds=$((rounds + 1))
        turns=$((turns + 1))
        [ $turns -le 30 ] || fail "$phase: a round of cards that does not end"
        send "tap 640 480" "wait 2.2"
    done
    send "wait 2"
}
# The column of notifications, from the top: the daily gift and a level's reward pay a round of cards, an achievement
# its cards once claimed; of the buildings a level unlocked she looks at the first and closes. What else waits there
# she leaves for later.
notifications() {
    local kind
    for _ in 1 2 3 4 5 6 7 8; do
        send "wait 3"
        screen
        kind=$(sed -n 's/^p_notification_button \[1179 172 [0-9x]*\] \([a-z0-9_]*\)$/\1/p' <<< "$view" | head -1)
        case "$kind" in
        dailybonus | lvlup)
            send "# the notification $kind"
            send "tap 1227 220" "until gui_card_reward"
            cards
            ;;
        ach*)
            send "# the achievement $kind"
            send "tap 1227 220" "until gui_ach_reward" "wait 3.5" "shot $kind.png" "tap btn_gui_yes"
            cards
            ;;
        buildingunlocked)
            send "# the buildings she can build now" "tap 1227 220" "until gui_building_unlocked" \
                "until btn_simple_yes 8" "wait 1" "shot buildings_unlocked.png" "tap btn_simple_yes" \
                "gone gui_building_unlocked" "wait 1"
            ;;
        *) return ;;
        esac
        claimed+=("$kind")
    done
}
# Online, the town asks a guest once to register. She ticks "Do not show this reminder again." and goes back.
reminder() {
    [ "$phase" = online ] || return 0
    send "wait 3"
    count gui_alliance_info_dialog
    [ "$found" -gt 0 ] || return 0
    screen
    grep -q '^"Register"' <<< "$view" || return 0
    send "# the reminder to register"
    send "shot reminder.png" "tap btn_checkbox_circle" "wait 1" "tap \"Back\"" "gone gui_alliance_info_dialog" "wait 2"
    reminded=1
}
# From a game's result back to the town. Three good plays of a game unlock the next, which is announced first.
leave_game() {
    send "wait 2.5"
    count gui_mg_unlocked
    if [ "$found" -gt 0 ]; then
        send "# a game unlocked" "wait 1" "shot unlocked.png" "tap btn_gui_yes_text" "gone gui_mg_unlocked"
        unlocked=$((unlocked + 1))
    fi
    send 'until "Pick a game"' "wait 1.5" "tap btn_game_gui_close" "gone gui_mg_select" "wait 2"
}
unlocked=0
replies=0
rounds=0
games=()
game() {
    local name
    name=$(cd "$here/games" && ls "$1"_*.drive | sed 's/\.drive$//')
    games+=("$1")
    if [ "$1" = 14 ]; then build_a_reply; else part "games/$name"; fi
    leave_game
    reminder
}
days=1
day() {
    days=$((days + 1))
    send "restart 86400"
    part morning
    notifications
    send "shot day_$days.png"
    reminder
    for what in "$@"; do
        case "$what" in [0-9]*) game "$what" ;; *) part "$what" ;; esac
    done
}
# The grass beside the town hall where her houses go, one spot a house.
spots=("330 330" "380 355" "330 380" "280 355" "430 380" "380 405" "280 405" "230 380")
houses=0
house() {
    send "# a house" "$(sed "s/SPOT/${spots[$houses]}/" "$here/house.drive")"
    houses=$((houses + 1))
}

# Build a Reply: each turn she reads the question and taps the reply's words in their order. The words she knows
# are those of the talks' replies; the script finds each slot's word among the tiles the screen shows.
build_a_reply() {
    part games/14_build_a_reply
    local turn talk
    for talk in 1 2 3 4 5 6; do
        send "tap mg_11_character $talk" "until mg_11_chat_screen 4" "wait 2"
        for turn in 1 2 3 4 5 6 7 8; do
            count mg_11_chat_screen
            [ "$found" -gt 0 ] || break
            send "wait 2.5"
            tap_reply
            send "wait 2"
        done
        send "gone mg_11_chat_screen 10" "wait 1.5" "gone mg_11_made_new_friend 8" "wait 1"
    done
    part games/14_build_a_reply_end
    cards
    send "shot build_a_reply.png" "wait 1" "tap 760 650"
}
tap_reply() {
    screen
    # The pool's tiles lie below the slots, each a text of the screen with its box; she taps them in the reply's
    # order, or as they lie when she does not know the reply, which the game takes as a try.
    local tiles order
    tiles=$(sed -n 's/^"\([^"]*\)" \[\([0-9]*\) \([0-9]*\) \([0-9]*\)x\([0-9]*\)\]$/\2 \3 \4 \5 \1/p' <<< "$view" |
        awk '$2 >= 440 && $2 < 640 { word = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", word)
                                     print $1 + int($3 / 2), $2 + int($4 / 2), word }')
    order=$("$here/reply.py" "$here/../../../content/words/conversations.tsv" <<< "$tiles")
    if [ -n "$order" ]; then replies=$((replies + 1)); else order=$(cut -d' ' -f1,2 <<< "$tiles"); fi
    while read -r x y; do [ -n "$x" ] && send "tap $x $y" "wait 0.4"; done <<< "$order"
}

claimed=()
reminded=0
# The first ten days offline.
start offline
part first_day
day level_up 09; house; house
day level_up 12; house
day 01 04; house
day 05 07; house
day 08 10
day 02 06; house
day 01 11
if [ $week = 0 ]; then
    day 13 09
    day 14 03
    part taxes
fi
finish

# The rest of the month online, against the local server.
start online --server local
part online_start
notifications
game 09
game 01
day 04 07; house
if [ $week = 0 ]; then
    day 05 06; house
    day 08 10
    day 02 12
    day 11 14
    day 13 07
    # A weekend, and three games: after the third result the town asks her to register.
    day 09 01 04
    day 05 06
    day 08 10
    day 02 12
    day 11 04
    day 13 14
    day 09 01
    day 05 06
    day 08 10
    day 02 12
    day 11 04
    day 13 07
    day 03 14
    day 05 06
    part taxes
fi
send "shot last_day.png"
finish
echo "the month: $days days, games ${games[*]}, $unlocked games unlocked, $replies replies built," \
    "claimed ${claimed[*]:-nothing}"
[ $week = 1 ] || [ $reminded = 1 ] || fail "online, the town never asked her to register"

# What she earned is in her save.
save=$(ls "$work"/mia/player_save_*.xml | head -1)
field() { sed -n "s:.*<$1>\([^<]*\)</$1>.*:\1:p" "$save" | head -1; }
fail_save() { fail "the save: $*"; }
echo "the save: level $(field iLevel), $(field iXp) XP, $(field iCash) cash, $(field iSpecial1) stars," \
    "English level $(field cefr_level)"
[ "$(field cefr_level)" -ge 3 ] || fail_save "her English level is $(field cefr_level), not 3"
# Each game she played has its learning record, what she was asked and how she did.
records=$(tr -d '\n' < "$save" | sed -n 's:.*<mgs_qr_progress>\(.*\)</mgs_qr_progress>.*:\1:p')
for mg in $(printf '%s\n' "${games[@]}" | sed 's/^0*//' | sort -un); do
    case "$records" in *"<mg_$mg><current_level_progress>"* | *"<mg_$mg><current_sublevel_progress>"*) ;;
    *) fail_save "game $mg has no learning record" ;; esac
done
[ $week = 1 ] && exit 0
[ "$(printf '%s\n' "${games[@]}" | sort -u | wc -l)" -eq 14 ] || fail "she did not play all fourteen games"
[ "$(field iLevel)" -ge 10 ] || fail_save "her town is at level $(field iLevel), not 10"
# Her houses stand in the town, the first one and those she built.
built=$(field dTown | tr ',' '\n' | awk -F- '$3 == 2' | wc -l)
[ "$built" -ge $((houses + 1)) ] || fail_save "her town has $built houses, not the $((houses + 1)) she built"
[ "$(field iSpecial1)" -gt 0 ] && [ "$(field iCash | cut -d. -f1)" -gt 0 ] || fail_save "no stars or no cash"
# Each achievement she claimed keeps its progress.
achievements=$(ls "$work"/mia/local_ach_data_*.xml | head -1)
for kind in "${claimed[@]}"; do
    case "$kind" in ach*) ;; *) continue ;; esac
    progress=$(sed -n "s:.*<ACH_${kind#ach}>\([0-9]*\)</ACH_${kind#ach}>.*:\1:p" "$achievements")
    [ "${progress:-0}" -gt 0 ] || fail_save "the achievement ${kind#ach} she claimed has no progress"
done
echo "the town: $built houses; $rounds rounds of cards turned"
