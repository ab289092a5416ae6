#!/usr/bin/env bash
# What a headless level frame does, apart from how fast this machine does it: instructions, first-level
# data-cache misses and misses of a 1 MiB cache (the size of one core's own second level on most current
# machines) per measured frame of bench_level_frame_bench, counted by valgrind's cache simulator for each
# traffic count. Work that grows linearly with the traffic shows as instructions and first-level misses
# that grow with it; the 1 MiB column shows the frame's data outgrowing a core's own cache, which makes
# the frame time grow faster than the work. The counts do not depend on the machine's load, as the
# wall-clock rows of scripts/bench do. A few minutes a count under valgrind; the counts run side by side.
#
#   bench/level_frame_memory.sh [BENCH] [FRAMES] [TRAFFIC...]
#
# BENCH defaults to the release build's bench_level_frame_bench, FRAMES to 100, TRAFFIC to 200 2000.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-"$repo/build/release/bench_level_frame_bench"}
frames=${2:-100}
shift $(($# > 2 ? 2 : $#))
counts=("$@")
((${#counts[@]})) || counts=(200 2000)
[[ -x "$bench" ]] || { echo "no bench at $bench (build bench_level_frame_bench, or pass its path)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing (Debian package valgrind)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for count in "${counts[@]}"; do
    # Only the measured frames are counted: the bench's measuredFrame wraps each of them. The bench plays
    # each count in a process of its own, which writes a file of its own (%p); the others count nothing.
    valgrind --tool=callgrind --cache-sim=yes --D1=32768,8,64 --LL=1048576,16,64 \
        --toggle-collect='*measuredFrame*' --callgrind-out-file="$work/$count.%p.out" \
        "$bench" "$frames" "$count" >"$work/$count.txt" 2>"$work/$count.err" &
done
wait

printf '%-8s %14s %14s %14s %12s %12s\n' traffic "instructions" "L1d misses" "1MiB misses" "L1d/vehicle" "1MiB/vehicle"
for count in "${counts[@]}"; do
    measured=$(sed -n 's/.* frames=\([0-9]*\) .*/\1/p' "$work/$count.txt")
    outputs=("$work/$count".*.out)
    [[ -n "$measured" && -s "${outputs[0]}" ]] || { echo "traffic $count: no frames measured" >&2; continue; }
    # events: Ir Dr Dw I1mr D1mr D1mw ILmr DLmr DLmw
    awk -v n="$measured" -v cars="$count" '/^summary:/ { ir += $2; l1 += $6 + $7; ll += $9 + $10 }
        END { printf "%-8d %14.0f %14.0f %14.0f %12.1f %12.1f\n", cars, ir / n, l1 / n, ll / n,
              l1 / n / cars, ll / n / cars }' "${outputs[@]}"
done
echo "(per measured frame, over $frames frames; simulated caches: 32 KiB L1d, 1 MiB last level)"
