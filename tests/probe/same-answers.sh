#!/usr/bin/env bash
# Same answers: the native probe and another build of it (for another processor
# or system, run under its emulator) answer one large generated script of
# commands, and the two answers must be identical, byte for byte. The number code
# is integer arithmetic throughout, so any difference is a portability fault.
#
# Usage: same-answers.sh NAME WORK_DIR NATIVE_PROBE GENERATOR COUNT COMMAND...
# COMMAND... runs the other probe (for example: qemu-aarch64 build/zimbalo-probe);
# its answers are kept in WORK_DIR/NAME.txt, the native ones in WORK_DIR/native.txt.
# ZIMBALO_EXTRA_COMMANDS names a file of more commands, appended to the script.
set -euo pipefail
name=$1
work=$2
native_probe=$3
generator=$4
count=$5
shift 5

mkdir -p "$work"
"$generator" "$count" >"$work/commands.txt"
if [[ -n ${ZIMBALO_EXTRA_COMMANDS:-} ]]; then
  cat "$ZIMBALO_EXTRA_COMMANDS" >>"$work/commands.txt"
fi
commands=$(wc -l <"$work/commands.txt")

"$native_probe" <"$work/commands.txt" >"$work/native.txt"
"$@" <"$work/commands.txt" >"$work/$name.txt"

for side in native "$name"; do
  lines=$(wc -l <"$work/$side.txt")
  if [[ $lines -ne $commands ]]; then
    echo "FAILED: the $side probe answered $lines lines to $commands commands"
    exit 1
  fi
done
if ! cmp -s "$work/native.txt" "$work/$name.txt"; then
  echo "FAILED: the answers differ (command, native answer, $name answer):"
  # Carriage returns and tabs shown as \r and \t: a line end may be all that differs.
  paste -d '\n' "$work/commands.txt" "$work/native.txt" "$work/$name.txt" |
    awk -v name="$name" '{ gsub(/\r/, "\\r"); gsub(/\t/, "\\t") }
      NR % 3 == 1 { c = $0 } NR % 3 == 2 { n = $0 }
      NR % 3 == 0 && n != $0 { print c; print "  native: " n; printf "  %-7s %s\n", name ":", $0; if (++shown == 20) exit }'
  exit 1
fi
echo "same answers, byte for byte, on $(uname -m) and $name for $commands commands"
