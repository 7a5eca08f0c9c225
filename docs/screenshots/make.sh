#!/usr/bin/env bash
# Makes the screenshots of the player's guide and the README by playing the real game
# headless: docs/screenshots/make.sh build/vzlom
#
# Builds nothing: give it a built vzlom. Each picture comes from an automation script run
# against a fresh data folder, with a fixed seed and clock, so a run gives the same pictures
# every time (until the screens change). The pictures are written beside this file.
set -euo pipefail

if [[ $# -lt 1 || ! -x "$1" ]]; then
    echo "usage: $0 PATH/TO/vzlom" >&2
    exit 2
fi
vzlom="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$(cd "$here/../../assets" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# No window, no sound card, and the software renderer without Mesa underneath.
export SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

now="2026-12-22T12:00:00"

# play LANGUAGE DATA_FOLDER SCRIPT [OPTION...]: one headless run; a bad line stops everything.
play() {
    local language="$1" data="$2" script="$3"
    shift 3
    if ! "$vzlom" --headless --assets-dir "$assets" --data-dir "$data" --seed 7 --now "$now" \
        --system-language "$language" --script "$script" "$@" >"$work/last.log" 2>&1; then
        cat "$work/last.log" >&2
        echo "$0: the run of $script failed" >&2
        exit 1
    fi
}

# player FOLDER NUMBER: a player past the tutorial with coins to spend, last seen at $now
# (so no energy is credited for time away). NUMBER is the language of the built-in texts:
# 1 English, 0 Russian.
player() {
    mkdir -p "$1"
    cat >"$1/Saves.json" <<EOF
{"TurorialEnd": 1, "Number": $2, "FirstPanel": 1, "koeff": 1,
 "Year": 2026, "Month": 12, "Day": 22, "Hour": 12, "Second": 0, "Minute": 0,
 "energy": 1.0, "counter": 300, "FineCounter": 0, "FineIsActive": 0,
 "Money": 60000, "Power": 0, "Autoritate": 420, "clicks": 13}
EOF
}

# repeat N LINE: the line N times (taps of a script).
repeat() {
    local i
    for ((i = 0; i < $1; i++)); do echo "$2"; done
}

# shop PAGE ITEM...: buys these items on that page of the shop (the shop must be open).
shop() {
    local page="$1" item
    shift
    echo "tap Shop/ShopPanel/Box/Tabs/Tab$page"
    for item in "$@"; do echo "tap Shop/ShopPanel/Box/Pages/$page/$item"; done
}

# Two rigs, written by the game itself when the script pauses: a complete one that opens
# every mission, and a half-built one for the shop's picture.
{
    echo "tap Main/Shop"
    shop Cases 7
    shop Monitors 4
    shop Videocards 11
    shop Processors 11
    shop Plats 7
    shop RAM 7
    shop HDD 7
    shop Masks 2
    echo "tap Shop/ShopPanel/Box/Close"
    echo "pause"
} >"$work/full_rig.txt"
{
    echo "tap Main/Shop"
    shop Cases 3
    shop Monitors 2
    shop Videocards 0 1 2 3
    shop Processors 0 1 2
    shop Plats 0 1
    shop RAM 0 1
    shop HDD 0
    shop Masks 1
    echo "tap Shop/ShopPanel/Box/Tabs/TabVideocards"
    echo "screenshot $here/shop.png"
    echo "tap Shop/ShopPanel/Box/Close"
    echo "tap Main/Missions"
    echo "screenshot $here/missions.png"
} >"$work/half_rig.txt"

for language in en ru; do
    number=1
    [[ $language == ru ]] && number=0
    player "$work/full_$language" "$number"
    play "$language" "$work/full_$language" "$work/full_rig.txt"
done
player "$work/half" 1
play en "$work/half" "$work/half_rig.txt"

# fresh LANGUAGE: a copy of the complete rig's folder to play one scene in.
fresh() {
    local d
    d="$(mktemp -d "$work/run.XXXX")"
    cp "$work/full_$1"/*.json "$d/"
    echo "$d"
}

# The main screen: a few taps, so that words float up the terminal.
{
    for _ in 1 2 3 4 5 6; do
        echo "tap Main/Terminal"
        echo "wait 0.17"
    done
    echo "screenshot OUT"
} >"$work/main.txt"
sed "s#OUT#$here/main.png#" "$work/main.txt" >"$work/main_en.txt"
sed "s#OUT#$here/main_ru.png#" "$work/main.txt" >"$work/main_ru.txt"
play en "$(fresh en)" "$work/main_en.txt"
play ru "$(fresh ru)" "$work/main_ru.txt"

# launch N: opens the mission list, launches mission N and presses its start button.
launch() {
    echo "tap Main/Missions"
    echo "tap MissionMenu/Mission$1"
    echo "wait 1.1"
    echo "tap Missions/Game$1/StartPanel/Box/Start"
}

# 1: code typing near its end, tapped at 20 taps a second (a player's pace, so the code
# lines spread out): the pace readout under the bar, the taps still missing over it.
{
    launch 1
    echo "wait 4.1"
    for _ in $(seq 360); do
        echo "tap Missions/Game1/Play/Type"
        echo "wait 0.033"
    done
    echo "screenshot $here/mission1.png"
} >"$work/m1.txt"

# 2 and 3: the pop-up targets and the catcher, 20 seconds into the minute.
{
    launch 2
    echo "wait 24"
    echo "screenshot $here/mission2.png"
} >"$work/m2.txt"
{
    launch 3
    echo "wait 20"
    echo "press Missions/Game3/Play/Catcher/Left"
    echo "wait 0.5"
    echo "release Missions/Game3/Play/Catcher/Left"
    echo "wait 2"
    echo "screenshot $here/mission3.png"
} >"$work/m3.txt"

# 4: pair matching, two covers open.
{
    launch 4
    echo "wait 4"
    echo "tap Missions/Game4/Play/Pairs/2"
    echo "wait 0.8"
    echo "tap Missions/Game4/Play/Pairs/9"
    echo "wait 0.6"
    echo "screenshot $here/mission4.png"
} >"$work/m4.txt"

# 5: the hidden-target grid after a few guesses (misses show how far a target is); the
# board takes one tap every 2 seconds.
{
    launch 5
    echo "wait 4"
    for cell in r0c1/0 r1c4/1 r2c7/2 r3c2/3 r4c5/4 r5c0/5 r2c3/2 r4c8/4; do
        echo "tap Missions/Game5/Play/Grid/$cell"
        echo "wait 2.05"
    done
    echo "screenshot $here/mission5.png"
} >"$work/m5.txt"

# 6: the tile puzzle after a few swipes.
{
    launch 6
    echo "wait 0.5"
    for _ in 1 2 3 4 5 6 7; do
        for direction in left down right down; do
            echo "swipe $direction"
            echo "wait 0.25"
        done
    done
    echo "wait 0.5"
    echo "screenshot $here/mission6.png"
} >"$work/m6.txt"

# 7: card order while the numbers are still to be memorized.
{
    launch 7
    echo "wait 3"
    echo "screenshot $here/mission7.png"
} >"$work/m7.txt"

# 8: three in a row, two moves each.
{
    launch 8
    echo "wait 1"
    echo "tap Missions/Game8/Play/Board/r1c1/1"
    echo "wait 2"
    echo "tap Missions/Game8/Play/Board/r0c0/0"
    echo "wait 2"
    echo "screenshot $here/mission8.png"
} >"$work/m8.txt"

# 9: the final mission, its first stage passed: the stage panel counts down to the next.
{
    launch 9
    echo "wait 4.1"
    repeat 409 "tap Missions/Game1/Play/Type"
    echo "wait 0.5"
    echo "screenshot $here/mission9.png"
} >"$work/m9.txt"

# The start panel of a mission, the pause panel, and an end report with its gains counted up.
{
    echo "tap Main/Missions"
    echo "tap MissionMenu/Mission2"
    echo "wait 1.5"
    echo "screenshot $here/start.png"
    echo "tap Missions/Game2/StartPanel/Box/Back"
    echo "tap MissionMenu/Mission1"
    echo "wait 1.1"
    echo "tap Missions/Game1/StartPanel/Box/Start"
    echo "wait 6"
    echo "tap Final/Pause"
    echo "screenshot $here/pause.png"
    echo "tap Final/PausePanel/Box/Close"
    repeat 409 "tap Missions/Game1/Play/Type"
    echo "wait 2"
    echo "screenshot $here/report.png"
} >"$work/mpanels.txt"

# Every scene in both languages: the Russian pictures carry "_ru".
for n in 1 2 3 4 5 6 7 8 9 panels; do
    play en "$(fresh en)" "$work/m$n.txt"
    sed 's#\.png$#_ru.png#' "$work/m$n.txt" >"$work/m${n}_ru.txt"
    play ru "$(fresh ru)" "$work/m${n}_ru.txt"
done

# The same game on a phone held sideways (844 x 390 points: a canvas 1558 wide), with the
# edge controls at the edges: the main screen, the mission list, a start panel and a mission.
{
    for _ in 1 2 3 4 5 6; do
        echo "tap Main/Terminal"
        echo "wait 0.17"
    done
    echo "screenshot $here/phone_main.png"
    echo "tap Main/HUD/Settings"
    echo "screenshot $here/phone_settings.png"
    echo "tap Settings/SettingsPanel/Box/Close"
    echo "tap Main/Missions"
    echo "screenshot $here/phone_missions.png"
    echo "tap MissionMenu/Mission1"
    echo "wait 1.1"
    echo "screenshot $here/phone_start.png"
    echo "tap Missions/Game1/StartPanel/Box/Start"
    echo "wait 4.1"
    for _ in $(seq 40); do
        repeat 4 "tap Missions/Game1/Play/Type"
        echo "wait 0.05"
    done
    echo "screenshot $here/phone_mission1.png"
} >"$work/phone.txt"
sed 's#\.png$#_ru.png#' "$work/phone.txt" >"$work/phone_ru.txt"
play en "$(fresh en)" "$work/phone.txt" --screen 844x390
play ru "$(fresh ru)" "$work/phone_ru.txt" --screen 844x390

echo "screenshots written to $here"
