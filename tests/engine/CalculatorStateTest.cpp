// The state behind the display: what each key does to the flags, the pending
// operation and the running result.
#include "KeyReplay.h"

#include "numtext/NumberText.h"

#include <cmath>

namespace zimbalo::test {
namespace {

// Each key from several starting points, checked against what the key may and
// must change. None of these starting points makes a key fail or divide by zero.
TEST(CalculatorState, EachKeyChangesOnlyItsOwnPart)
{
    const std::vector<std::string> startingPoints = {
        "", "5", "5+", "5+3", "5+3=", "1.5", "5+c", "5/3", "2*3-"};
    const std::string keys = "7.+-*/=nbc";
    for (const std::string& start : startingPoints) {
        for (const char key : keys) {
            SCOPED_TRACE("keys \"" + start + "\" then " + key);
            TestCalculator calculator;
            ASSERT_TRUE(calculator.Press(start).empty());
            const CalculatorState before = calculator.engine.State();
            ASSERT_TRUE(calculator.Press(std::string(1, key)).empty());
            const CalculatorState& after = calculator.engine.State();

            EXPECT_FALSE(calculator.calc.Caption().empty());
            int newEntry = before.NewEntry;
            double haveOperand = before.HaveOperand;
            int operation = before.Operation;
            // The operator keys in the order of their codes 1 to 4.
            const std::string::size_type operatorAt = std::string("*/-+").find(key);
            if (operatorAt != std::string::npos) {
                newEntry = 1;
                haveOperand = 1.0;
                operation = static_cast<int>(operatorAt) + 1;
            } else if (key == '7' || key == '.') {
                newEntry = 0;
            } else if (key == '=') {
                newEntry = 1;
                haveOperand = 0.0;
            } else if (key == 'c') {
                newEntry = 1;
                haveOperand = 0.0;
                operation = kOperationNone;
                EXPECT_EQ(after.Accumulator, before.Accumulator) << "clear keeps Accumulator";
                EXPECT_EQ(after.DotPos, before.DotPos) << "clear keeps DotPos";
            } else { // sign change and backspace change no state
                EXPECT_EQ(after.Accumulator, before.Accumulator);
            }
            EXPECT_EQ(after.NewEntry, newEntry);
            EXPECT_EQ(after.HaveOperand, haveOperand);
            EXPECT_EQ(after.Operation, operation);
        }
    }
}

TEST(CalculatorState, EntryTextAndDotPos)
{
    struct Case {
        std::string keys;
        std::string entryText;
        int dotPos;
    };
    const std::vector<Case> table = {
        {"7", "", 0},   // a fresh entry starts from the empty text
        {"12", "1", 0}, // the text before the key is appended
        {".5", ".", 1},
        {"1.2", "1.", 2},
        {"1.2.", "1.2", 2},  // the ignored second point still looks
        {"12.5c", "12.", 3}, // clear leaves them
        {k1E20 + "nn.", "1E20", 0},
        {"1.23b", "1.2", 2}, // backspace shortens its own copy; DotPos is left from the 3
        {"5b", "0", 0},
        {"5nb", "-", 0},
    };
    for (const Case& row : table) {
        SCOPED_TRACE("keys \"" + row.keys + "\"");
        TestCalculator calculator;
        ASSERT_TRUE(calculator.Press(row.keys).empty());
        EXPECT_EQ(calculator.engine.State().EntryText, row.entryText);
        EXPECT_EQ(calculator.engine.State().DotPos, row.dotPos);
    }
}

TEST(CalculatorState, DivisionByZeroClearsAndLeavesPositiveZero)
{
    struct Case {
        std::string keys;
        int operation;
    };
    // A negative running result divided by zero still leaves +0.0.
    for (const Case& row : std::vector<Case>{{"5/0=", kOperationNone},
                                             {"5/0+", kOperationAdd},
                                             {"5n/0*", kOperationMultiply},
                                             {"5n/1nb0=", kOperationNone}}) {
        SCOPED_TRACE("keys \"" + row.keys + "\"");
        TestCalculator calculator;
        ASSERT_TRUE(calculator.Press(row.keys).empty());
        const CalculatorState& state = calculator.engine.State();
        EXPECT_EQ(calculator.calc.Caption(), "0");
        EXPECT_EQ(state.Operation, row.operation);
        EXPECT_EQ(state.HaveOperand, 0.0);
        EXPECT_EQ(state.NewEntry, 1);
        EXPECT_EQ(state.Accumulator, 0.0);
        EXPECT_FALSE(std::signbit(state.Accumulator));
    }
}

// The chain carries the full double; the display shows only 15 digits of it.
TEST(CalculatorState, AccumulatorKeepsTheFullDouble)
{
    TestCalculator calculator;
    ASSERT_TRUE(calculator.Press("1/3*").empty());
    EXPECT_EQ(calculator.calc.Caption(), "0.333333333333333");
    EXPECT_EQ(calculator.engine.State().Accumulator, 1.0 / 3.0);
}

TEST(CalculatorState, StartsZeroedUntilWindowCreation)
{
    StringDisplay calc("0");
    Calculator engine(calc);
    const CalculatorState& state = engine.State();
    EXPECT_EQ(state.NewEntry, 0);
    EXPECT_EQ(state.Operation, 0);
    EXPECT_EQ(state.DotPos, 0);
    EXPECT_EQ(state.HaveOperand, 0.0);
    EXPECT_EQ(state.Accumulator, 0.0);
    EXPECT_TRUE(state.EntryText.empty());
}

// Window creation resets the chain and the separator, not the display or the
// running result.
TEST(CalculatorState, FormCreateResetsTheChainAndTheSeparator)
{
    TestCalculator calculator;
    ASSERT_TRUE(calculator.Press("12.5+").empty());
    SetDecimalSeparator(',');
    calculator.engine.FormCreate();
    const char separator = DecimalSeparator();
    SetDecimalSeparator('.');

    EXPECT_EQ(separator, '.');
    const CalculatorState& state = calculator.engine.State();
    EXPECT_EQ(calculator.calc.Caption(), "12.5");
    EXPECT_EQ(state.Accumulator, 12.5);
    EXPECT_EQ(state.NewEntry, 1);
    EXPECT_EQ(state.HaveOperand, 0.0);
    EXPECT_EQ(state.Operation, 0);
    EXPECT_EQ(state.DotPos, 0);
}

// The display is never left empty, and an empty one counts as "0".
TEST(CalculatorState, EmptyDisplayCountsAsZero)
{
    struct Case {
        char key;
        std::string display;
    };
    for (const Case& row :
         std::vector<Case>{{'+', "0"}, {'=', "0"}, {'n', "0"}, {'b', "0"}, {'7', "7"}}) {
        SCOPED_TRACE(std::string("key ") + row.key);
        TestCalculator calculator;
        calculator.calc.SetCaption("");
        ASSERT_TRUE(calculator.Press(std::string(1, row.key)).empty());
        EXPECT_EQ(calculator.calc.Caption(), row.display);
    }
}

} // namespace
} // namespace zimbalo::test
