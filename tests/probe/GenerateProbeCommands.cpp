// zimbalo-probe-commands [COUNT [SEED]]: writes a deterministic script of probe
// commands of every kind, for comparing two builds of the probe answer for
// answer (the ARM64 same-bits check). The same COUNT and SEED always give the
// same script, on every machine: the generator uses only integer arithmetic.
//
// The script opens with fixed edge cases, then COUNT random commands whose
// operands lean towards the places where rounding goes wrong: extended and double
// subnormals, the overflow edges of both formats, rounding ties, cancellation,
// invalid encodings, long entries and exponent forms.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += UINT64_C(0x9E3779B97F4A7C15));
        z = (z ^ (z >> 30)) * UINT64_C(0xBF58476D1CE4E5B9);
        z = (z ^ (z >> 27)) * UINT64_C(0x94D049BB133111EB);
        return z ^ (z >> 31);
    }
    // 0 to bound - 1.
    unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }
    bool Chance(unsigned percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};

struct Pattern {
    std::uint16_t signExponent;
    std::uint64_t significand;
};

std::string Hex(std::uint64_t bits, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(bits >> shift) & 0xF];
    }
    return out;
}

std::string Hex20(Pattern value)
{
    return Hex(value.signExponent, 4) + Hex(value.significand, 16);
}

// Low bits that put a value on, just below or just above a rounding tie, both for
// the store to double (11 bits dropped) and for results kept to 64 bits.
std::uint64_t TieBits(Random& random, std::uint64_t significand)
{
    static constexpr std::uint64_t kLow[] = {0x400, 0x3FF, 0x401, 0x000,
                                             0x7FF, 0xC00, 0x800, 0x001};
    return (significand & ~UINT64_C(0x7FF)) | kLow[random.Below(8)];
}

// The exponent field of a value of magnitude 2^power.
std::uint16_t Biased(int power)
{
    return static_cast<std::uint16_t>(16383 + power);
}

Pattern RandomPattern(Random& random)
{
    const std::uint16_t sign = random.Chance(30) ? 0x8000 : 0;
    std::uint64_t significand = random.Next() | UINT64_C(0x8000000000000000);
    std::uint16_t exponent = 0;
    switch (random.Below(10)) {
    case 0: // any 80 bits: unnormals, pseudo-NaNs and the like included
        return {static_cast<std::uint16_t>(random.Next()), random.Next()};
    case 1: // anywhere in the extended range
        exponent = static_cast<std::uint16_t>(1 + random.Below(0x7FFE));
        break;
    case 2: // where doubles turn subnormal or vanish
        exponent = Biased(-1080 + static_cast<int>(random.Below(64)));
        break;
    case 3: // the top of the double range
        exponent = Biased(1020 + static_cast<int>(random.Below(6)));
        if (random.Chance(50)) {
            significand = UINT64_C(0xFFFFFFFFFFFFF800) | random.Below(0x800);
        }
        break;
    case 4: // extended subnormals and pseudo-denormals
        exponent = 0;
        significand = random.Next() >> random.Below(64);
        if (random.Chance(20)) {
            significand |= UINT64_C(0x8000000000000000);
        }
        break;
    case 5: // the top of the extended range, infinities and NaNs
        exponent = static_cast<std::uint16_t>(0x7FFC + random.Below(4));
        if (exponent == 0x7FFF) {
            significand = random.Chance(50) ? UINT64_C(0x8000000000000000) : significand;
        }
        break;
    case 6: // ordinary numbers with few significant bits: 1, 10, 0.5, 12.5 ...
        exponent = Biased(-20 + static_cast<int>(random.Below(80)));
        significand &= ~(~UINT64_C(0) >> random.Below(20));
        significand |= UINT64_C(0x8000000000000000);
        break;
    case 7: // ties and near-ties, anywhere a calculator value may be
        exponent = Biased(-1100 + static_cast<int>(random.Below(2200)));
        significand = TieBits(random, significand);
        break;
    case 8: // zeros
        return {sign, 0};
    default: // a double's range, widened: the running result's values
        exponent = Biased(-1022 + static_cast<int>(random.Below(2046)));
        significand &= ~UINT64_C(0x7FF);
        break;
    }
    return {static_cast<std::uint16_t>(sign | exponent), significand};
}

// A second operand near the first, so that sums cancel, quotients round at ties
// and products land on the overflow and underflow edges.
Pattern Partner(Random& random, Pattern first)
{
    if (random.Chance(50)) {
        return RandomPattern(random);
    }
    Pattern second = first;
    const int exponent = first.signExponent & 0x7FFF;
    const int shift = static_cast<int>(random.Below(130)) - 65;
    const int moved = exponent + shift;
    if (moved > 0 && moved < 0x7FFF) {
        second.signExponent = static_cast<std::uint16_t>((first.signExponent & 0x8000) | moved);
    }
    if (random.Chance(50)) {
        second.signExponent ^= 0x8000;
    }
    if (random.Chance(60)) {
        second.significand ^= random.Next() >> random.Below(64);
        if (exponent != 0) {
            second.significand |= UINT64_C(0x8000000000000000);
        }
    }
    return second;
}

// Digits in runs, so that …4999… and …5000… stretches are common.
std::string Digits(Random& random, unsigned count)
{
    std::string out;
    for (unsigned i = 0; i < count; ++i) {
        if (!out.empty() && random.Chance(35)) {
            out += out.back();
        } else {
            out += static_cast<char>('0' + random.Below(10));
        }
    }
    return out;
}

unsigned DigitCount(Random& random)
{
    switch (random.Below(4)) {
    case 0:
        return random.Below(3);
    case 1:
        return random.Below(16);
    case 2:
        return 15 + random.Below(6);
    default:
        return random.Below(40);
    }
}

