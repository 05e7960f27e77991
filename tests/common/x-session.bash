# Shared by the script tests that drive the real program on an X server
# (sourced, not run): an X server of our own, an optional window manager, the
# program, the pictures to compare with, and waiting for what should happen.
#
#   source "$(dirname "$0")/../common/x-session.bash"
#   start_session WORK [MANAGER] [WIDTHxHEIGHT] [DEPTH]  # MANAGER: openbox, icewm, fvwm or fluxbox
#   start_program PROGRAM [VAR=VALUE ...]     # waits for the window; sets window, x, y, w, h
#   stop_program                              # ends it and waits until its window is gone
#   wait_for 5 'condition command'            # polls until true, at most 5 seconds
#
# Every step waits for the event it needs, with a deadline, rather than for a
# fixed time. To show that something did not happen, a script makes
# something else happen after it and waits for that (see `stays`).
#
# Everything started here is killed on exit. Pictures: $work/ref/*.png are the
# skin's bitmaps; key-coloured pixels are the holes of the window.
set -euo pipefail

readonly KEY='#DD3086'
session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly session_dir

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

started_pids=()
# What ignores the request to end (fluxbox can hang in its own shutdown once its
# server is gone) is killed after a few seconds, so no test leaves a process.
cleanup() {
  local pid i
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
    pid=${started_pids[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    for ((i = 0; i < 50; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# Polls the shell command $2 every 50 ms for at most $1 seconds (of the clock:
# a slow command, such as a comparison of two large screenshots, is polled fewer
# times).
wait_for() {
  local seconds=$1 command=$2 deadline=$((SECONDS + $1 + 1))
  while ((SECONDS < deadline)); do
    if eval "$command"; then return 0; fi
    sleep 0.05
  done
  eval "$command"
}

# start_session WORK [MANAGER|""] [SCREEN] [DEPTH]: Xvfb on a display it picks
# itself, its screen DEPTH bits deep (24 unless given; 8, 15, 16 and 30 are the
# others people have), and the window manager named, if any (start_manager).
start_session() {
  work=$1
  manager=${2:-}
  local screen=${3:-1024x768}
  depth=${4:-24}
  mkdir -p "$work"
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x$depth" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  started_pids+=($!)
  wait_for 10 '[[ -s $work/display ]]' || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
  wait_for 10 'xwininfo -root >/dev/null 2>&1' || fail "Xvfb did not answer on $DISPLAY"
  [[ -n $manager ]] && start_manager "$manager"
  make_references
}

# start_manager openbox|icewm|fvwm|fluxbox: the window manager, with its settings
# in a home folder of its own, and waits until it has announced itself
# (_NET_SUPPORTING_WM_CHECK). fvwm is told to heed the Motif hints, so that the
# borderless window stays borderless, and to move every window opaquely: its
# outline move of a large window grabs the server, and nothing could watch the
# window follow the pointer.
start_manager() {
  local name=$1 home=$work/$1-home
  mkdir -p "$home"
  case $name in
    openbox) HOME=$home openbox --sm-disable >"$work/$name.log" 2>&1 & ;;
    icewm) HOME=$home icewm >"$work/$name.log" 2>&1 & ;;
    fvwm)
      printf 'Style * MwmDecor, MwmFunctions\nOpaqueMoveSize unlimited\n' >"$home/fvwm.cfg"
      HOME=$home fvwm -f "$home/fvwm.cfg" >"$work/$name.log" 2>&1 & ;;
    fluxbox) HOME=$home fluxbox >"$work/$name.log" 2>&1 & ;;
    *) fail "no window manager $name";;
  esac
  started_pids+=($!)
  wait_for 10 "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
    fail "$name did not start"
}

# The skin's pictures as PNG, and for each a mask: white where it is key-coloured.
# Under QT_SCALE_FACTOR=2 ($scale) they are the pictures made at twice the size,
# which the program draws there: screen pixels of the window compare one to one.
make_references() {
  local skin=$session_dir/../../assets name
  [[ ${scale:-1} == 2 ]] && skin+=/2x
  mkdir -p "$work/ref"
  for name in okno2 min_0 min_1 zam_0 zam_1; do
    convert "$skin/$name.bmp" -alpha off "PNG24:$work/ref/$name.png"
    convert "$work/ref/$name.png" -fill black +opaque "$KEY" -fill white -opaque "$KEY" \
      "PNG24:$work/ref/$name-holes.png"
  done
}

