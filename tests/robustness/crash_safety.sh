#!/usr/bin/env bash
# Kills an autoplaying busgame with SIGKILL at random moments, each run going on from the same data
# folder, and checks after every kill that the store still opens and holds at least the progress the
# child said it had committed. 20 kills; 200 with BUS_LONG=1.
# Usage: crash_safety.sh BUSGAME DATA_DIR
set -uo pipefail

busgame=${1:?busgame binary}
data=${2:?data folder}
kills=20
[[ ${BUS_LONG:-0} == 1 ]] && kills=200
seed=${BUS_KILL_SEED:-$(date +%s%N)}
RANDOM=$(( seed % 32768 ))
echo "crash safety: $kills kills, seed $seed (BUS_KILL_SEED=$seed repeats the moments)"

rm -rf "$data"
mkdir -p "$data"
log=$data/child.log
committed=$data/committed.txt  # key<TAB>value, the newest the child reported for each key
: >"$committed"

# The progress keys of the child's "committed:" lines, one key<TAB>value per line.
reported() {
    grep '^committed:' "$1" | sed 's/^committed://' |
        grep -oE '(Level|TotalCoinsEarned|Medal [0-9]+|Time [0-9]+|UnlockedPlayer[0-9]+)=[^ ]+' |
        sed 's/=/\t/'
}

failures=0
for (( run = 1; run <= kills; run++ )); do
    "$busgame" --headless --autoplay --report-commits --data-dir "$data" >"$log" 2>&1 &
    child=$!
    # A real delay of 0.2 to 3 s: the kill must land wherever the child happens to be.
    ms=$(( 200 + RANDOM % 2801 ))
    delay=$(printf '%d.%03d' $(( ms / 1000 )) $(( ms % 1000 )))
    sleep "$delay"
    kill -KILL "$child" 2>/dev/null
    wait "$child" 2>/dev/null
    status=$?
    if [[ $status -ne 137 && $status -ne 0 ]]; then
        echo "run $run: busgame ended with status $status before the kill" >&2
        tail -5 "$log" >&2
        failures=$((failures + 1))
    fi

    # Newest value per key over every run so far.
    { cat "$committed"; reported "$log"; } | awk -F'\t' '{ v[$1] = $2 } END { for (k in v) print k "\t" v[k] }' \
        >"$committed.new" && mv "$committed.new" "$committed"

    dump=$data/dump.txt
    if ! "$busgame" --dump-prefs --data-dir "$data" >"$dump" 2>"$data/dump.err"; then
        echo "run $run (killed after $delay s): the store does not open" >&2
        cat "$data/dump.err" >&2
        failures=$((failures + 1))
        continue
    fi
    # The game moves a store it cannot open aside and starts afresh; that would lose the progress too.
    if [[ -s $data/dump.err ]] || compgen -G "$data/*.corrupt-*" >/dev/null; then
        echo "run $run (killed after $delay s): the store did not open cleanly" >&2
        cat "$data/dump.err" >&2
        ls "$data" >&2
        failures=$((failures + 1))
    fi
    if awk -F'\t' 'NF != 3 || ($2 != "int" && $2 != "float" && $2 != "text") { bad = 1 } END { exit bad }' "$dump"; then
        :
    else
        echo "run $run (killed after $delay s): the dump does not parse" >&2
        failures=$((failures + 1))
    fi
    lost=$(awk -F'\t' 'NR == FNR { stored[$1] = $3; next }
        !($1 in stored) || stored[$1] + 0 < $2 + 0 { print $1 " reported " $2 ", stored " ($1 in stored ? stored[$1] : "nothing") }' \
        "$dump" "$committed")
    if [[ -n $lost ]]; then
        echo "run $run (killed after $delay s): committed progress lost:" >&2
        echo "$lost" >&2
        failures=$((failures + 1))
    fi
    echo "run $run: killed after $delay s, $(wc -l <"$committed") progress keys held, level $(awk -F'\t' '$1 == "Level" { print $3 }' "$dump")"
done

if [[ $failures -ne 0 ]]; then
    echo "crash safety: $failures failures in $kills runs" >&2
    exit 1
fi
echo "crash safety: the store opened and kept its committed progress after all $kills kills"
