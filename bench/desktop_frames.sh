#!/usr/bin/env bash
# Frame rate and 99th-percentile frame time of the windowed game drawing a scene at 1280x720 under a
# virtual display, beside the same run with drawing switched off. Frames are fixed steps of game time
# run back to back, so the figures are what the machine can draw, not a display's pace.
#
#   bench/desktop_frames.sh [BUSGAME] [SECONDS]
#
# BUSGAME defaults to the release build; SECONDS (of game time per run) to 10. Scenes: the level of
# the content, and the desktop tests' street.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$repo/build/release/src/app/busgame"}
seconds=${2:-10}
[[ -x "$game" ]] || { echo "no busgame at $game (build it, or pass its path)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The level alone as scene 0, with the content's assets and templates beside its list.
mkdir "$work/level"
ln -s "$repo/content/assets.json" "$work/level/assets.json"
ln -s "$repo/content/templates" "$work/level/templates"
ln -s "$repo/content/scenes" "$work/level/scenes"
echo "scenes/07_level.json" >"$work/level/scenes.txt"

run() {  # scene list, then extra flags; prints busgame's summary line
    local list=$1
    shift
    rm -rf "$work/data"
    xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_AUDIODRIVER=dummy \
        "$game" --scenes "$list" --data-dir "$work/data" --size 1280x720 --fixed-frames \
        --max-seconds "$seconds" "$@" 2>/dev/null | grep '^ran '
}

figures() {  # summary line -> "fps p99"
    sed -E 's/.*99th percentile ([0-9.]+) ms, ([0-9.]+) fps.*/\2 \1/'
}

printf '%-8s %-9s %10s %14s\n' scene drawing fps "p99 frame ms"
for scene in level street; do
    case $scene in
        level) list="$work/level/scenes.txt" ;;
        street) list="$repo/tests/desktop/scenes/scenes.txt" ;;
    esac
    for mode in on off; do
        flags=()
        [[ $mode == off ]] && flags=(--no-draw)
        read -r fps p99 < <(run "$list" "${flags[@]}" | figures)
        printf '%-8s %-9s %10s %14s\n' "$scene" "$mode" "$fps" "$p99"
    done
done
