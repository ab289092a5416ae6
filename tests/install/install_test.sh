#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed game from another folder, as a player's
# system would: it must find its content beside itself, play a level and run a script, and its desktop
# entry and metainfo must pass the freedesktop checks where the tools are installed.
#   install_test.sh BUILD_DIR WORK_DIR
set -uo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/data" "$work/data2"
prefix="$work/prefix"
failures=0
fail() { echo "install test: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
game="$prefix/bin/busgame"
for file in share/busgame/scenes.txt share/applications/busgame.desktop \
    share/icons/hicolor/scalable/apps/busgame.svg share/icons/hicolor/48x48/apps/busgame.png \
    share/icons/hicolor/256x256/apps/busgame.png share/metainfo/net.busgame.busgame.metainfo.xml; do
    [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done

cd "$work/elsewhere" || exit 1
version=$("$game" --version) || fail "--version failed"
[[ "$version" =~ ^busgame\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

"$game" --headless --autoplay --levels 1 --verbose --data-dir "$work/data" >"$work/autoplay.out" 2>"$work/autoplay.err" ||
    fail "installed autoplay failed: $(tail -3 "$work/autoplay.err")"
grep -q "content: $prefix/share/busgame (installed)" "$work/autoplay.err" ||
    fail "--verbose did not name the installed content: $(grep content "$work/autoplay.err")"
grep -q "^summary: 1 level completions, stored Level 1" "$work/autoplay.out" ||
    fail "autoplay summary: $(grep summary "$work/autoplay.out")"

cat >"$work/first_screen.script" <<'SCRIPT'
# The installed content's first scene, its consent accepted.
expect-scene 0
frames 2
expect-active Canvas/UserConsent/ConsentPanel true
press Canvas/UserConsent/ConsentPanel/Ok
expect-pref UserConsent int 1
SCRIPT
"$game" --headless --script "$work/first_screen.script" --data-dir "$work/data2" >"$work/script.out" 2>&1 ||
    fail "installed script run failed: $(tail -3 "$work/script.out")"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/busgame.desktop" || fail "desktop entry does not validate"
else
    echo "install test: desktop-file-validate not installed; desktop entry not checked"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/net.busgame.busgame.metainfo.xml" >"$work/appstream.out" 2>&1 ||
        { cat "$work/appstream.out"; fail "metainfo does not validate"; }
else
    echo "install test: appstreamcli not installed; metainfo not checked"
fi

[[ $failures -eq 0 ]] && echo "install test: installed game runs from $work/elsewhere"
exit $((failures > 0))
