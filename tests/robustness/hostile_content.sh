#!/usr/bin/env bash
# Content and settings a player's install may hold after a bad copy or a hostile edit: each case must end
# in one line on stderr and exit 2, or play on, never a crash, a hang or a memory blow-up.
# Usage: hostile_content.sh BUSGAME CONTENT_DIR SCRATCH
set -uo pipefail

busgame=${1:?busgame binary}
content=${2:?content folder}
root=${3:?scratch folder}
rm -rf "$root"
mkdir -p "$root"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A data folder in which the player has already consented, so that a run goes past the splash.
"$busgame" --headless --autoplay --max-seconds 3 --data-dir "$root/consented" >/dev/null 2>&1

# A fresh copy of the content and of that data folder.
fresh() {
    rm -rf "$root/c" "$root/d"
    cp -r "$content" "$root/c"
    cp -r "$root/consented" "$root/d"
}

# The memory limit: the address sanitizer reserves terabytes of shadow address space up front, so a
# sanitized binary gets the sanitizer's own resident-memory ceiling instead of an address-space limit.
# The test's registration says which it is (BUS_SANITIZED); run by hand, the binary's libraries tell.
sanitized=${BUS_SANITIZED:-}
if [[ -z $sanitized ]]; then
    sanitized=0
    if ldd "$busgame" 2>/dev/null | grep -q libasan; then sanitized=1; fi
fi
if [[ $sanitized == 1 ]]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=4000"
    memory_limit=unlimited
else
    memory_limit=4000000
fi

# run NAME WANT_EXIT STDERR_TEXT ARGS...: a headless run on the copy, with a memory and time limit.
check() {
    local name=$1 want=$2 text=$3
    shift 3
    (ulimit -v "$memory_limit"; timeout 60 "$busgame" --headless --scenes "$root/c/scenes.txt" --data-dir "$root/d" "$@") \
        >"$root/out" 2>"$root/err"
    local status=$?
    local lines
    lines=$(grep -c . "$root/err")
    if [[ $status -ne $want ]]; then
        fail "$name: exit $status, not $want: $(head -c 300 "$root/err")"
    elif [[ $want -eq 2 && $lines -ne 1 ]]; then
        fail "$name: $lines lines on stderr: $(head -c 600 "$root/err")"
    elif [[ -n $text ]] && ! grep -qF -- "$text" "$root/err"; then
        fail "$name: stderr does not say \"$text\": $(head -c 300 "$root/err")"
    elif grep -qP '[\x00-\x08\x0b-\x1f\x7f]' "$root/err"; then
        fail "$name: control characters reached the terminal"
    else
        echo "ok: $name"
    fi
}

fresh
head -c 1500 "$content/scenes/01_loading.json" >"$root/c/scenes/01_loading.json"
check "a later scene cut short" 2 "01_loading.json" --max-seconds 30

fresh
rm "$root/c/scenes/01_loading.json"
mkfifo "$root/c/scenes/01_loading.json"
check "a later scene that is a pipe" 2 "not a regular file" --max-seconds 30

fresh
ln -sf /dev/zero "$root/c/scenes/01_loading.json"
check "a later scene linked to /dev/zero" 2 "not a regular file" --max-seconds 30

fresh
printf '%s\n' "scenes/00_splash.json" "$(printf 'scenes/\033[2Jnowhere.json')" >"$root/c/scenes.txt"
check "a scene list with an escape sequence" 2 "nowhere.json" --max-seconds 30

fresh
python3 - "$root/c/assets.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
name = next(iter(doc["clips"]))
doc["clips"][name]["length"] = 60000
open(sys.argv[1], "w").write(json.dumps(doc))
PY
check "a clip of 60,000 s" 2 "length must be seconds" --max-seconds 5

fresh
{ printf '{"sprites": {"deep": {"shape": '; head -c 100000 /dev/zero | tr '\0' '['; printf '}}}'; } >"$root/c/assets.json"
check "a 100,000-deep property in the catalogue" 2 "nests deeper" --max-seconds 5

fresh
echo '{"startup": {"latency": 1e999}}' >"$root/d/ad_network.json"
check "an ad latency of 1e999" 0 "ad network settings" --max-seconds 20

fresh
check "a frame time of 1e-20" 2 "frame-time" --max-seconds 5 --frame-time 1e-20


echo "hostile content: $failures failures"
[[ $failures -eq 0 ]]
