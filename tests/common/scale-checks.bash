# The checks of the real program at one display scale, shared by the scale
# tests of each program (sourced after x-session.bash, with window, x, y, w, h
# set by the program's start):
#
#   quarters=6                     # the scale in quarters: 6 is 150 %
#   at_scale V                     # window pixel edge V on the screen
#   expect_place SCREEN_W SCREEN_H # size round-half-up(430 s) x (561 s), centred (place_slack)
#   click_window WX WY             # clicks the middle of window pixel (WX, WY)
#   expect_sum_shows_five          # 2 + 3 = shows what 5 shows, not what 0 shows
#   expect_no_key_colour           # no pink anywhere in the window's rectangle
#   expect_sharp                   # nearer the 2x art reduced than the 1x art enlarged
#   close_by_picture               # the close picture ends the program with 0
#
# Every comparison is in screen pixels of the window at the scale.

at_scale() { echo $((($1 * quarters + 2) / 4)); }

expect_place() {
  local want_w want_h want_x want_y
  want_w=$(at_scale 430) want_h=$(at_scale 561)
  want_x=$((($1 - want_w) / 2)) want_y=$((($2 - want_h) / 2))
  ((want_x < 0)) && want_x=0
  ((want_y < 0)) && want_y=0
  # place_slack: how far a toolkit that places windows in its own (logical)
  # pixels may miss the screen pixel (Qt at 150 %: 1065 logical is 1597.5).
  local slack=${place_slack:-0}
  [[ "$w,$h" == "$want_w,$want_h" ]] && ((x >= want_x - slack && x <= want_x + slack)) &&
    ((y >= want_y - slack && y <= want_y + slack)) ||
    fail "at $quarters quarters: window at $x,$y size ${w}x$h, expected $want_x,$want_y ${want_w}x$want_h"
  return 0
}

click_window() {
  local left right top bottom
  left=$(at_scale "$1") right=$(at_scale $(($1 + 1))) top=$(at_scale "$2") bottom=$(at_scale $(($2 + 1)))
  xdotool mousemove $((x + (left + right) / 2)) $((y + (top + bottom) / 2)) click 1
}

scaled_keys() {
  local k at
  for k in "$@"; do
    case $k in
      2) at="162 401";; 3) at="213 401";; 5) at="162 350";; +) at="281 453";; =) at="332 427";;
      C) at="332 350";; *) fail "no key $k";;
    esac
    click_window $at
  done
  # Rest the pointer outside the window: no key shows a frame.
  xdotool mousemove $((x + w + 5)) $((y + h + 5))
}

# The display's screen pixels (its yellow area, inside the window's edges).
scaled_display_shot() {
  local left top
  left=$(at_scale 88) top=$(at_scale 192)
  import -window root -crop "$(($(at_scale 329) - left))x$(($(at_scale 249) - top))+$((x + left))+$((y + top))" \
    +repage "PNG24:$work/$1.png"
}

# The display as it stands once two shots in a row agree (a window painted in
# bands is never caught half drawn).
settled_display_shot() {
  settled_name=$1
  wait_for 5 'scaled_display_shot "$settled_name"; scaled_display_shot settling;
              same "$work/$settled_name.png" "$work/settling.png"' ||
    fail "at $quarters quarters: the display does not settle"
}

# Each step waits for a display it knows, so that no shot is taken before the
# program has taken the keys clicked: the display shows 0 when this begins (the
# program's start, and as every call leaves it), then 5 clicked alone, then 0
# again after C, then 2 + 3 = must show what 5 showed; C leaves 0.
expect_sum_shows_five() {
  settled_display_shot zero
  scaled_keys 5
  wait_for 5 'scaled_display_shot five; ! same "$work/zero.png" "$work/five.png"' ||
    fail "at $quarters quarters: the 5 key changed nothing"
  settled_display_shot five
  clear_display
  scaled_keys 2 + 3 =
  wait_for 5 'scaled_display_shot sum; same "$work/sum.png" "$work/five.png"' ||
    fail "at $quarters quarters: the display after 2 + 3 = differs from the display showing 5"
  clear_display
}

clear_display() {
  scaled_keys C
  wait_for 5 'scaled_display_shot now; same "$work/now.png" "$work/zero.png"' ||
    fail "at $quarters quarters: C did not bring the display back to 0"
}

expect_no_key_colour() {
  local pink
  import -window root -crop "${w}x$h+$x+$y" +repage "PNG24:$work/window.png"
  pink=$(convert "$work/window.png" -format %c histogram:info:- | grep -ci "$KEY" || true)
  [[ $pink == 0 ]] || fail "at $quarters quarters: key-coloured pixels show in the window"
}

# The keypad's screen pixels against the 2x art reduced to the scale (box
# filter) and the 1x art enlarged, both cut at the same window pixels, whose
# edges are multiples of 4 so that every quarter step puts them on whole screen
# pixels: clearly nearer the first (by a quarter at least; box filter and
# exact area average differ a little on every edge).
sharp_enough() {
  local skin=$session_dir/../../assets crop size
  size="$((268 * quarters / 4))x$((200 * quarters / 4))"
  crop="${size}+$(at_scale 88)+$(at_scale 276)"
  import -window root -crop "${w}x$h+$x+$y" +repage -crop "$crop" +repage "PNG24:$work/keypad.png"
  convert "$skin/2x/okno2.bmp" -alpha off -crop 536x400+176+552 +repage -filter box -resize "$size!" \
    "PNG24:$work/keypad-fine.png"
  convert "$skin/okno2.bmp" -alpha off -crop 268x200+88+276 +repage -resize "$size!" "PNG24:$work/keypad-coarse.png"
  fine=$(compare -metric MAE "$work/keypad.png" "$work/keypad-fine.png" null: 2>&1 | sed 's/ .*//' || true)
  coarse=$(compare -metric MAE "$work/keypad.png" "$work/keypad-coarse.png" null: 2>&1 | sed 's/ .*//' || true)
  awk -v f="$fine" -v c="$coarse" 'BEGIN { exit !(f * 4 < c * 3) }'
}

expect_sharp() {
  xdotool mousemove $((x + w + 5)) $((y + h + 5))
  # The frame of a key the pointer was over goes once the leave has come.
  wait_for 5 sharp_enough ||
    fail "at $quarters quarters: not clearly nearer the 2x art reduced ($fine) than the 1x art enlarged ($coarse)"
  note "at $quarters quarters: mean difference from the 2x art reduced $fine, from the 1x art enlarged $coarse"
}

close_by_picture() {
  click_window 366 125
  wait_exit 20
  [[ -n $exit_status ]] || fail "at $quarters quarters: the close picture did not end the program"
  [[ $exit_status == 0 ]] || fail "at $quarters quarters: exit code $exit_status after the close picture"
  program_pid=""
}
