# Shared by the chrome scripts (sourced, not run): an X server of our own, an
# optional window manager, the real program, and the pictures to compare with.
#
#   source session.bash
#   start_session WORK [openbox] [WIDTHxHEIGHT]
#   start_program PROGRAM [VAR=VALUE ...]     # sets window, x, y, w, h
#   wait_for 5 'condition command'            # polls until true or fails
#
# Everything started here is killed on exit. Pictures: $work/ref/*.png are the
# skin's bitmaps; key-coloured pixels are the holes of the window.
set -euo pipefail

readonly KEY='#DD3086'
chrome_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly chrome_dir

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

started_pids=()
cleanup() {
  local pid
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
    pid=${started_pids[i]}
    kill "$pid" 2>/dev/null || true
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

# start_session WORK [openbox|""] [SCREEN]: Xvfb on a display it picks itself.
start_session() {
  work=$1
  manager=${2:-}
  local screen=${3:-1024x768}
  mkdir -p "$work"
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  started_pids+=($!)
  wait_for 10 '[[ -s $work/display ]]' || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
  wait_for 10 'xwininfo -root >/dev/null 2>&1' || fail "Xvfb did not answer on $DISPLAY"
  if [[ $manager == openbox ]]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started_pids+=($!)
    wait_for 10 "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
      fail "openbox did not start"
  fi
  make_references
}

# The skin's pictures as PNG, and for each a mask: white where it is key-coloured.
# Under QT_SCALE_FACTOR=2 ($scale) they are the pictures made at twice the size,
# which the program draws there: screen pixels of the window compare one to one.
make_references() {
  local skin=$chrome_dir/../../assets name
  [[ ${scale:-1} == 2 ]] && skin+=/2x
  mkdir -p "$work/ref"
  for name in okno2 min_0 min_1 zam_0 zam_1; do
    convert "$skin/$name.bmp" -alpha off "PNG24:$work/ref/$name.png"
    convert "$work/ref/$name.png" -fill black +opaque "$KEY" -fill white -opaque "$KEY" \
      "PNG24:$work/ref/$name-holes.png"
  done
}

# start_program PROGRAM [VAR=VALUE ...]: runs it on the xcb platform and waits
# until its window is mapped and painted.
start_program() {
  local program=$1
  shift
  # In a sanitizer build, leaks of the system's Qt libraries are not ours to fix.
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$chrome_dir/../e2e/lsan-qt.supp"
  env "$@" QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  window=""
  wait_for 20 'window=$(xdotool search --onlyvisible --class zimbalo 2>/dev/null | head -n1 || true);
               [[ -n $window ]] || ! kill -0 $program_pid 2>/dev/null' || fail "no window of class zimbalo appeared"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before mapping its window"
  read_geometry
  # Painted: the pixel in the middle of the display is the display's yellow.
  wait_for 10 'pixel_at $((x + 100 * ${scale:-1})) $((y + 200 * ${scale:-1})) | grep -qi "ffe23a"' || fail "the window was not painted"
}

read_geometry() {
  local geometry
  geometry=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  w=$(awk '/Width:/ {print $2}' <<<"$geometry")
  h=$(awk '/Height:/ {print $2}' <<<"$geometry")
}

position() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }

# The colour of one screen pixel as #RRGGBB.
pixel_at() { import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}'; }

# shot NAME LEFT TOP WIDTH HEIGHT: a piece of the screen, in client coordinates.
# Under QT_SCALE_FACTOR=$scale client coordinates are multiplied by it.
shot() {
  local s=${scale:-1}
  import -window root -crop "$(($4 * s))x$(($5 * s))+$((x + $2 * s))+$((y + $3 * s))" +repage "PNG24:$work/$1.png"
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

# Clicks the keypad keys named: 0-9 + - = C < (backspace) ~ (sign); then rests
# the pointer on a gap between the keys.
keys() {
  local k at
  for k in "$@"; do
    case $k in
      0) at="162 453";; 1) at="111 401";; 4) at="111 350";; 2) at="162 401";; 3) at="213 401";; 5) at="162 350";;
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
