// Failures: the message the error box shows, the display left afterwards, and
// the state the next key goes on from.
#include "KeyReplay.h"

#include "extended/MathErrors.h"

#include <stdexcept>

namespace zimbalo::test {
namespace {

// 10^308 typed out: twice it is beyond the double range.
const std::string k1E308 = "1" + std::string(308, '0');

// One script of keys typed into a fresh calculator, with what it must have reported and what it
// must show at the end.
struct FailureCase {
    std::string keys;
    // One message per failing key, in the order they came up; empty when the script must run
    // without a failure.
    std::vector<std::string> messages;
    std::string display;
    // Only printed in the trace of a failing row; it takes no part in the check.
    std::string why;
};

TEST(CalculatorFailure, MessagesAndDisplay)
{
    // How the scripts reach their failures: "5nb" types 5, turns it into -5 and deletes the digit,
    // leaving "-". After "nn" the display is in exponent form, so the "00" typed next lengthens
    // the exponent: 1E20 becomes 1E2000. In "10000000000*****" the first * stores 1E10 and the
    // other four square it: 1E20, 1E40, 1E80, 1E160. A sixth would need 1E320, beyond a double's
    // limit of about 1.8E308. The quotient row divides 1E300 by 1E-21, which gives 1E321.
    const std::vector<FailureCase> table = {
        {"5nb+", {ConvertMessage("-")}, "-", "a lone minus is no number"},
        {"5nb+3=", {ConvertMessage("-")}, "3", "the failed step left a fresh entry and no chain"},
        {"5nbn", {ConvertMessage("-")}, "-", "sign change fails alike"},
        {"5+5nb=", {ConvertMessage("-")}, "-", ""},
        {"5+5nb=3=", {ConvertMessage("-")}, "8", "the pending addition and Accumulator 5 survive"},
        {"5+5nb==",
         {ConvertMessage("-"), ConvertMessage("-")},
         "-",
         "equals repeats the failing step"},
        {k1E20 + "nn.", {}, "1E20.", ""},
        {k1E20 + "nn.+", {ConvertMessage("1E20.")}, "1E20.", ""},
        {"10000000000*****", {}, "1E160", ""},
        {"10000000000******", {kOverflow}, "1E160", "Accumulator keeps 1E160"},
        {"10000000000******=", {kOverflow, kOverflow}, "1E160", "equals repeats the failing step"},
        {"10000000000******2=", {kOverflow}, "2E160", "the pending multiplication survives"},
        {"10000000000******c", {kOverflow}, "0", "clear recovers"},
        {"10000000000******c2+3=", {kOverflow}, "5", "and the next chain computes normally"},
        {k1E20 + "nn00+",
         {kOverflow},
         "1E2000",
         "a value beyond the double range cannot be loaded"},
        {k1E20 + "nn00n", {}, "-1E2000", "but its sign can change"},
        {k1E308 + "++", {kOverflow}, "1E308", "a sum beyond the double range"},
        {k1E308 + "-" + k1E308 + "n=", {kOverflow}, "-1E308", "a difference likewise"},
        {"1" + std::string(300, '0') + "/." + std::string(20, '0') + "1=",
         {kOverflow},
         "." + std::string(20, '0') + "1",
         "a quotient likewise"},
        {"5+" + k1E20 + "nn00=", {kOverflow}, "1E2000", "an operand beyond the double range"},
    };
    for (const FailureCase& row : table) {
        SCOPED_TRACE("keys \"" + row.keys + "\" (" + row.why + ")");
        // A new calculator per row, so no pending operation or failed entry carries over from the
        // row before.
        TestCalculator calculator;
        // Comparing the whole list also catches a message too many, too few or out of order.
        EXPECT_EQ(calculator.Press(row.keys), row.messages);
        EXPECT_EQ(calculator.calc.Caption(), row.display);
    }
}

// A failing key changes nothing but NewEntry, which the calculation step sets to
// 1 before it can fail: the display, the pending operation, the chain and the
// running result stay for the next key.
TEST(CalculatorFailure, LeavesTheStateItFound)
{
    // The keys in "before" must run without failure; "key" is then the single one that fails.
    struct Case {
        std::string before;
        char key;
        std::string message;
    };
    // Several rows press a key other than the pending operation, such as / after "7*5nb": the
    // multiplication must still be pending, so a step that stored the new operation before failing
    // would be caught.
    const std::vector<Case> table = {
        {"5nb", '+', ConvertMessage("-")},
        {"5nb", '=', ConvertMessage("-")},
        {"7*5nb", '/', ConvertMessage("-")},
        {"7*5nb", '=', ConvertMessage("-")},
        {"7-5nb", '*', ConvertMessage("-")},
        {"7/5nb", '-', ConvertMessage("-")},
        {"7/5nb", '=', ConvertMessage("-")},
        {k1E20 + "nn.", '+', ConvertMessage("1E20.")},
        {"10000000000*****", '*', kOverflow},
        {"10000000000*****", '=', kOverflow},
        {"10000000000*****", '+', kOverflow},
        {k1E308 + "+" + k1E308, '-', kOverflow},
        {k1E308 + "-" + k1E308 + "n", '=', kOverflow},
        {"1" + std::string(300, '0') + "/0.000000000000000000001", '/', kOverflow},
        {"4+" + k1E20 + "nn00", '=', kOverflow},
        {k1E20 + "nn00", '+', kOverflow},
    };
    for (const Case& row : table) {
        SCOPED_TRACE("keys \"" + row.before + "\" then " + row.key);
        TestCalculator calculator;
        // A failure this early would make the comparison below meaningless, so it ends the test,
        // remaining rows included.
        ASSERT_TRUE(calculator.Press(row.before).empty());
        // A copy, not a reference, so the failing key cannot alter what it is compared with.
        const CalculatorState before = calculator.engine.State();
        const std::string display = calculator.calc.Caption();

        EXPECT_EQ(calculator.Press(std::string(1, row.key)), std::vector<std::string>{row.message});

        const CalculatorState& after = calculator.engine.State();
        EXPECT_EQ(calculator.calc.Caption(), display);
        // The display stays, yet the next digit replaces it: after "5nb+", typing 3 shows 3.
        EXPECT_EQ(after.NewEntry, 1);
        EXPECT_EQ(after.Operation, before.Operation);
        EXPECT_EQ(after.HaveOperand, before.HaveOperand);
        EXPECT_EQ(after.Accumulator, before.Accumulator);
    }
}

// Unlike a calculation key, a failed sign change must not touch NewEntry either. The "7+" in front
// gives the state a pending operation and a running result that could be lost.
TEST(CalculatorFailure, SignChangeLeavesEverything)
{
    TestCalculator calculator;
    ASSERT_TRUE(calculator.Press("7+5nb").empty());
    const CalculatorState before = calculator.engine.State();

    EXPECT_EQ(calculator.Press("n"), std::vector<std::string>{ConvertMessage("-")});

    const CalculatorState& after = calculator.engine.State();
    EXPECT_EQ(calculator.calc.Caption(), "-");
    EXPECT_EQ(after.NewEntry, 0) << "typing goes on after a failed sign change";
    EXPECT_EQ(after.Operation, before.Operation);
    EXPECT_EQ(after.HaveOperand, before.HaveOperand);
    EXPECT_EQ(after.Accumulator, before.Accumulator);
}

// The failures reach the caller as the classes the error box reports.
TEST(CalculatorFailure, RaisesTheFailureClasses)
{
    TestCalculator calculator;
    // Setting the caption and calling the handlers directly lets the exception itself reach the
    // test, where Press would hand back only its message.
    calculator.calc.SetCaption("-");
    EXPECT_THROW(calculator.engine.PkPlusClick(), EConvertError);
    EXPECT_THROW(calculator.engine.PkZnakClick(), EConvertError);
    // Well-formed as a number, unlike "-", but too large for a double, hence the other class.
    calculator.calc.SetCaption("1E400");
    EXPECT_THROW(calculator.engine.PkWynikClick(), EOverflow);
}

TEST(CalculatorFailure, UnknownKeyPressesNothing)
{
    TestCalculator calculator;
    // The display still being 0 shows that the script is refused as a whole: the valid 1 and 2
    // ahead of the x are not pressed either.
    EXPECT_THROW(calculator.Press("12x3"), std::invalid_argument);
    EXPECT_EQ(calculator.calc.Caption(), "0");
    EXPECT_THROW(PressKey(calculator.engine, 'x'), std::invalid_argument);
    EXPECT_EQ(calculator.calc.Caption(), "0");
}

} // namespace
} // namespace zimbalo::test
