#!/usr/bin/env bash
# The browser tests: builds the web build (scripts/web --build-only), serves it on a free port of
# 127.0.0.1, and drives it in the system's headless Chromium through puppeteer-core (installed from the
# npm registry into build/web-test; it downloads no browser). Output under build/web-test/out.
set -uo pipefail
repo_root=$(cd "$(dirname "$0")/../.." && pwd)
out=$repo_root/build/web-test

if ! command -v chromium >/dev/null; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q chromium npm >/dev/null || { echo "cannot install chromium" >&2; exit 1; }
fi
command -v npm >/dev/null || { echo "npm is missing (Debian's npm package)" >&2; exit 1; }

"$repo_root/scripts/web" --build-only >"$out.build.log" 2>&1 || { tail -40 "$out.build.log" >&2; echo "web build failed" >&2; exit 1; }

mkdir -p "$out"
cp "$repo_root/tests/web/package.json" "$out/package.json"
if [[ ! -d $out/node_modules/puppeteer-core ]]; then
    (cd "$out" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error) || exit 1
fi

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
BUS_WEB_QUIET=1 python3 "$repo_root/scripts/lib/web_server.py" --port "$port" --root "$repo_root/build/web/src/web" >"$out/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do
    grep -q serving "$out/server.log" 2>/dev/null && break
    sleep 0.1
done
cd "$out" && node "$repo_root/tests/web/level_zero_by_touch.mjs" "http://127.0.0.1:$port/" "$out/out"
