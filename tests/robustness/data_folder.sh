#!/usr/bin/env bash
# Two copies of busgame on one data folder, and --dump-prefs beside a running game and on stores it
# cannot read: the second copy stops with one line, the dump reads without changing a byte.
# Usage: data_folder.sh BUSGAME DATA_DIR
set -uo pipefail

busgame=${1:?busgame binary}
root=${2:?scratch folder}
rm -rf "$root"
mkdir -p "$root"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Every file's bytes and every name in the folder, to compare before and after.
fingerprint() { (cd "$1" && find . -print0 | sort -z | xargs -0 -I{} sh -c 'echo "{}"; [ -f "{}" ] && cksum < "{}"'); }

# Runs busgame with the given arguments; sets status, out and err.
run() {
    out=$("$busgame" "$@" 2>"$root/err")
    status=$?
    err=$(cat "$root/err")
}

data=$root/shared
"$busgame" --headless --autoplay --data-dir "$data" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
    [[ -n $("$busgame" --dump-prefs --data-dir "$data" 2>/dev/null | grep '^Level') ]] && break
    sleep 0.1
done

run --headless --data-dir "$data" --max-seconds 1
[[ $status -eq 2 ]] || fail "a second copy exited $status, not 2"
[[ $(grep -c . <<<"$err") -eq 1 && $err == *"$data"*"in use"* ]] || fail "a second copy said: $err"

run --dump-prefs --data-dir "$data"
[[ $status -eq 0 && $out == *"Level	int	"* ]] || fail "a dump beside the game exited $status: $out $err"
kill -KILL "$first"
wait "$first" 2>/dev/null

# Stores a dump must leave exactly as they are: after a crash (log and index beside the file), intact,
# damaged, and not a file at all.
case_dump() {
    local name=$1 want=$2
    before=$(fingerprint "$data")
    run --dump-prefs --data-dir "$data"
    [[ $(fingerprint "$data") == "$before" ]] || fail "$name: the dump changed the folder"
    if [[ $want == ok ]]; then
        [[ $status -eq 0 && -n $out ]] || fail "$name: exit $status, $(wc -l <<<"$out") lines: $err"
    else
        [[ $status -ne 0 && -n $err ]] || fail "$name: exit $status for a store it cannot read"
    fi
}
case_dump "after a kill" ok
"$busgame" --headless --data-dir "$data" --max-seconds 1 >/dev/null 2>&1
case_dump "closed cleanly" ok
head -c 3000 /dev/urandom >"$data/preferences.sqlite"
rm -f "$data/preferences.sqlite-wal" "$data/preferences.sqlite-shm"
case_dump "garbage" unreadable
rm -f "$data/preferences.sqlite"
mkdir "$data/preferences.sqlite"
case_dump "a folder" unreadable

echo "data folder: $failures failures"
[[ $failures -eq 0 ]]
