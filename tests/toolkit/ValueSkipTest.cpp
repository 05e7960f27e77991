// Skipping stored values: every kind is passed over whole and no further, nesting
// past the limit fails, and damaged values fail with the reader's messages.

#include "DefinitionBytes.h"
#include "common/Fails.h"
#include "common/TestBytes.h"

#include "base/Errors.h"
#include "toolkit/Stream.h"
#include "toolkit/ValueIO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zimbalo::test {
namespace {

// One value, then a byte that is not part of it.
const std::string After = B({0xEE});

// The foreign byte behind each value lets a skip that goes too far succeed and show up in the
// position, instead of failing at the end of the stream.
TEST(ValueSkip, EveryKindIsSkippedWholeAndNoFurther)
{
    struct Case {
        const char* kind;
        std::string value;
    };
    // Lists and collections end with a zero byte. In the list of two, 02 05 is the integer 5 and
    // 06 starts the string. In the collection, 01 opens an item and 00 ends its properties; the
    // second item closes with a binary value of count 0, whose four zero bytes must not be taken
    // for end marks, followed by one zero for the item and one for the collection.
    const std::vector<Case> cases = {
        {"null", B({0x00})},
        {"empty list", B({0x01, 0x00})},
        {"list of two", B({0x01, 0x02, 0x05, 0x06}) + S("ab") + B({0x00})},
        {"int8", B({0x02, 0xFF})},
        {"int16", B({0x03, 0x34, 0x12})},
        {"int32", B({0x04, 0x78, 0x56, 0x34, 0x12})},
        {"extended", B({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"string", B({0x06}) + S("Zimbalo")},
        {"identifier", B({0x07}) + S("clRed")},
        {"false", B({0x08})},
        {"true", B({0x09})},
        {"binary", B({0x0A, 0x03, 0, 0, 0, 1, 2, 3})},
        {"empty set", B({0x0B, 0x00})},
        {"set of two", B({0x0B}) + S("fsBold") + S("fsItalic") + B({0x00})},
        {"long string", B({0x0C, 0x02, 0, 0, 0}) + "ok"},
        {"nil", B({0x0D})},
        {"empty collection", B({0x0E, 0x00})},
        {"collection of two items", B({0x0E, 0x01}) + S("Tag") + B({0x02, 0x07, 0x00, 0x01}) +
                                        S("Name") + B({0x06}) + S("x") + S("Data") +
                                        B({0x0A, 0, 0, 0, 0, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        TMemoryStream stream(BytesOf(c.value + After));
        ValueInput input(stream);
        input.SkipValue(1);
        // The expected position leaves out the added byte, so both stopping short and running over
        // are caught.
        EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(c.value.size())) << c.kind;
    }
}

TEST(ValueSkip, PropertiesAreSkippedThroughTheirEnd)
{
    // Caption is the string '7' and Tag the integer 1. The last zero ends the property list and
    // has to be consumed with it.
    const std::string properties =
        S("Caption") + B({0x06}) + S("7") + S("Tag") + B({0x02, 0x01, 0x00});
    TMemoryStream stream(BytesOf(properties + After));
    ValueInput input(stream);
    input.SkipProperties(1);
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(properties.size()));
}

TEST(ValueSkip, NestingPastTheLimitIsReadError)
{
    // A list holds its values one level deeper: MaxNestingDepth lists fit from level 1.
    const int fits = MaxNestingDepth;
    // Opens the lists one inside the other and closes them all again. The strings are built by
    // count, since a literal would stop at its first zero byte.
    const std::string deepest = std::string(static_cast<std::size_t>(fits), '\x01') +
                                std::string(static_cast<std::size_t>(fits), '\x00');
    TMemoryStream fitting(BytesOf(deepest));
    ValueInput fittingInput(fitting);
    EXPECT_NO_THROW(fittingInput.SkipValue(1));

    // One more list around the deepest allowed value, properly closed, so depth is the one thing
    // wrong with it.
    TMemoryStream tooDeep(BytesOf("\x01" + deepest + B({0x00})));
    ValueInput tooDeepInput(tooDeep);
    EXPECT_TRUE(
        FailsWith<EReadError>([&] { tooDeepInput.SkipValue(1); }, "Definition nested too deeply"));
}

TEST(ValueSkip, DamagedValuesFail)
{
    const char* const invalid = "Invalid property value";
    const char* const cutShort = "Stream read error";
    struct Case {
        const char* what;
        std::string value;
        const char* message;
    };
    // The first two fail by their kind: 0x0F is one past the collection kind, and an item has to
    // open with 01, not 02. The others announce more than the stream holds; the binary value
    // claims 0x7FFFFFFF bytes and brings one, and must end as a read error like the rest.
    const std::vector<Case> cases = {
        {"unknown kind", B({0x0F}), invalid},
        {"collection item that is not a list", B({0x0E, 0x02, 0x01, 0x00}), invalid},
        {"string longer than the stream", B({0x06, 0x05}) + "ab", cutShort},
        {"binary count past the end", B({0x0A, 0xFF, 0xFF, 0xFF, 0x7F, 1}), cutShort},
        {"list without its end", B({0x01, 0x09}), cutShort},
        {"extended cut short", B({0x05, 0, 0}), cutShort},
    };
    for (const Case& c : cases) {
        TMemoryStream stream(BytesOf(c.value));
        ValueInput input(stream);
        EXPECT_TRUE(FailsWith<EReadError>([&] { input.SkipValue(1); }, c.message)) << c.what;
    }
}

} // namespace
} // namespace zimbalo::test