# start_program PROGRAM [VAR=VALUE ...]: runs it on X11 (QT_QPA_PLATFORM=xcb
# keeps the native program from handing over to Qt in a Wayland session around
# the tests) and waits until its window is mapped and painted.
start_program() {
  local program=$1
  shift
  # In a sanitizer build, leaks of system libraries are not ours to fix (the
  # list names Qt's, for the programs under test that run on it).
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$session_dir/../e2e/lsan-qt.supp"
  env "$@" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  window=""
  wait_for 20 'window=$(xdotool search --onlyvisible --class zimbalo 2>/dev/null | head -n1 || true);
               [[ -n $window ]] || ! kill -0 $program_pid 2>/dev/null' || fail "no window of class zimbalo appeared"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before mapping its window"
  read_geometry
  # Painted: the pixel in the middle of the display is the display's yellow
  # (#FFE23A; near it at depths of fewer bits), read through the window's own
  # visual and colormap, which at depth 8 are not the root's.
  # A scale test that set `quarters` finds window pixel (100, 200) at the scale's place.
  local px=$((100 * ${scale:-1})) py=$((200 * ${scale:-1}))
  [[ -n ${quarters:-} ]] && px=$(((100 * quarters + 2) / 4)) py=$(((200 * quarters + 2) / 4))
  wait_for 10 'is_display_yellow "$(window_pixel_at $px $py)"' ||
    fail "the window was not painted"
}

is_display_yellow() {
  local c=${1:-#000000}
  ((0x${c:1:2} >= 0xE0 && 0x${c:3:2} >= 0xC0 && 0x${c:5:2} <= 0x60))
}

# Ends the program started last and waits until its window is gone.
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  set +e; wait "$program_pid" 2>/dev/null; set -e
  wait_for 10 '! xwininfo -id "$window" >/dev/null 2>&1' || fail "the window of the program stopped stays"
}

read_geometry() {
  local geometry
  geometry=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  w=$(awk '/Width:/ {print $2}' <<<"$geometry")
  h=$(awk '/Height:/ {print $2}' <<<"$geometry")
}

# Where the window is; a server grabbed (as by a window manager's outline move)
# answers nothing, and nothing is the answer then.
position() { timeout 5 xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }

# The colour of one screen pixel as #RRGGBB; window_pixel_at: of a pixel of
# $window (or of the window $3), read through that window's visual and colormap.
pixel_at() { import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}'; }
window_pixel_at() {
  import -window "${3:-$window}" -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}'
}

# shot NAME LEFT TOP WIDTH HEIGHT: a piece of the screen, in client coordinates.
# Under QT_SCALE_FACTOR=$scale client coordinates are multiplied by it. With
# shots_of=window the piece is read from the window itself, through its own
# visual and colormap (at depth 8 the root's colormap would show other colours).
shot() {
  local s=${scale:-1}
  if [[ ${shots_of:-root} == window ]]; then
    import -window "$window" -crop "$(($4 * s))x$(($5 * s))+$(($2 * s))+$(($3 * s))" +repage -depth 8 "PNG24:$work/$1.png"
  else
    import -window root -crop "$(($4 * s))x$(($5 * s))+$((x + $2 * s))+$((y + $3 * s))" +repage "PNG24:$work/$1.png"
  fi
}

# How many pixels of two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same() { [[ $(differing "$1" "$2") == 0 ]]; }

# masked IMAGE HOLES OUT: IMAGE with its pixels at the holes turned white, so
# that only the window's own pixels are compared.
masked() { convert "$1" "$2" -compose lighten -composite "PNG24:$3"; }

# shows NAME LEFT TOP PICTURE: the screen at (LEFT, TOP) shows the skin picture
# PICTURE (min_0 ...) where it is not key-coloured.
shows() {
  local name=$1 left=$2 top=$3 picture=$4 size s=${scale:-1}
  size=$(identify -format '%wx%h' "$work/ref/$picture.png")
  shot "$name" "$left" "$top" $((${size%x*} / s)) $((${size#*x} / s))
  masked "$work/$name.png" "$work/ref/$picture-holes.png" "$work/$name-own.png"
  masked "$work/ref/$picture.png" "$work/ref/$picture-holes.png" "$work/$name-want.png"
  same "$work/$name-own.png" "$work/$name-want.png"
}

# The display's pixels, to tell whether the program took a key.
display_shot() { shot "$1" 88 192 241 57; }

# Clicks the keypad keys named: 0-5 7 + - = C < (backspace) ~ (sign); then
# rests the pointer on a gap between the keys.
keys() {
  local k at
  for k in "$@"; do
    case $k in
      0) at="162 453";; 1) at="111 401";; 4) at="111 350";; 2) at="162 401";; 3) at="213 401";; 5) at="162 350";;
      7) at="111 299";;
      +) at="281 453";; -) at="281 401";; =) at="332 427";; C) at="332 350";; "<") at="332 299";;
      "~") at="111 453";;
      *) fail "no key $k";;
    esac
    set -- $at
    xdotool mousemove $((x + $1 * ${scale:-1})) $((y + $2 * ${scale:-1})) click 1
  done
  xdotool mousemove $((x + 137 * ${scale:-1})) $((y + 300 * ${scale:-1}))
}

