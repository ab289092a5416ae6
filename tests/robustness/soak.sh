#!/usr/bin/env bash
# Plays levels with the monkey beside the autopilot (random taps, pedals, ad answers, pauses) and
# fails on a crash, a sanitizer report, live objects growing between levels or a coin wallet moving
# against the game's rules. 12 levels (the career and two levels again); 200 with BUS_LONG=1.
# Usage: soak.sh BUSGAME DATA_DIR
set -uo pipefail

busgame=${1:?busgame binary}
data=${2:?data folder}
levels=12
[[ ${BUS_LONG:-0} == 1 ]] && levels=200
# A fixed seed by default, so that a test run is the same every time; BUS_SOAK_SEED tries others.
seed=${BUS_SOAK_SEED:-1}
echo "soak: $levels levels, seed $seed (BUS_SOAK_SEED=$seed repeats the run)"

rm -rf "$data"
mkdir -p "$data"
log=$data/soak.log
errors=$data/soak.err
started=$SECONDS
"$busgame" --headless --autoplay --monkey --levels "$levels" --seed "$seed" --data-dir "$data/store" \
    >"$log" 2>"$errors"
status=$?
echo "soak: busgame ended with status $status after $(( SECONDS - started )) s"
grep '^soak' "$log"

failed=0
if [[ $status -ne 0 ]]; then
    tail -5 "$log" >&2
    failed=1
fi
# A sanitizer that was told to carry on still reports; any report fails the soak.
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$errors"; then
    echo "soak: sanitizer report:" >&2
    grep -m 20 -E 'ERROR: |runtime error:|^    #' "$errors" >&2
    failed=1
fi
exit $failed
