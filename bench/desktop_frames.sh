#!/usr/bin/env bash
# Frame rate and 99th-percentile frame time of the windowed game under a virtual display: the level of
# the content drawn at 1280x720 and 1920x1080, the desktop tests' street drawn, the level with drawing
# switched off, and the floor (an empty scene: clear and swap only) in the same run. Each row is the
# median of RUNS runs, with the slowest and fastest run's frame rate beside it, and each drawn row is
# followed by where its frame time went, pass by pass (a run of its own with --pass-times, since timing
# the passes finishes the GL between them). Frames are fixed steps of game time run back to back, so
# the figures are what the machine can draw, not a display's pace.
#
#   bench/desktop_frames.sh [BUSGAME] [SECONDS] [RUNS]
#
# BUSGAME defaults to the release build; SECONDS (of game time per run) to 10; RUNS to 3.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$repo/build/release/src/app/busgame"}
seconds=${2:-10}
runs=${3:-3}
[[ -x "$game" ]] || { echo "no busgame at $game (build it, or pass its path)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The level alone as scene 0, with the content's assets and templates beside its list.
mkdir "$work/level" "$work/floor"
ln -s "$repo/content/assets.json" "$work/level/assets.json"
ln -s "$repo/content/templates" "$work/level/templates"
ln -s "$repo/content/scenes" "$work/level/scenes"
ln -s "$repo/content/models" "$work/level/models"
ln -s "$repo/content/textures" "$work/level/textures"
echo "scenes/07_level.json" >"$work/level/scenes.txt"
# Nothing in it: no camera, so the frame is the clear and the swap.
echo '{"objects": []}' >"$work/floor/empty.json"
echo "empty.json" >"$work/floor/scenes.txt"
ln -s "$repo/content/assets.json" "$work/floor/assets.json"

run() {  # scene list, size, then extra flags; prints busgame's output
    local list=$1 size=$2
    shift 2
    rm -rf "$work/data"
    xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_AUDIODRIVER=dummy \
        "$game" --scenes "$list" --data-dir "$work/data" --size "$size" --fixed-frames \
        --max-seconds "$seconds" "$@" 2>/dev/null
}

figures() {  # summary line -> "fps p99"
    grep '^ran ' | sed -E 's/.*99th percentile ([0-9.]+) ms, ([0-9.]+) fps.*/\2 \1/'
}

middle() {  # numbers, one a line -> "median min max" (the median of an even count: the lower middle)
    sort -n | awk '{ a[NR] = $1 } END { printf "%s %s %s\n", a[int((NR + 1) / 2)], a[1], a[NR] }'
}

printf '%-8s %-10s %-8s %10s %18s %14s\n' scene size drawing "fps" "fps min-max" "p99 frame ms"
row() {  # label, size, drawing, list, flags...
    local scene=$1 size=$2 mode=$3 list=$4
    shift 4
    : >"$work/figures"
    for ((i = 0; i < runs; i++)); do run "$list" "$size" "$@" | figures >>"$work/figures"; done
    read -r fps low high < <(awk '{ print $1 }' "$work/figures" | middle)
    read -r p99 _ < <(awk '{ print $2 }' "$work/figures" | middle)
    printf '%-8s %-10s %-8s %10s %18s %14s\n' "$scene" "$size" "$mode" "$fps" "$low-$high" "$p99"
    if [[ $mode == on ]]; then
        run "$list" "$size" --pass-times "$@" | sed -n 's/^passes, mean ms: /         passes, mean ms: /p'
    fi
}
row level 1280x720 on "$work/level/scenes.txt"
row level 1920x1080 on "$work/level/scenes.txt"
row street 1280x720 on "$repo/tests/desktop/scenes/scenes.txt"
row level 1280x720 off "$work/level/scenes.txt" --no-draw
row floor 1280x720 on "$work/floor/scenes.txt"
