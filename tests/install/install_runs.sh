#!/usr/bin/env bash
# Installs the build into a fresh prefix, moves the prefix, and runs the
# installed game from another folder with no asset override: it must find
# its assets and its window module from its own place.
#   install_runs.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install_runs: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
root=$tmp/moved
for f in bin/stompball share/stompball/assets/scenes/build.json share/applications/stompball.desktop \
         share/icons/hicolor/128x128/apps/stompball.png; do
  [ -e "$root/$f" ] || fail "$f was not installed"
done

mkdir "$tmp/elsewhere" && cd "$tmp/elsewhere"
unset STOMPBALL_ASSETS
export XDG_DATA_HOME=$tmp/data
game=$root/bin/stompball

"$game" --version | grep -Eq '^stompball [0-9]+\.[0-9]+' || fail "--version printed no version"
"$game" check >/dev/null || fail "the installed assets do not check"
out=$("$game" --headless --scene clevel1 --frames 10)
echo "$out" | grep -q '"scene":"clevel1"' || fail "headless run: $out"
echo "$out" | grep -q '"frames":10' || fail "headless run: $out"
# A replay shipped with the assets, and the pictures drawn by the window module.
"$game" --headless --replay "$root/share/stompball/assets/replays/clevel1.replay" --frames 30 \
  --store :memory: --screenshot "$tmp/shots" --every 10 >/dev/null || fail "replay run with pictures failed"
ls "$tmp/shots"/*.png >/dev/null 2>&1 || fail "no picture was drawn"
[ -e "$tmp/data/stompball/progress.db" ] || fail "the save did not go to the data folder"
