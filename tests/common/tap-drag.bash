# Taps and drags as people make them, as a table of named cases (sourced after
# x-session.bash, by tests/chrome/tap-and-drag-under-x and
# tests/windows/tap-and-drag-under-wine):
#   tap_body_0, _40, _120, tap_title_0, _40, _120: press and release on the blue
#     body or the title with that many milliseconds between, then four pointer
#     moves with no button: the window has not moved and takes clicks;
#   drag_body, drag_title, drag_body_right: a drag moves the window by exactly
#     the pointer's distance, and it stays there;
#   flick_body, flick_body_right: a press, a move past the drag distance and an
#     immediate release: the window ends where the pointer was released and
#     follows no further;
#   nudge_body: a press, a move of just the drag distance (as a finger rolls on
#     a touchpad's tap) and the release: a click, the window has not moved.
# and on an X server, as `tap_drag_frozen_cases` (press_frozen, x-session.bash):
#   tap_body_frozen, tap_title_frozen, tap_body_right_frozen: a tap with the
#     press held by another client until the release and a move after it have
#     come, as a window manager's click-to-focus holds it on a busy desktop;
#     the server then reports the release where the pointer went after it (and
#     so would a move with the button held: only taps tell anything here). The
#     window has not moved and takes clicks.
#
#   run_tap_drag_cases LABEL START STOP   # START starts the program, STOP ends it
#
# Every case runs even after one failed (the program then starts afresh); each
# is reported as "ok" or "FAIL" with LABEL and the case; `tap_drag_failures`
# holds the failures. The drag distance is $drag_distance (x-session.bash).

readonly BODY="208 250" TITLE="150 148"

# The display's "0" and "5" of the program running, for `stays`; each the same
# in two shots in a row, so that no half-drawn display is kept.
learn_display() {
  wait_for 5 'settled_display zero' || fail "the display does not settle"
  keys 5
  wait_for 5 'settled_display five && ! same "$work/zero.png" "$work/five.png"' || fail "the 5 key did nothing"
  keys C
  wait_for 5 'display_shot now; same "$work/now.png" "$work/zero.png"' || fail "C did not clear the display"
}

settled_display() {
  display_shot "$1-before"
  display_shot "$1"
  same "$work/$1-before.png" "$work/$1.png"
}

# Four pointer moves with no button, away from (LEFT, TOP) of the window.
wander() {
  local i
  for i in 1 2 3 4; do
    xdotool mousemove $((x + $1 + i * 45)) $((y + $2 + i * 26))
  done
}

# tap LEFT TOP GAP: press and release GAP milliseconds apart (the gap is what
# is under test, so it is the one fixed wait), then wander.
tap() {
  xdotool mousemove $((x + $1)) $((y + $2))
  if (($3 == 0)); then
    xdotool mousedown 1 mouseup 1
  else
    xdotool mousedown 1 sleep "0.$(printf '%03d' "$3")" mouseup 1
  fi
  wander "$1" "$2"
  stays "a tap with $3 ms between press and release, then four moves"
}

# flick BUTTON LEFT TOP DX DY: one command, so the release follows the move at once.
flick() {
  local want=$((x + $4)),$((y + $5))
  xdotool mousemove $((x + $2)) $((y + $3)) mousedown "$1" \
    mousemove $((x + $2 + $4)) $((y + $3 + $5)) mouseup "$1"
  manager_let_go
  wait_for 5 '[[ $(position) == "$want" ]]' ||
    fail "the window is at $(position), not at $want where the pointer was released"
  x=$((x + $4)) y=$((y + $5))
  wander "$2" "$3"
  stays "the release after the flick, then four moves"
}

# nudge LEFT TOP: press, move by the drag distance both ways, release.
nudge() {
  local by=$((${drag_distance:-4} * ${scale:-1}))
  xdotool mousemove $((x + $1)) $((y + $2)) mousedown 1 \
    mousemove $((x + $1 + by)) $((y + $2 + by)) mouseup 1
  manager_let_go
  stays "a press, a move of $by pixels and the release"
}

# tap_frozen BUTTON LEFT TOP: a press at (LEFT, TOP) held (press_frozen) while
# the button comes up and the pointer moves on; then it is let go.
tap_frozen() {
  press_frozen "$1" "$2" "$3"
  xdotool mouseup "$1"
  xdotool mousemove $((x + $2 + 45)) $((y + $3 + 26))
  let_press_go
  manager_let_go
  wander "$2" "$3"
  stays "a tap held until the release and a move after it, then four moves"
}

run_case() {
  case $1 in
    tap_body_frozen) tap_frozen 1 $BODY;;
    tap_title_frozen) tap_frozen 1 $TITLE;;
    tap_body_right_frozen) tap_frozen 3 $BODY;;
    tap_body_*) tap $BODY "${1##*_}";;
    tap_title_*) tap $TITLE "${1##*_}";;
    drag_body) drag 1 $BODY 37 -23 1; stays "the drag's release";;
    drag_title) drag 1 $TITLE -30 -14 1; stays "the drag's release";;
    drag_body_right) drag 3 $BODY 41 29 1; stays "the drag's release";;
    flick_body) flick 1 $BODY 30 20;;
    flick_body_right) flick 3 $BODY -30 -20;;
    nudge_body) nudge $BODY;;
    *) fail "no case $1";;
  esac
}

tap_drag_cases=(tap_body_0 tap_body_40 tap_body_120 tap_title_0 tap_title_40 tap_title_120
                drag_body drag_title drag_body_right flick_body flick_body_right nudge_body)
tap_drag_frozen_cases=(tap_body_frozen tap_title_frozen tap_body_right_frozen)
tap_drag_failures=()

run_tap_drag_cases() {
  local label=$1 start=$2 stop=$3 case_name why
  "$start"
  learn_display
  for case_name in "${tap_drag_cases[@]}"; do
    # A case that fails exits its subshell; the program goes on for the next.
    if (trap - EXIT; run_case "$case_name") 2>"$work/case.log"; then
      echo "ok   $label $case_name"
      read_geometry
      continue
    fi
    why=$(tail -n1 "$work/case.log")
    tap_drag_failures+=("$label $case_name: ${why#FAIL: }")
    echo "FAIL $label $case_name: ${why#FAIL: }" >&2
    # Whatever the manager still holds ends with a click; then a fresh start.
    xdotool mouseup 1 mouseup 3 click 1
    "$stop"
    "$start"
    learn_display
  done
  "$stop"
}
