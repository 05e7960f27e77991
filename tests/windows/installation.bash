# What Zimbalo's Windows packages make and leave (sourced by the installer
# tests): the identity the Windows files carry, read with icoutils' wrestool, and
# what an installation leaves in a Wine prefix. Needs fail (from
# tests/common/x-session.bash or the script) and, for the prefix, the Wine
# environment of wine.bash.
#
#   check_version_resources FILE DESCRIPTION ORIGINAL_NAME
#       the version block names the build's publisher (CompanyName), version
#       (FileVersion, ProductVersion and the numeric ones), the licence's
#       copyright, "Zimbalo", DESCRIPTION and ORIGINAL_NAME
#   check_icons FILE   the program icon at 16, 24, 32, 48 (the committed image,
#                      byte for byte) and 256 pixels (PNG)
#   uninstall_keys     the keys of every entry named Zimbalo in the list of
#                      installed programs, one a line
#   entry_value KEY NAME    one value of such an entry
#   check_entry KEY    the entry has the values of the lines NAME|VALUE read
#                      from standard input (read with one query)
#   installation_state everything an installation changes, as text, to compare
#                      before and after something that must change nothing
#   unchanged BEFORE WHAT   fails, naming WHAT, unless the installation_state now
#                      is BEFORE (both kept in $work on a failure)
#   running_in_prefix PATTERN  this prefix's Windows programs whose command line
#                      matches PATTERN (grep -E), as Linux process ids
#   msiexec_refuses MESSAGE ARGUMENT...  msiexec with these arguments fails and
#                      changes nothing, silently (/qn) and with its basic interface
#                      (/qb), where its box "Install Failed" begins with MESSAGE
#                      (needs read_box and wait_for of wine-session.bash)
#
# The caller sets version, publisher and source_dir (the expected version and
# publisher, and the source folder with the committed icon).

readonly uninstall_root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
program_files() { echo "$WINEPREFIX/drive_c/Program Files/Zimbalo"; }
start_menu_all() { echo "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"; }
start_menu_user() { echo "$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"; }

# The strings of a file's version block as Name=Value lines. In the resource
# they are UTF-16, each name followed by its value.
version_strings() {
  wrestool -x --raw -t 16 "$1" | strings -el |
    awk '/^040904[bB]0$/ {on = 1; next} /^VarFileInfo$/ {on = 0} on {if (name == "") name = $0; else {print name "=" $0; name = ""}}'
}

# FILEVERSION and PRODUCTVERSION of the fixed part (VS_FIXEDFILEINFO, after its
# signature 0xFEEF04BD) as a.b.c.d a.b.c.d.
fixed_versions() {
  local raw at
  raw=$(mktemp)
  wrestool -x --raw -t 16 "$1" >"$raw"
  at=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$raw" | head -n1 | cut -d: -f1)
  [[ -n $at ]] || { rm -f "$raw"; return 1; }
  od -An -tu2 -j $((at + 8)) -N 16 "$raw" | awk '{print $2 "." $1 "." $4 "." $3 " " $6 "." $5 "." $8 "." $7}'
  rm -f "$raw"
}

check_version_resources() {
  local file=$1 description=$2 original=$3 strings want
  strings=$(version_strings "$file")
  [[ -n $strings ]] || fail "$(basename "$file") has no version block"
  for want in "CompanyName=$publisher" "FileDescription=$description" "FileVersion=$version" \
              "LegalCopyright=Copyright (c) 2026 The Zimbalo developers, MIT licence" \
              "OriginalFilename=$original" "ProductName=Zimbalo" "ProductVersion=$version"; do
    grep -qxF "$want" <<<"$strings" || fail "$(basename "$file"): no $want in its version block: $(tr '\n' ';' <<<"$strings")"
  done
  [[ $(fixed_versions "$file") == "$version.0 $version.0" ]] ||
    fail "$(basename "$file"): numeric versions $(fixed_versions "$file"), not $version.0"
}

