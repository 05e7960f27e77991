// What the display shows after a key sequence, one table per behaviour.
// Keys: digits, ".", "+", "-", "*" (×), "/" (÷), "=", "n" (±), "b" (←), "c" (C).
#include "KeyReplay.h"

namespace zimbalo::test {
namespace {

// Typing only builds up text; a following + parses it and writes it back as a number, which is why
// several entries appear both with and without a trailing +.
TEST(CalculatorKeys, Entry)
{
    // In 12345678901234567890+ the 16th digit, 6, rounds the 15th up from 5 to 6. Going down,
    // fixed form still holds at 0.0001 and gives way to an exponent at 0.00001.
    ExpectDisplays({
        {"", "0", "initial display"},
        {"7", "7", "the first digit replaces the initial 0"},
        {"007", "007", "leading zeros stay while typing"},
        {"007+", "7", "an operator normalises the entry"},
        {".", ".", "a point starting an entry gets no zero before it"},
        {".5+", "0.5", ""},
        {"1.+", "1", "a trailing point goes"},
        {".+", "0", "a lone point is zero"},
        {"1.2.3", "1.23", "a second point is ignored"},
        {"0..5", "0.5", ""},
        {"12345678901234567890", "12345678901234567890", "no length limit"},
        {"12345678901234567890+", "1.23456789012346E19", "15 significant digits, exponent form"},
        {"123456789012345+", "123456789012345", "15 digits stay in fixed form"},
        {"1234567890123456+", "1.23456789012346E15", ""},
        {"0.00001+", "1E-5", ""},
        {"0.0001+", "0.0001", ""},
        {"2+3=.", ".", "a point after a result starts a fresh entry"},
    });
}

TEST(CalculatorKeys, OperatorsAndChains)
{
    // An operator applies the pending operation to the running result and the shown value, then
    // records itself. In 5+++ the first + loads 5, the second makes 5+5=10 and the third 10+10=20;
    // in 5+-3= the minus makes 10 before 3 is taken away.
    ExpectDisplays({
        {"2+3=", "5", ""},
        {"2+3*4=", "20", "no precedence"},
        {"7-10=", "-3", ""},
        {"-5=", "-5", "an operator first loads the shown 0"},
        {"*5=", "0", ""},
        {"5++", "10", "a repeated operator applies the pending one to the shown result"},
        {"5+++", "20", ""},
        {"5+-3=", "7", "changing the operator first applies the pending addition"},
        {"5+*2=", "20", ""},
        {"5+=", "10", "equals right after an operator uses the shown value"},
        {"5*=", "25", ""},
        {"5-=", "0", ""},
        {"5/=", "1", ""},
        {"9/2=", "4.5", "division takes the running result over the shown value"},
        {"1-9=", "-8", "subtraction likewise"},
        {"1+2+3+4", "4", "a typed operand shows while the chain waits"},
        {"1+2+3+4+", "10", ""},
    });
}

TEST(CalculatorKeys, Equals)
{
    // Equals drops the waiting operand but leaves the operation code recorded. In 2+3=4+1= the
    // second + therefore loads 4 instead of computing 5+4, and the last equals gives 4+1=5, not
    // 10.
    ExpectDisplays({
        {"=", "0", ""},
        {"2+3==", "5", "equals does not repeat the last operation"},
        {"2+3=4", "4", "a digit after a result starts a fresh entry"},
        {"2+3=4=", "4", ""},
        {"2+3=*4=", "20", "a new chain starts from the shown result"},
        {"2+3=+=", "10", ""},
        {"2+3=4+1=", "5", "the pending addition of the old chain is not applied to 4"},
    });
}

TEST(CalculatorKeys, SignChange)
{
    // Sign change rewrites the shown text but leaves the fresh-entry flag alone. After 5n the flag
    // is clear, so 5 is appended to give -55; after 5+n it is still set, so 3 replaces -5 and 5+3
    // gives 8.
    ExpectDisplays({
        {"n", "0", "never a signed zero"},
        {"0n", "0", ""},
        {"5n", "-5", ""},
        {"5nn", "5", ""},
        {"5n5", "-55", "typing continues after a sign change"},
        {"1.50n", "-1.5", "the entry is reformatted"},
        {"1.n", "-1", ""},
        {".n", "0", ""},
        {"5+n=", "0", "the shown 5 is negated and used as the operand"},
        {"5+n3=", "8", "a digit after it still starts a fresh entry"},
        {"5+2n=", "3", ""},
        {"2+3=n*2=", "-10", ""},
        {"5n*0=", "0", "a negative zero result shows as 0"},
        {"1234567890123456n", "-1.23456789012346E15", ""},
        {k1E20 + "nn", "1E20", "a typed entry in exponent form"},
        {k1E20 + "nn5", "1E205", "a digit extends the exponent"},
        {k1E20 + "nn5+", "1E205", "and it is a valid number"},
        {k1E20 + "nn00n", "-1E2000", "sign change works beyond the double range"},
    });
}

TEST(CalculatorKeys, Backspace)
{
    // Backspace edits only the display, not the running result or the flags. In 12+34=b+1= the
    // shown 46 becomes 4, and since equals left no waiting operand, + loads that 4 rather than the
    // stored 46.
    ExpectDisplays({
        {"123b", "12", ""},
        {"123bbb", "0", "the last character gives way to 0"},
        {"123bbbb", "0", ""},
        {"b", "0", ""},
        {"7b5", "05", "backspace does not start a fresh entry"},
        {"7b5+", "5", ""},
        {"12+34=b", "4", "a result can be shortened"},
        {"12+34=b+1=", "5", "and then used as an operand"},
        {"12+34=b5", "5", "a digit still starts a fresh entry"},
        {"1.5b", "1.", ""},
        {"1.5bb5", "15", "the point can be typed again once it is gone"},
        {"5nb", "-", ""},
        {"5nb7", "-7", ""},
        {"5nbb7", "07", ""},
        {k1E20 + "nnbb", "1E", ""},
        {k1E20 + "nnbb+", "1", "1E parses as 1"},
    });
}

TEST(CalculatorKeys, ClearAndDivisionByZero)
{
    // The operator that triggers the division by zero is still recorded, but without a waiting
    // operand. In 5/0*3= the * clears to 0, and equals then finds nothing to multiply, so the
    // typed 3 stays.
    ExpectDisplays({
        {"5+3c", "0", ""},
        {"5+c3=", "3", "clear drops the pending addition"},
        {"c", "0", ""},
        {"12c5", "5", "a digit after clear starts a fresh entry"},
        {"5/0=", "0", "division by zero clears, with no message"},
        {"5/0+3=", "3", "after it a new chain starts"},
        {"5/0*3=", "3", "the operator recorded after the clearing has no effect"},
        {"5/0.0=", "0", "any zero text counts"},
        {"5/.=", "0", "a lone point is zero"},
        {"5/1nb0=", "0", "so does negative zero, typed as -0"},
        {"0/0=", "0", "zero by zero too"},
    });
}

TEST(CalculatorKeys, Precision)
{
    // Near 8 doubles are about 1.78E-15 apart, so parsing 8.00000000000001 as a double would give
    // -1.06581410364015E-14 in the subtraction row. In the squaring rows the first * only loads
    // 1E-10; the next four give 1E-20, 1E-40, 1E-80 and 1E-160.
    ExpectDisplays({
        {"1/3=", "0.333333333333333", ""},
        {"2/3=", "0.666666666666667", "the 15th digit is rounded"},
        {"10/4=", "2.5", ""},
        {"0.1+0.2=", "0.3", ""},
        {"1-0.9=", "0.1", ""},
        {"1/3*3=", "1", "the chain keeps the full double"},
        {"1/3=*3=", "0.999999999999999", "a new chain starts from the 15 digits shown"},
        {"8-8.00000000000001=", "-9.9998134772683E-15",
         "the operand is parsed with a 64-bit significand"},
        {"99999999*99999999=", "9.9999998E15", ""},
        {"3.14159265358979323846+", "3.14159265358979", ""},
        {"0.0000000001*****", "1E-160", "repeated squaring"},
        {"0.0000000001******", "9.99988867182683E-321", "a subnormal double, no failure"},
        {"0.0000000001*******", "0", "underflow to zero, no failure"},
    });
}

} // namespace
} // namespace zimbalo::test