std::string NumberText(Random& random)
{
    std::string text(random.Chance(10) ? random.Below(3) : 0, ' ');
    if (random.Chance(30)) {
        text += random.Chance(70) ? '-' : '+';
    }
    text += Digits(random, DigitCount(random));
    if (random.Chance(60)) {
        text += '.';
        text += Digits(random, DigitCount(random));
    }
    if (random.Chance(40)) {
        text += random.Chance(80) ? 'E' : 'e';
        if (random.Chance(50)) {
            text += random.Chance(60) ? '-' : '+';
        }
        const unsigned scale[] = {10, 400, 5100, 100000};
        const unsigned exponent = random.Below(scale[random.Below(4)]);
        text += random.Chance(5) ? std::string() : std::to_string(exponent);
    }
    text += std::string(random.Chance(10) ? random.Below(3) : 0, ' ');
    if (random.Chance(4)) {
        // Something that does not belong: a blank inside, a letter, a second point.
        static constexpr const char* kStray[] = {" ", "\t", "x", ".", ",", "E", "-", "+"};
        // (Two draws, one statement each: argument order would differ between compilers.)
        const unsigned at = random.Below(static_cast<unsigned>(text.size()) + 1);
        text.insert(at, kStray[random.Below(8)]);
    }
    return text;
}

std::string KeySequence(Random& random)
{
    static constexpr char kKeys[] = "0123456789.+-*/=nbc";
    static constexpr unsigned kKeyCount = sizeof kKeys - 1;
    std::string keys;
    const unsigned length = 1 + random.Below(random.Chance(10) ? 60 : 20);
    for (unsigned i = 0; i < length; ++i) {
        const unsigned roll = random.Below(100);
        if (roll < 45) {
            keys += static_cast<char>('0' + random.Below(10));
        } else if (roll < 50) {
            // A long entry, to reach exponent forms by a sign change (1E20 ...).
            keys += Digits(random, 15 + random.Below(20));
            if (random.Chance(60)) {
                keys += "nn";
            }
        } else if (roll < 53) {
            // Repeated squaring towards the edges of the double range.
            keys += std::string(1 + random.Below(8), '*');
        } else {
            keys += kKeys[random.Below(kKeyCount)];
        }
    }
    return keys;
}

// Rows whose answers are known to be delicate; always in the script.
void WriteFixedCases()
{
    const std::string twenty0(20, '0');
    const std::vector<std::string> keys = {
        "",
        "007+",
        ".5+",
        "1.2.3",
        "12345678901234567890+",
        "0.00001+",
        "2+3*4=",
        "5+++",
        "5+-3=",
        "5/=",
        "2+3==",
        "2+3=+=",
        "5n5",
        "1.50n",
        "5+n=",
        "5n*0=",
        "1" + twenty0 + "nn5+",
        "1" + twenty0 + "nn00n",
        "5nb7",
        "1" + twenty0 + "nnbb+",
        "5+c3=",
        "5/0+3=",
        "5/.=",
        "2/3=",
        "1/3=*3=",
        "8-8.00000000000001=",
        "0.0000000001******",
        "0.0000000001*******",
        "5+5nb=3=",
        "1" + twenty0 + "nn.+",
        "10000000000******=",
        "10000000000******2=",
        "1" + twenty0 + "nn00+",
    };
    for (const std::string& sequence : keys) {
        std::printf("keys %s\n", sequence.c_str());
    }
    const std::vector<std::string> texts = {
        "5",
        " 5 ",
        "+5",
        "05",
        "5.",
        ".5",
        ".",
        "-.",
        "-0",
        "1E20",
        "1e20",
        "1E+20",
        "1E-7",
        "1E",
        "1E-",
        "1E+",
        ".E5",
        "1E0500",
        "1E4932",
        "12345678901234567890123",
        "1E-4950",
        "",
        " ",
        "-",
        "+",
        "--5",
        "- 5",
        "5-",
        "E5",
        "1E20.",
        "1.2.3",
        "1,5",
        "1 000",
        "1E 5",
        "1E4999",
        "1E5000",
        "INF",
        "NAN",
        "\t5",
        "1.7976931348623158E308",
        "1.7976931348623159E308",
        "1E-310",
        "3E-324",
        "2E-324",
        "13.45643871447915",
        "999999999999999.9",
        "2.675",
        "0.005",
    };
    for (const std::string& text : texts) {
        std::printf("parse %s\n", text.c_str());
        std::printf("keys %s\n", text.find_first_not_of("0123456789.") == std::string::npos
                                     ? (text + "+").c_str()
                                     : "c");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned long count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 40000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261215;
    Random random(seed);

    WriteFixedCases();
    static constexpr const char* kOperations[] = {"add", "sub", "mul", "div"};
    for (unsigned long i = 0; i < count; ++i) {
        const unsigned roll = random.Below(100);
        if (roll < 20) {
            std::printf("keys %s\n", KeySequence(random).c_str());
        } else if (roll < 30) {
            std::printf("format %s\n", Hex20(RandomPattern(random)).c_str());
        } else if (roll < 38) {
            std::printf("fixed2 %s\n", Hex20(RandomPattern(random)).c_str());
        } else if (roll < 53) {
            std::printf("parse %s\n", NumberText(random).c_str());
        } else if (roll < 63) {
            std::printf("store %s\n", Hex20(RandomPattern(random)).c_str());
        } else {
            const Pattern first = RandomPattern(random);
            const Pattern second = Partner(random, first);
            std::printf("%s %s %s\n", kOperations[random.Below(4)], Hex20(first).c_str(),
                        Hex20(second).c_str());
        }
    }
    return 0;
}
