#!/bin/bash
# Plays every screen script below this folder in each language and on each device, each run in a fresh home folder
# against a local server of drive's own (whose calendar is drive's, so that a script may wait for the next day), and
# writes the screenshots to SHOTS_DIR/LANG/DEVICE/.
#
#     tests/journeys/screens/sweep.sh build/release shots/screens            # English, Spanish and Hindi
#     tests/journeys/screens/sweep.sh build/release shots/screens es         # Spanish alone
#     SWEEP_ONLY=town/settings tests/journeys/screens/sweep.sh build/release shots/screens
#
# A script is any `*.drive` here or in a folder below, except the pieces, whose names begin with `_`. Each run plays
# `_lang_LANG.drive` first, which picks the language with the front door's flag and leaves the front door open, then
# the pieces that the script's first line names (`# after: _town.drive`, paths from this folder), then the script.
# A piece that is a settings file (`games/_Options.ini`) is put into the home under its name without the `_`.
# So a script taps by type or place and not by an English text, and names its screenshots after itself, as
# `settings_sound.png`, since the shots of every script of a language and device share one folder. A script with a
# line `# only: pc` (or phone) among its first three plays on that device alone.
# SWEEP_ONLY keeps the scripts whose path holds it; SWEEP_DEVICES (default "pc phone") and SWEEP_JOBS (default 3)
# set the devices and how many runs play at once. A run that fails names its line, and the sweep goes on; it exits 1
# if any failed, listing them in SHOTS_DIR/failed.txt.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(en es hi)
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

scripts=$(cd "$here" && find . -name '*.drive' ! -name '_*' | sed 's:^\./::' | sort | grep -F -- "${SWEEP_ONLY:-}" || true)
[ -n "$scripts" ] || { echo "no script matches \"${SWEEP_ONLY:-}\""; exit 1; }
for lang in "${langs[@]}"; do
    [ -f "$here/_lang_$lang.drive" ] || { echo "no _lang_$lang.drive for the language $lang"; exit 1; }
    for device in ${SWEEP_DEVICES:-pc phone}; do
        mkdir -p "$out/$lang/$device"
        for script in $scripts; do
            only=$(sed -n '1,3s/^# only: *//p' "$here/$script")
            [ -z "$only" ] || [ "$only" = "$device" ] && echo "$lang $device $script"
        done
    done
done > "$work/runs"

# One run: the language, the script's pieces and the script, in one game with a home of its own.
run() {
    local lang=$1 device=$2 script=$3 home
    home=$(mktemp -d -p "$work")
    local parts=("$here/_lang_$lang.drive")
    for piece in $(sed -n '1s/^# after://p' "$here/$script"); do
        case $piece in
        *.ini) cp "$here/$piece" "$home/$(basename "$piece" | sed 's/^_//')" ;;
        *) parts+=("$here/$piece") ;;
        esac
    done
    if (cd "$out/$lang/$device" && "$build/drive" --home "$home" --server local --device "$device" \
        "${parts[@]}" "$here/$script" > /dev/null 2> "$home/errors"); then
        echo "$lang $device $script: done"
    else
        echo "$lang $device $script: FAILED: $(head -1 "$home/errors" | sed "s:$here/::")" | tee -a "$out/failed.txt"
    fi
    rm -rf "$home"
}
export -f run
export build out here work
rm -f "$out/failed.txt"
xargs -P "${SWEEP_JOBS:-3}" -L 1 bash -c 'run "$@"' _ < "$work/runs"
[ ! -s "$out/failed.txt" ] || { echo "$(wc -l < "$out/failed.txt") runs failed"; exit 1; }
