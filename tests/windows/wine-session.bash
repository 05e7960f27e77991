# The real Windows program under Wine on an X server of its own (sourced by the
# end-to-end scripts): the X session of the chrome tests (tests/common/x-session.bash:
# Xvfb, openbox, the skin's pictures, wait_for, pixel_at, shot, shows, same,
# wait_exit) with a Wine prefix of its own whose wineserver serves that display.
#
#   source wine-session.bash
#   start_wine_session WORK WINE_FOLDER [openbox] [WIDTHxHEIGHT]  # the prefix: a copy of WINE_FOLDER/template
#   start_exe PROGRAM.exe [VAR=VALUE ...]          # sets program_pid, window, x, y, w, h
#   read_box CAPTION                               # sets box_text, box_icon, box_buttons, box_ok, box_owner
#   press_keys '5nb+'                              # clicks keys written as the engine's key sequences
#
# A stand-in browser, $work/bin/xdg-open, is first on PATH for every program of
# the session: it writes each address it is given to $work/opened, one a line.
# Everything is stopped on exit, the wineserver first, and the prefix removed.
# Exits 77 (skipped) when Wine or an X tool is missing.

source "$(dirname "${BASH_SOURCE[0]}")/../common/x-session.bash"
source "$(dirname "${BASH_SOURCE[0]}")/wine.bash"

trap '[[ -n ${WINEPREFIX:-} ]] && wine_discard; cleanup' EXIT

# The reader of message boxes (BoxReader.cpp), built for Windows.
box_reader=""

# start_wine_session WORK WINE_FOLDER [openbox|""] [SCREEN]
start_wine_session() {
  local shared=$2
  local tool tools=(Xvfb xdotool xwininfo xprop xev import convert compare identify)
  if wine_missing >/dev/null; then
    echo "SKIPPED: Wine is not installed (Debian package wine64)"
    exit 77
  fi
  [[ ${3:-} == openbox ]] && tools+=(openbox)
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
  done
  start_session "$1" "${3:-}" "${4:-}"
  mkdir -p "$work/bin"
  rm -f "$work/opened"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  export PATH=$work/bin:$PATH
  wine_environment "$work/wine"
  wine_copy_prefix "$shared"
  # Its services come up on this display, and so does its desktop with this screen's size.
  wine_start
}

# start_exe PROGRAM [VAR=VALUE ...]: runs it under Wine and waits until its window
# titled "Zimbalo" is mapped and painted.
start_exe() {
  local program=$1
  shift
  env "$@" wine "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  window=""
  wait_for 30 'window=$(xdotool search --onlyvisible --name "^Zimbalo\$" 2>/dev/null | head -n1 || true);
               [[ -n $window ]] || ! kill -0 $program_pid 2>/dev/null' || fail "no window titled Zimbalo appeared"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before mapping its window"
  read_geometry
  # Painted: the middle of the display is the display's yellow (window pixel
  # (100, 200), at the scale's place where a scale test set `quarters`).
  local px=$((x + 100)) py=$((y + 200))
  [[ -n ${quarters:-} ]] && px=$((x + (100 * quarters + 2) / 4)) py=$((y + (200 * quarters + 2) / 4))
  wait_for 10 'pixel_at $px $py | grep -qi "ffe23a"' || fail "the window was not painted"
}

# read_box CAPTION: waits for the box and reads it through the window system.
read_box() {
  local answer
  answer=$(wine "$box_reader" "$1" 10 2>>"$work/box-reader.log") || fail "no box captioned \"$1\" came up"
  box_text=$(sed -n 's/^text=//p' <<<"$answer")
  box_icon=$(sed -n 's/^icon=//p' <<<"$answer")
  box_buttons=$(sed -n 's/^buttons=//p' <<<"$answer")
  box_ok=$(sed -n 's/^ok=//p' <<<"$answer")
  box_owner=$(sed -n 's/^owner=//p' <<<"$answer")
}

# The middle of each key in client coordinates, by the engine's key notation
# (src/engine/KeySequence.h): n is ±, b is ←, c is C.
key_at() {
  case $1 in
    7) echo 111 299;; 8) echo 162 299;; 9) echo 213 299;; /) echo 281 299;; b) echo 332 299;;
    4) echo 111 350;; 5) echo 162 350;; 6) echo 213 350;; '*') echo 281 350;; c) echo 332 350;;
    1) echo 111 401;; 2) echo 162 401;; 3) echo 213 401;; -) echo 281 401;; =) echo 332 427;;
    n) echo 111 453;; 0) echo 162 453;; .) echo 213 453;; +) echo 281 453;;
    *) fail "no key $1";;
  esac
}

# Clicks the keys, then rests the pointer on a gap between them, where no frame shows.
press_keys() {
  local keys=$1 i at
  for ((i = 0; i < ${#keys}; i++)); do
    [[ ${keys:i:1} == " " ]] && continue
    at=$(key_at "${keys:i:1}")
    xdotool mousemove $((x + ${at% *})) $((y + ${at#* })) click 1
  done
  xdotool mousemove $((x + 137)) $((y + 300))
}
