#!/usr/bin/env bash
# The browser tests. `--build` sets up what they need: the web build (scripts/web --build-only), the
# system's Chromium and puppeteer-core (installed with npm into build/web-test; it
# downloads no browser). With a test's name (level_zero_by_touch, mouse_and_keys) it serves the build
# on a free port of 127.0.0.1 and drives it in headless Chromium; output under build/web-test/<name>.
# Usage: tests/web/run_browser_tests.sh --build | NAME...
set -uo pipefail
repo_root=$(cd "$(dirname "$0")/../.." && pwd)
out=$repo_root/build/web-test
(($#)) || { sed -n 2,6p "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

setup() {
    local missing=()
    command -v chromium >/dev/null || missing+=(chromium)
    command -v npm >/dev/null || missing+=(npm)
    if ((${#missing[@]})); then
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}" >/dev/null ||
            { echo "cannot install ${missing[*]}" >&2; return 1; }
    fi
    mkdir -p "$out"
    "$repo_root/scripts/web" --build-only >"$out/build.log" 2>&1 ||
        { tail -40 "$out/build.log" >&2; echo "web build failed" >&2; return 1; }
    cp "$repo_root/tests/web/package.json" "$out/package.json"
    [[ -d $out/node_modules/puppeteer-core ]] && return 0
    (cd "$out" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
}

if [[ $1 == --build ]]; then
    setup
    exit
fi
[[ -f $repo_root/build/web/src/web/index.html && -d $out/node_modules/puppeteer-core ]] ||
    { echo "no web build to test: run $0 --build first" >&2; exit 1; }

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
log=$(mktemp)
BUS_WEB_QUIET=1 python3 "$repo_root/scripts/lib/web_server.py" --port "$port" --root "$repo_root/build/web/src/web" >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
    grep -q serving "$log" 2>/dev/null && break
    sleep 0.1
done
status=0
for name in "$@"; do
    [[ -f $repo_root/tests/web/$name.mjs ]] || { echo "no browser test named $name" >&2; exit 2; }
    # Node finds puppeteer-core in the folder it runs in; the tests import their helpers beside them.
    (cd "$out" && node "$repo_root/tests/web/$name.mjs" "http://127.0.0.1:$port/" "$out/$name") || status=1
done
exit "$status"
