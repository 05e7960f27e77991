#pragma once
// Key sequences: the calculator driven from text, one character a key, for the
// headless probe and the tests. The window never uses this; its keypad calls the
// handlers directly.
//
//   0-9  digits      .  point        n  sign change (±)
//   +    add         -  subtract     b  backspace (←)
//   *    multiply    /  divide       c  clear (C)
//   =    equals      space: ignored, for readability ("12 + 34 =")
//
// ReplayKeys catches failures the way the program's error box does: the message
// is kept (without the closing period the box adds), the state the handler
// reached stays, and the next key goes on from there.

#include "engine/Calculator.h"

#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

// True for the characters listed above, space included.
bool IsKeySymbol(char symbol);

// Presses one key; raises whatever its handler raises. A space does nothing.
// Raises std::invalid_argument for any other character that is not a key.
void PressKey(Calculator& engine, char symbol);

// Presses every key of `keys` in order and returns the messages of the failures
// that escaped, in order. Checks the whole sequence first: if any character is
// not a key, raises std::invalid_argument naming it and presses nothing.
std::vector<std::string> ReplayKeys(Calculator& engine, std::string_view keys);

} // namespace zimbalo
