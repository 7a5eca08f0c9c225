#!/usr/bin/env bash
# The install tree: program, assets, desktop entry and icon where a Linux desktop expects
# them, and the installed program finding its assets from a prefix it was not built for.
#   check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
data="$(mktemp -d)"
trap 'rm -rf "$prefix" "$data"' EXIT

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
# From another folder, so that nothing is found relative to the source tree or the build.
(cd / && SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
   "$prefix/bin/vzlom" --headless --data-dir "$data/save" --script "$data/script.txt" 2> "$data/log.txt") || {
  cat "$data/log.txt"; echo "install: the installed program failed"; exit 1; }
if grep -q "not found" "$data/log.txt"; then
  cat "$data/log.txt"; echo "install: the installed program missed some of its assets"; exit 1
fi
[ -s "$data/shot.png" ] || { echo "install: no screenshot"; exit 1; }
echo "install: 1 passed, 0 failed"
