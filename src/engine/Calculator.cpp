#include "engine/Calculator.h"

#include "extended/Extended.h"
#include "numtext/NumberText.h"

#include <string>

namespace zimbalo {

namespace {

bool IsZero(Extended value)
{
    return Compare(value, Extended{}) == Ordering::Equal;
}

} // namespace

void Calculator::FormCreate()
{
    state_.DotPos = 0;
    state_.HaveOperand = 0.0;
    state_.NewEntry = 1;
    state_.Operation = kOperationNone;
    SetDecimalSeparator('.');
}

void Calculator::Pk0Click(std::string_view keyText)
{
    // Step 1: a fresh entry replaces whatever is shown ("0", a result).
    if (state_.NewEntry == 1) {
        calc_.SetCaption(std::string());
        state_.NewEntry = 0;
    }
    // Step 2: where the entry's point is, if it has one.
    state_.EntryText = calc_.Caption();
    const std::string::size_type dot = state_.EntryText.find('.');
    state_.DotPos = dot == std::string::npos ? 0 : static_cast<std::int32_t>(dot + 1);
    // Steps 3 and 4: a point only once; digits always. There is no length limit.
    if (keyText == ".") {
        if (state_.DotPos == 0) {
            calc_.SetCaption(calc_.Caption() + std::string(keyText));
        }
    } else {
        calc_.SetCaption(calc_.Caption() + std::string(keyText));
    }
}

void Calculator::Operator(CalculatorOperation operation)
{
    Calculate();
    // Not reached when Calculate fails: the previous operation stays pending.
    state_.Operation = operation;
}

void Calculator::PkMnozClick()
{
    Operator(kOperationMultiply);
}
void Calculator::PkDzielClick()
{
    Operator(kOperationDivide);
}
void Calculator::PkMinusClick()
{
    Operator(kOperationSubtract);
}
void Calculator::PkPlusClick()
{
    Operator(kOperationAdd);
}

void Calculator::PkWynikClick()
{
    Calculate();
    // The next operator starts a new chain from the number shown.
    state_.HaveOperand = 0.0;
}

void Calculator::PkZnakClick()
{
    if (calc_.Caption().empty()) {
        calc_.SetCaption("0");
    }
    // Stays extended: "1E2000" becomes "-1E2000", although no double holds it.
    calc_.SetCaption(FormatNumber(Negate(ParseNumber(calc_.Caption()))));
}

void Calculator::PkUsunClick()
{
    const std::string caption = calc_.Caption();
    if (caption.size() < 2) {
        // assign(1, '0') rather than = "0": GCC 12 at -O3 warns falsely (-Wrestrict)
        // about the copy of a short literal into a string.
        state_.EntryText.assign(1, '0');
        calc_.SetCaption(state_.EntryText);
        return;
    }
    state_.EntryText = caption;
    state_.EntryText.pop_back();
    calc_.SetCaption(state_.EntryText);
}

void Calculator::PkWyczyscClick()
{
    calc_.SetCaption("0");
    state_.HaveOperand = 0.0;
    state_.Operation = kOperationNone;
    state_.NewEntry = 1;
}

void Calculator::Calculate()
{
    // Step 1: whatever happens below, the next digit starts a fresh entry.
    state_.NewEntry = 1;
    // Step 2.
    if (calc_.Caption().empty()) {
        calc_.SetCaption("0");
    }
    // Steps 3 and 4. A failing parse, operation or store leaves Accumulator and
    // HaveOperand as they were and the display untouched.
    if (state_.HaveOperand == 0.0) {
        StoreToDouble(ParseNumber(calc_.Caption()), state_.Accumulator);
        state_.HaveOperand = 1.0;
    } else {
        switch (state_.Operation) {
        case kOperationMultiply:
            StoreToDouble(Mul(ParseNumber(calc_.Caption()), WidenDouble(state_.Accumulator)),
                          state_.Accumulator);
            break;
        case kOperationDivide: {
            const Extended divisor = ParseNumber(calc_.Caption());
            if (IsZero(divisor)) {
                // Dividing by zero is no failure: it clears, and the result is 0.
                PkWyczyscClick();
                state_.Accumulator = 0.0;
            } else {
                StoreToDouble(Div(WidenDouble(state_.Accumulator), divisor), state_.Accumulator);
            }
            break;
        }
        case kOperationSubtract:
            StoreToDouble(Sub(WidenDouble(state_.Accumulator), ParseNumber(calc_.Caption())),
                          state_.Accumulator);
            break;
        case kOperationAdd:
            StoreToDouble(Add(ParseNumber(calc_.Caption()), WidenDouble(state_.Accumulator)),
                          state_.Accumulator);
            break;
        default:
            break;
        }
    }
    // Step 5: the running result, as at most 15 significant digits.
    calc_.SetCaption(FormatNumber(WidenDouble(state_.Accumulator)));
}

} // namespace zimbalo
