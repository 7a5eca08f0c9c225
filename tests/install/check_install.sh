#!/usr/bin/env bash
# The install tree: program, assets, desktop entry and icon where a Linux desktop expects
# them, and the installed program finding its assets from a prefix it was not built for,
# also once the whole tree has moved. The source tree is out of its reach: a program
# outside the build tree never reads it, so a lone copy of the program must say that its
# assets are missing instead of playing from the sources.
#   check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
top="$(mktemp -d)"
prefix="$top/prefix"
data="$top/data"
mkdir -p "$prefix" "$data"
trap 'rm -rf "$top"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/vzlom share/applications/vzlom.desktop share/icons/hicolor/scalable/apps/vzlom.svg \
         share/vzlom/assets/Languages/en_US.json share/vzlom/assets/Languages/ru_RU.json \
         share/vzlom/assets/sprites/terminal.svg; do
  [ -e "$prefix/$f" ] || { echo "install: missing $f"; exit 1; }
done

cat > "$data/script.txt" <<'SCRIPT'
tap Tutorial/FirstPanel/Box/Close
screenshot SHOT
dump DUMP
SCRIPT
sed -i "s|SHOT|$data/shot.png|; s|DUMP|$data/dump.json|" "$data/script.txt"
export SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

# play PROGRAM WHAT: the script from another folder, so that nothing is found relative to
# the current one; the program must find every asset.
play() {
  rm -rf "$data/save" "$data/shot.png" "$data/dump.json"
  (cd / && "$1" --headless --data-dir "$data/save" --script "$data/script.txt" 2> "$data/log.txt") || {
    cat "$data/log.txt"; echo "install: $2 failed"; exit 1; }
  if grep -q "not found" "$data/log.txt"; then
    cat "$data/log.txt"; echo "install: $2 missed some of its assets"; exit 1
  fi
  [ -s "$data/shot.png" ] || { echo "install: $2 wrote no screenshot"; exit 1; }
}

play "$prefix/bin/vzlom" "the installed program"

mv "$prefix" "$top/moved"
play "$top/moved/bin/vzlom" "the installed program, moved"

mkdir "$top/lone"
cp "$top/moved/bin/vzlom" "$top/lone/vzlom"
rm -rf "$data/save"
if (cd / && "$top/lone/vzlom" --headless --data-dir "$data/save" --script "$data/script.txt" 2> "$data/log.txt"); then
  cat "$data/log.txt"; echo "install: a copy of the program without its assets played (from the source tree?)"; exit 1
fi
grep -q "no assets" "$data/log.txt" || {
  cat "$data/log.txt"; echo "install: a copy without its assets did not say so"; exit 1; }
echo "install: 3 passed, 0 failed"
