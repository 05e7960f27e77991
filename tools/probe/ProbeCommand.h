#pragma once
// The probe's commands: the calculator core driven headlessly, one text line in,
// one text line out, so that scripts (and the ARM64 same-bits check) can compare
// its answers character for character.
//
//   keys SEQ           a fresh calculator (display "0", FormCreate run) presses
//                      SEQ, one character a key (see engine/KeySequence.h),
//                      spaces ignored. Answer: the display, then a TAB and the
//                      message of each failure in order, without closing period.
//   format HEX20       FormatNumber of the extended value with these bits
//   fixed2 HEX20       FormatTwoDecimals likewise
//   parse TEXT         ParseNumber of everything after the one space following
//                      the word, blanks kept; "parse" alone parses the empty text.
//                      Answer: HEX20 of the value.
//   store HEX20        the store to double: HEX16 of the double's bits
//   add|sub|mul|div HEX20 HEX20
//                      one extended operation as the calculator computes it
//   help               the list of commands
//
// A failure of the operation answers "error: " and its message. So does an
// unknown or malformed command, with a reason; nothing ends the probe.
// The answer never holds a line break unless the command line itself did.

#include <string>
#include <string_view>

namespace zimbalo::probe {

std::string AnswerCommand(std::string_view line);
// The answer the probe gives to `line`: AnswerCommand's, or "error: " and the
// message of a failure that escaped it.
std::string AnswerLine(std::string_view line);

} // namespace zimbalo::probe