# Waits for the program to end and sets `exit_status` to its exit status (empty
# when it did not end in time). It must run in this shell, not in a $(...)
# subshell: only the shell that started the program can collect its status, and a
# subshell's wait reports nonsense once the program has been reaped here.
wait_exit() {
  exit_status=""
  if wait_for "$1" '! kill -0 $program_pid 2>/dev/null'; then
    set +e; wait "$program_pid"; exit_status=$?; set -e
  fi
}

# Between a drag's press and its first step: nothing on X, where the move
# begins only past the drag distance; a compositor that takes the move at the
# press waits here until it has (tap-and-drag-on-weston).
drag_pressed() { :; } # BUTTON

# drag BUTTON LEFT TOP DX DY MOVES: presses BUTTON at (LEFT, TOP) of the window,
# moves the pointer by (DX, DY) in four steps with the button down and releases,
# as a person drags. A move begins once the pointer has passed the drag distance
# (drag_distance, 4 screen pixels unless a test says otherwise, times $scale):
# with MOVES=1 each step past it waits until the window has moved by the
# pointer's whole distance from the press, and x and y are updated.
drag() {
  local button=$1 left=$2 top=$3 dx=$4 dy=$5 moves=$6 step by_x by_y
  local startx=$x starty=$y distance=$((${drag_distance:-4} * ${scale:-1}))
  xdotool mousemove $((x + left)) $((y + top)) mousedown "$button"
  drag_pressed "$button"
  for step in 1 2 3 4; do
    by_x=$((dx * step / 4)) by_y=$((dy * step / 4))
    xdotool mousemove $((startx + left + by_x)) $((starty + top + by_y))
    if ((moves)) && ((${by_x#-} > distance || ${by_y#-} > distance)); then
      want="$((startx + by_x)),$((starty + by_y))"
      wait_for 5 '[[ $(position) == "$want" ]]' || {
        xdotool mouseup "$button"
        fail "drag with button $button from ($left, $top): window at $(position) after step $step, expected $want"
      }
    fi
  done
  xdotool mouseup "$button"
  manager_let_go
  if ((moves)); then
    x=$((startx + dx)) y=$((starty + dy))
  fi
}

# After a release that may have ended a window manager's move: waits until the
# manager has read it and let go of the pointer (a loaded manager can take a
# while), so that the clicks that follow reach the program and not the
# manager's move. The test's CMake gives the checker (ZIMBALO_POINTER_FREE).
manager_let_go() {
  [[ -n ${manager:-} ]] || return 0
  [[ -x ${ZIMBALO_POINTER_FREE:-} ]] ||
    fail "the pointer checker x11-pointer-free is not there (ZIMBALO_POINTER_FREE='${ZIMBALO_POINTER_FREE:-}'): build the tests first"
  wait_for 10 '"$ZIMBALO_POINTER_FREE"' || fail "the pointer is still held after the release"
}

# press_frozen BUTTON LEFT TOP: presses BUTTON at (LEFT, TOP) of the window
# while another client holds the press, as a window manager's click-to-focus
# holds it on a busy desktop: whatever input follows waits in the server until
# let_press_go, and the server then reports it all at once, each event where
# the pointer was last. The test's CMake gives the holder (ZIMBALO_FREEZE_PRESS).
press_frozen() {
  local line
  [[ -x ${ZIMBALO_FREEZE_PRESS:-} ]] ||
    fail "the press holder x11-freeze-press is not there (ZIMBALO_FREEZE_PRESS='${ZIMBALO_FREEZE_PRESS:-}'): build the tests first"
  coproc freezer { exec "$ZIMBALO_FREEZE_PRESS" "$1"; }
  if ! read -r -t 10 line <&"${freezer[0]}" || [[ $line != ready ]]; then
    kill "$freezer_PID" 2>/dev/null || true
    fail "x11-freeze-press could not grab button $1"
  fi
  xdotool mousemove $((x + $2)) $((y + $3)) mousedown "$1"
  if ! read -r -t 10 line <&"${freezer[0]}" || [[ $line != frozen ]]; then
    kill "$freezer_PID" 2>/dev/null || true
    fail "x11-freeze-press did not hold the press"
  fi
}

let_press_go() {
  echo go >&"${freezer[1]}"
  wait "$freezer_PID" || fail "x11-freeze-press did not let the press go"
}

# stays WHAT: proves that WHAT, just done, neither moved the window nor entered
# anything. Once the display shows exactly "5" after a click on the 5 key,
# whatever came before has been handled; then the window must still be where it
# was. C puts the display back to "0". Needs $work/zero.png and $work/five.png,
# display shots of "0" and "5".
stays() {
  local what=$1 before=$x,$y
  keys 5
  wait_for 5 'display_shot now; same "$work/now.png" "$work/five.png"' || {
    cp "$work/now.png" "$work/not-five.png"
    fail "after $what the display does not show just the 5 clicked (it shows $work/not-five.png)"
  }
  keys C
  wait_for 5 'display_shot now; same "$work/now.png" "$work/zero.png"' || fail "C did not clear the display"
  [[ $(position) == "$before" ]] || fail "$what moved the window to $(position)"
}
