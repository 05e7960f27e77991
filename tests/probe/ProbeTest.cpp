// The probe as scripts see it: the real executable behind a pipe.
#include "ProbeProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo::test {
namespace {

const std::string kProbe = ZIMBALO_PROBE_PATH;

struct Exchange {
    std::string command;
    std::string answer;
};

std::string NotANumber(const std::string& text)
{
    return "'" + text + "' is not a valid floating point value";
}

// Every kind of command, well formed or not, in one conversation: each answer is
// read before the next command is sent, so an answer left in a buffer shows.
const std::vector<Exchange> kConversation = {
    // keys: the display, then a TAB and a message per failure
    {"keys 2+3=", "5"},
    {"keys 2 + 3 * 4 =", "20"},
    {"keys", "0"},
    {"keys ", "0"},
    {"keys 1/3=", "0.333333333333333"},
    {"keys 5nb+", "-\t" + NotANumber("-")},
    {"keys 5+5nb=3=", "8\t" + NotANumber("-")},
    {"keys 10000000000******=", "1E160\tFloating point overflow\tFloating point overflow"},
    {"keys 100000000000000000000nn.+", "1E20.\t" + NotANumber("1E20.")},
    {"keys 5/0=", "0"},
    {"keys 12x", "error: unknown key 'x'"},
    {"keys 1\t2", "error: unknown key '\\x09'"},
    // format, fixed2: never fail; either case in
    {"format 3FFF8000000000000000", "1"},
    {"format 3fff8000000000000000", "1"},
    {"format BFFDAAAAAAAAAAAAAAAB", "-0.333333333333333"},
    {"format 80000000000000000000", "0"},
    {"format FFFF8000000000000000", "-INF"},
    {"format 7FFFC000000000000000", "NAN"},
    {"fixed2 3FFF8000000000000000", "1.00"},
    {"fixed2 4041AD78EBC5AC620000", "1E20"},
    // parse: everything after the one space, blanks kept
    {"parse 5", "4001A000000000000000"},
    {"parse  5 ", "4001A000000000000000"},
    {"parse -0", "80000000000000000000"},
    {"parse", "error: " + NotANumber("")},
    {"parse ", "error: " + NotANumber("")},
    {"parse  ", "error: " + NotANumber(" ")},
    {"parse  1 000 ", "error: " + NotANumber(" 1 000 ")},
    {"parse 1E4999", "error: " + NotANumber("1E4999")},
    // store: the double's bits, or the overflow
    {"store 3FFF8000000000000000", "3FF0000000000000"},
    {"store BFFF8000000000000000", "BFF0000000000000"},
    {"store 43FEFFFFFFFFFFFFFBFF", "7FEFFFFFFFFFFFFF"},
    {"store 43FEFFFFFFFFFFFFFC00", "error: Floating point overflow"},
    {"store 3BCD8000000000000000", "0000000000000001"},
    // the four operations, raising as the calculator does
    {"add 3FFF8000000000000000 3FFF8000000000000000", "40008000000000000000"},
    {"sub 3FFF8000000000000000 3FFF8000000000000000", "00000000000000000000"},
    {"mul 40008000000000000000 4000C000000000000000", "4001C000000000000000"},
    {"div 3FFF8000000000000000 4000C000000000000000", "3FFDAAAAAAAAAAAAAAAB"},
    {"mul 7FFE8000000000000000 40008000000000000000", "error: Floating point overflow"},
    {"div 3FFF8000000000000000 00000000000000000000", "error: Floating point division by zero"},
    {"div 00000000000000000000 80000000000000000000", "error: Invalid floating point operation"},
    {"add  3FFF8000000000000000   3FFF8000000000000000 ", "40008000000000000000"},
    // malformed commands: an answer each, and the probe goes on
    {"add 3FFF8000000000000000", "error: usage: add HEX20 HEX20"},
    {"div 3FFF8000000000000000 3FFF8000000000000000 1", "error: usage: div HEX20 HEX20"},
    {"format", "error: usage: format HEX20"},
    {"store 3FFF800000000000000", "error: not 20 hex digits: '3FFF800000000000000'"},
    {"fixed2 3FFF800000000000000G", "error: not 20 hex digits: '3FFF800000000000000G'"},
    {"sub 3FFF8000000000000000 0x3FFF800000000000000",
     "error: not 20 hex digits: '0x3FFF800000000000000'"},
    {"", "error: empty command"},
    {"   ", "error: empty command"},
    {"KEYS 1", "error: unknown command 'KEYS' (try help)"},
    {"\x01", "error: unknown command '\\x01' (try help)"},
    {"keys 1+1=", "2"},
};

TEST(Probe, AnswersEachCommandAtOnce)
{
    ProbeProcess probe(kProbe);
    for (const Exchange& exchange : kConversation) {
        EXPECT_EQ(probe.Ask(exchange.command), exchange.answer) << "command: " << exchange.command;
    }
    int exitCode = 0;
    EXPECT_EQ(probe.Finish(exitCode), "");
    EXPECT_EQ(exitCode, 0);
}

// Fed as one script, the output has exactly one line per command, in order.
TEST(Probe, OneLinePerCommandInAScript)
{
    std::string script;
    std::string expected;
    for (const Exchange& exchange : kConversation) {
        script += exchange.command + "\n";
        expected += exchange.answer + "\n";
    }
    ProbeProcess probe(kProbe);
    probe.Write(script);
    int exitCode = 0;
    EXPECT_EQ(probe.Finish(exitCode), expected);
    EXPECT_EQ(exitCode, 0);
}

TEST(Probe, LastLineWithoutLineBreakIsAnswered)
{
    ProbeProcess probe(kProbe);
    probe.Write("keys 7*6=\nkeys 9");
    int exitCode = 0;
    EXPECT_EQ(probe.Finish(exitCode), "42\n9\n");
    EXPECT_EQ(exitCode, 0);
}

TEST(Probe, LongEntriesStayOneLine)
{
    // An entry has no length limit, and a failure's message quotes all of it.
    const std::string digits(4000, '9');
    const std::string tooMany(5000, '9');
    ProbeProcess probe(kProbe);
    EXPECT_EQ(probe.Ask("keys " + digits), digits);
    EXPECT_EQ(probe.Ask("keys " + digits + "n"), "-1E4000");
    EXPECT_EQ(probe.Ask("keys " + digits + "+"), digits + "\tFloating point overflow");
    EXPECT_EQ(probe.Ask("keys " + tooMany + "n"), tooMany + "\t" + NotANumber(tooMany));
    EXPECT_EQ(probe.Ask("parse " + tooMany), "error: " + NotANumber(tooMany));
    EXPECT_EQ(probe.Ask("keys 1+1="), "2");
}

TEST(Probe, HelpListsTheCommands)
{
    ProbeProcess probe(kProbe);
    const std::string help = probe.Ask("help");
    for (const char* word :
         {"keys", "format", "fixed2", "parse", "store", "add", "sub", "mul", "div"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

} // namespace
} // namespace zimbalo::test