check_icons() {
  local file=$1 scratch sizes name found48="" png=""
  scratch=$(mktemp -d)
  wrestool -x -t 14 "$file" >"$scratch/group.ico" || fail "$(basename "$file") has no icon group"
  sizes=$(icotool -l "$scratch/group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | sort -n | tr '\n' ' ')
  [[ $sizes == "16x16 24x24 32x32 48x48 256x256 " ]] || fail "$(basename "$file")'s icon has the sizes $sizes"
  tail -c +23 "$source_dir/assets/icon/zimbalo.ico" >"$scratch/committed-48"
  for name in $(wrestool -l -t 3 "$file" | sed -n 's/.*--name=\([0-9]*\).*/\1/p'); do
    wrestool -x --raw -t 3 -n "$name" "$file" >"$scratch/image"
    cmp -s "$scratch/image" "$scratch/committed-48" && found48=yes
    [[ $(head -c 4 "$scratch/image" | od -An -tx1 | tr -d ' ') == 89504e47 ]] && png=yes
  done
  rm -rf "$scratch"
  [[ -n $found48 ]] || fail "$(basename "$file") does not carry the committed 48 x 48 image unchanged"
  [[ -n $png ]] || fail "$(basename "$file")'s 256 x 256 image is not a PNG"
}

uninstall_keys() {
  wine reg query "$uninstall_root" /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY_/ {key = $0; next} /^ +DisplayName +REG_SZ +/ {sub(/^ +DisplayName +REG_SZ +/, ""); if ($0 == "Zimbalo") print key}'
}

entry_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

check_entry() {
  local entry name want got
  entry=$(wine reg query "$1" 2>/dev/null | tr -d '\r')
  [[ -n $entry ]] || fail "no entry $1 in the list of programs"
  while IFS='|' read -r name want; do
    got=$(sed -n "s/^ *$name *REG_[A-Z_]* *//p" <<<"$entry")
    [[ $got == "$want" ]] || fail "the entry's $name is '$got', not '$want': $entry"
  done
}

# Blank lines carry no state (reg prints one between keys).
installation_state() {
  local key
  {
    find "$(program_files)" "$(start_menu_all)" "$(start_menu_user)" -iname '*zimbalo*' -type f \
      -exec md5sum {} + 2>/dev/null | sort
    while read -r key; do
      wine reg query "$key" </dev/null 2>/dev/null
    done < <(uninstall_keys)
    wine reg query 'HKLM\Software\Zimbalo' /s 2>/dev/null
  } | tr -d '\r' | sed '/^[[:space:]]*$/d'
  return 0
}

unchanged() {
  local after
  after=$(installation_state)
  [[ $after == "$1" ]] && return 0
  echo "$1" >"$work/state-before.txt"
  echo "$after" >"$work/state-after.txt"
  fail "$2 changed the installation: $(diff "$work/state-before.txt" "$work/state-after.txt")"
}

running_in_prefix() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    { tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null | grep -qiE "$1" && echo "$pid"
  done
  return 0
}

msiexec_refuses() {
  local message=$1 before status pid
  shift
  before=$(installation_state)
  set +e
  wine msiexec "$@" /qn
  status=$?
  set -e
  [[ $status != 0 ]] || fail "msiexec $* /qn did not fail"
  unchanged "$before" "msiexec $* /qn"
  wine msiexec "$@" /qb >"$work/msiexec.log" 2>&1 &
  pid=$!
  started_pids+=("$pid")
  read_box "Install Failed"
  [[ $box_text == "$message"* ]] || fail "msiexec $* says \"$box_text\""
  xdotool mousemove "${box_ok%,*}" "${box_ok#*,}" click 1
  wait_for 20 '! kill -0 $pid 2>/dev/null' || fail "msiexec $* /qb did not end after its box"
  unchanged "$before" "msiexec $* /qb"
  note "msiexec $* refused: exit status $status (Windows' code & 255), \"${box_text:0:60}...\""
}
