#!/usr/bin/env bash
# numcard.exe under Wine on a screen of its own (Xvfb): the title must show
# (the prompt's gold letters on a many-coloured picture), and clicks through
# the main menu, the mode and the opponent screens must reach a battle (its
# red 決定 button and the green hit points). The game finds data/ beside the
# exe. Each screen's screenshot goes to SHOTS_DIR.
#   windows_screen_check.sh WINE NUMCARD_EXE SHOTS_DIR
# WINEPREFIX and the rest of Wine's environment come from the caller. Every
# wait has a limit; the game and the screen are ended at the end.
set -euo pipefail
wine=$1 exe=$2 shots=$3

game_pid="" xvfb_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A display number nobody uses now.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || { echo "screen: no free display number"; exit 1; }
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "screen: Xvfb did not start"; exit 1; }
export DISPLAY=:$display

# A first start: no settings kept from an earlier run (the window's size among them).
rm -rf "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/numcard"

"$wine" "$exe" >"$shots/numcard.log" 2>&1 &
game_pid=$!

# The window's caption is the game's name, るみべっく.
window=""
for _ in $(seq 240); do
  window=$(xdotool search --onlyvisible --name 'るみべっく' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.5
done
[ -n "$window" ] || { echo "screen: no numcard window within 120 s"; tail "$shots/numcard.log"; exit 1; }

# How many pixels of the window's picture, within GEOMETRY (WxH+X+Y), lie
# within FUZZ of COLOUR.
pixels_like() {  # pixels_like FILE GEOMETRY COLOUR [FUZZ]
  local area differ
  area=$(convert "$1" -crop "$2" +repage -format '%[fx:w*h]' info:)
  differ=$(convert "$1" -crop "$2" +repage png:- |
    compare -metric AE -fuzz "${4:-10%}" - -size "${2%%+*}" "xc:$3" null: 2>&1 || true)
  echo $((area - ${differ%%.*}))
}

# What each screen shows, checked on one screenshot. The menus are checked
# with the pointer off their buttons (a button under it is drawn lit).
blue_frame='rgb(74,134,200)' purple_frame='rgb(138,106,208)' label_red='rgb(200,20,20)'
is_title() {  # the blinking prompt in its gold letters, on a many-coloured picture
  [ "$(identify -format '%k' "$1")" -gt 2000 ] &&
    [ "$(pixels_like "$1" 800x600+0+0 'rgb(125,100,0)')" -gt 2000 ]
}
is_menu() {  # two blue buttons, the upper one's label reaching past x = 200 (デッキセット)
  [ "$(pixels_like "$1" 4x4+64+68 "$blue_frame")" -ge 8 ] &&
    [ "$(pixels_like "$1" 4x4+64+338 "$blue_frame")" -ge 8 ] &&
    [ "$(pixels_like "$1" 100x40+200+50 "$label_red" 15%)" -gt 200 ]
}
is_mode() {  # the same two buttons, the upper label short (vsCOM)
  [ "$(pixels_like "$1" 4x4+64+68 "$blue_frame")" -ge 8 ] &&
    [ "$(pixels_like "$1" 4x4+64+338 "$blue_frame")" -ge 8 ] &&
    [ "$(pixels_like "$1" 100x40+200+50 "$label_red" 15%)" -lt 20 ]
}
is_opponents() {  # six purple buttons
  [ "$(pixels_like "$1" 4x4+26+98 "$purple_frame")" -ge 8 ] &&
    [ "$(pixels_like "$1" 4x4+328+498 "$purple_frame")" -ge 8 ]
}
is_battle() {  # the red 決定 button and the opponent's green hit points at the top
  [ "$(pixels_like "$1" 150x60+625+320 'rgb(233,53,65)')" -gt 1000 ] &&
    [ "$(pixels_like "$1" 700x10+0+10 'rgb(95,208,99)')" -gt 1000 ]
}

# Screenshots until CHECK holds (kept as SHOTS_DIR/NAME.png) or LIMIT seconds pass.
wait_for() {  # wait_for NAME CHECK LIMIT
  local name=$1 check=$2 end=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$end" ]; do
    import -window "$window" "$shots/$name-try.png" 2>/dev/null || true
    if [ -s "$shots/$name-try.png" ] && "$check" "$shots/$name-try.png"; then
      mv "$shots/$name-try.png" "$shots/$name.png"
      echo "screen: $name after $(($3 - end + SECONDS)) s"
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || { echo "screen: the game ended before the $name"; return 1; }
    sleep 0.5
  done
  mv "$shots/$name-try.png" "$shots/$name-not-seen.png" 2>/dev/null || true
  echo "screen: no $name within $3 s (the last screenshot: $shots/$name-not-seen.png)"
  return 1
}
click() {  # click X Y: a left click, then the pointer off every button
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
  xdotool mousemove --window "$window" 790 590
}

# Wine draws slowly on a busy machine: the limits are generous.
wait_for title is_title 60
click 400 300 # any click closes the title
wait_for menu is_menu 180
click 210 340 # ゲームスタート
wait_for mode is_mode 60
click 190 70 # vsCOM
wait_for opponents is_opponents 60
click 400 500 # 器用, the sixth computer opponent
wait_for battle is_battle 180
