#!/usr/bin/env bash
# A real X window that the player grows and shrinks, once with SDL's default renderer
# (OpenGL; under Xvfb that is Mesa's software rasteriser, which copies changed rectangles
# of its back buffer to the window) and once with the software renderer. Each size must be
# drawn, no X error may reach the log, and the game must end as a player ends it (a
# termination signal: pause, write, quit with status 0), its saves written.
# The unit tests that need an X server run under the same one first.
#   window_resize_test.sh PROGRAM ASSETS_DIR TESTS_PROGRAM
# Exits 77 (skipped) when Xvfb or xdotool is missing; scripts/setup installs both.
set -uo pipefail
program="$1"
assets="$2"
tests="$3"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "window resize test skipped: $tool is not installed (scripts/setup installs xvfb and xdotool)"
    exit 77
  fi
done

top="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$top"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($mode): $*"
  echo "--- the log:"
  cat "$top/$mode.log"
  exit 1
}

# Waits until the log holds a line, failing at once if the game has ended. The deadline
# only keeps a broken run from hanging the suite.
wait_for_line() {
  local line="$1"
  for _ in $(seq 1 600); do
    grep -qxF "$line" "$top/$mode.log" && return 0
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended while waiting for \"$line\""
    sleep 0.1
  done
  fail "no \"$line\" in the log after a minute"
}

# A display of its own, whichever number is free.
exec 3> "$top/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp > "$top/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$top/display" ] && break
  sleep 0.1
done
[ -s "$top/display" ] || { echo "FAIL: Xvfb did not start"; cat "$top/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$top/display")"

# Under the leak checker, the GL driver and D-Bus keep small allocations to the end, and the
# driver is unloaded before the check, so no suppression can name it: leaks are the other
# tests' to find, this one looks for X errors.
no_leak_check="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

mode="unit"
if ! env SDL_VIDEODRIVER=x11 "$no_leak_check" "$tests" --gtest_filter='WindowSystemErrors.*' > "$top/$mode.log" 2>&1 ||
   grep -q "SKIPPED" "$top/$mode.log"; then
  fail "the X error watch's tests did not pass under Xvfb"
fi

# Grown past where the window started, shrunk under it, grown again in both directions.
sizes=(800x700 1400x780 1000x600 1600x900 960x720 1400x780)

for mode in default software; do
  # The test environment may choose a video driver and renderer: this test chooses its own.
  env_args=(-u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
            "$no_leak_check")
  if [ "$mode" = software ]; then env_args+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0); fi
  data="$top/data-$mode"
  mkdir -p "$data"
  env "${env_args[@]}" "$program" --data-dir "$data" --assets-dir "$assets" --seed 1 > "$top/$mode.log" 2>&1 &
  game_pid=$!
  wait_for_line "drawing at 1280x720"

  window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --name '^Vzlom$' 2> /dev/null | head -n1)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window named Vzlom"

  for size in "${sizes[@]}"; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    wait_for_line "drawing at $size"
  done
  # One more frame drawn at the last size brings any error of the previous one in.
  xdotool windowsize "$window" 1280 720
  wait_for_line "drawing at 1280x720"

  kill -TERM "$game_pid"
  wait "$game_pid"
  status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  if grep -q "X Error\|window system error" "$top/$mode.log"; then fail "an X error reached the game"; fi
  grep -q "^paused: quitting" "$top/$mode.log" || fail "the game did not quit through the pause"
  [ -s "$data/Saves.json" ] || fail "no player record was written"
  echo "$mode renderer ($(grep -m1 "^renderer: " "$top/$mode.log")): drew ${sizes[*]} and quit cleanly"
done
