#pragma once
// Calculator: the calculator itself, a four-function machine with immediate
// execution. Each operator or equals key applies the pending operation to the
// running result and the number shown, strictly from left to right: 2 + 3 × 4 =
// shows 20, not 14.
//
// The number being typed lives only in the display text (DisplayText): the keys
// read it, rewrite it, or both. Numbers come from it through ParseNumber (an
// extended value) and results go back through FormatNumber; the running result
// `Accumulator` is a double, filled through StoreToDouble. So a chain keeps the
// full double, while a new chain after equals starts from the at most 15 digits
// shown.
//
// Failures are not caught here. ParseNumber raises EConvertError when the display
// is not a number (a lone "-" after backspace, "1E20." ...), StoreToDouble and the
// arithmetic raise EOverflow when a result is too large for a double. The failure
// leaves the handler at once; whoever drives the engine shows the message (the
// window's error box) and goes on with the state reached:
//  - in Calculate: NewEntry is already 1, the display text, Accumulator and
//    HaveOperand are as before, and the calling key's own work is skipped (an
//    operator does not record its code, equals does not end the chain);
//  - in PkZnakClick: the display text is unchanged.
// Digit entry, backspace, clear and FormCreate never fail.
// Division by zero is no failure: it clears everything and shows "0".
//
// The program has one calculator for the whole process: the main window owns one
// Calculator and forwards its keypad handlers to it. The engine knows nothing of
// windows, keys or error boxes. Not thread-safe; all calls come from one thread.

#include "engine/DisplayText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zimbalo {

// The pending operation: what the next calculation step applies.
enum CalculatorOperation : std::int32_t {
    kOperationNone = 0,
    kOperationMultiply = 1,
    kOperationDivide = 2,
    kOperationSubtract = 3,
    kOperationAdd = 4,
};

// Everything a calculation carries from one key press to the next. All zero at
// program start; FormCreate sets NewEntry to 1.
struct CalculatorState {
    // Working copy of the display text for digit entry and backspace; each use
    // assigns it first.
    std::string EntryText;
    // Pending operation, 0 to 4 (CalculatorOperation).
    std::int32_t Operation = 0;
    // 1-based position of the first "." in the display text, worked out by digit
    // entry; 0 when there is none.
    std::int32_t DotPos = 0;
    // 1: the next digit or point starts a fresh entry. 0: keys append to the entry.
    std::int32_t NewEntry = 0;
    // 1.0 while a chain runs (the next step applies Operation); 0.0 when the next
    // step loads Accumulator from the display.
    double HaveOperand = 0.0;
    // The running result.
    double Accumulator = 0.0;
};

class Calculator {
public:
    // `calc` is the display text; it must outlive the engine.
    explicit Calculator(DisplayText& calc) : calc_(calc) {}
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    // Window creation: resets the chain and fixes the decimal separator to ".".
    // Leaves the display text and Accumulator alone.
    void FormCreate();

    // A digit key ("0" to "9") or the point key ("."): appends the key text,
    // emptying the display first when a fresh entry starts. A second point in an
    // entry is ignored.
    void Pk0Click(std::string_view keyText);

    // Operators: run Calculate, then make the key the pending operation.
    void PkMnozClick();
    void PkDzielClick();
    void PkMinusClick();
    void PkPlusClick();

    // Equals: runs Calculate, then ends the chain (the pending operation stays).
    void PkWynikClick();

    // Sign change: parses the display, negates at extended precision and shows it
    // reformatted. No state changes.
    void PkZnakClick();

    // Backspace: removes the last character; a text of one character becomes "0".
    // No state changes.
    void PkUsunClick();

    // Clear: display "0", no chain, no pending operation, fresh entry.
    void PkWyczyscClick();

    // The calculation step shared by the operators and equals.
    void Calculate();

    const CalculatorState& State() const { return state_; }

private:
    void Operator(CalculatorOperation operation);

    DisplayText& calc_;
    CalculatorState state_;
};

} // namespace zimbalo
