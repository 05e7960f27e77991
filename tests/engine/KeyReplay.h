#pragma once
// Test driver: a calculator in its initial state (display "0", FormCreate run),
// driven by key sequences written with the symbols of engine/KeySequence.h:
// digits, ".", "+", "-", "*", "/", "=", "n" (±), "b" (←), "c" (C).
//
// A row of a table is {keys, expected display, why}; failures are caught and
// their messages collected as the program's error box would show them (without
// the closing period).

#include "engine/Calculator.h"
#include "engine/DisplayText.h"
#include "engine/KeySequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo::test {

// "1, twenty 0": a typed entry whose sign change shows 1E20.
inline const std::string k1E20 = "1" + std::string(20, '0');

inline const std::string kOverflow = "Floating point overflow";

inline std::string ConvertMessage(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

struct KeyCase {
    std::string keys;
    std::string display;
    std::string why;
};

// A calculator as the window has it after creation.
struct TestCalculator {
    TestCalculator() { engine.FormCreate(); }

    // Presses `keys` and returns the failures' messages.
    std::vector<std::string> Press(const std::string& keys) { return ReplayKeys(engine, keys); }

    StringDisplay calc{"0"};
    Calculator engine{calc};
};

// Checks every row from a fresh calculator; no row may fail.
inline void ExpectDisplays(const std::vector<KeyCase>& table)
{
    for (const KeyCase& row : table) {
        SCOPED_TRACE("keys \"" + row.keys + "\" (" + row.why + ")");
        TestCalculator calculator;
        const std::vector<std::string> messages = calculator.Press(row.keys);
        EXPECT_EQ(calculator.calc.Caption(), row.display);
        EXPECT_TRUE(messages.empty()) << "first failure: " << messages.front();
    }
}

} // namespace zimbalo::test
