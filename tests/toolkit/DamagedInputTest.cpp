// Damaged definitions: each must fail with one clear toolkit message, both when
// read into components and when converted to text, never crash or allocate what
// the input does not hold.

#include "DefinitionBytes.h"
#include "TestComponents.h"
#include "common/Fails.h"
#include "common/TestBytes.h"

#include "base/Errors.h"
#include "textform/TextForm.h"
#include "toolkit/Reader.h"

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

// Feeds damaged definitions to the component reader and to the text converter and checks the
// message each one gives. Head is a form's start with one widget opened in it, Tail closes both,
// and the cases put their damage between, before or after these. Cases builds one table with two
// expected messages per entry, because the reader also checks names and values against the
// components' properties while the converter looks at the form of the bytes. Both tests walk that
// same table, so a new case is checked both ways.
const std::string Head = "TPF0" + S("TTestForm") + S("F") + B({0}) + S("TTestWidget") + S("W");
// The zeros end, in order, the widget's properties, the widget's children and the form's children.
// The form's own properties were already ended in Head.
const std::string Tail = B({0, 0, 0});

// One widget property, then the ends of the widget and the form.
std::string WithProperty(const std::string& property)
{
    return Head + property + Tail;
}

// Opens widgets inside one another, each with its property list already ended. Depth + 1 zeros
// then end the child lists: for depth 100 that is 100 widgets and the form, 101 zeros, so the
// depth is what is wrong and not a missing end.
std::string Nested(int depth)
{
    std::string bytes = "TPF0" + S("TTestForm") + S("") + B({0});
    for (int i = 0; i < depth; ++i) {
        bytes += S("TTestWidget") + S("") + B({0});
    }
    return bytes + std::string(static_cast<std::size_t>(depth) + 1, '\0');
}

struct Case {
    const char* what;
    std::string bytes;
    std::string readMessage; // empty: reading succeeds
    std::string textMessage; // empty: converting succeeds
};

// The two messages differ where one side stops earlier or knows more. A list given for Caption is
// refused by the reader at its kind byte, while the converter goes on into the list and runs out
// of data. An unknown set element fails in the reader but is still well-formed text for the
// converter.
std::vector<Case> Cases()
{
    const std::string read = "Stream read error";
    const std::string invalid = "Invalid property value";
    // Lengths are little-endian: FF FF FF 7F claims 2147483647 bytes with a few behind it, and
    // must end as a read error. Likewise a string of length 200 followed by "hi" has 2 bytes to
    // give.
    return {
        {"empty input", "", read, read},
        {"short signature", "TPF", read, read},
        {"wrong signature", "TPF1" + Head.substr(4) + Tail, "Invalid stream format",
         "Invalid stream format"},
        {"class name cut short", "TPF0" + B({9}) + "TTest", read, read},
        {"entry never closed", "TPF0" + S("TTestForm") + S("F") + B({0}), read, read},
        {"property name cut short", Head + B({10}) + "Cap", read, read},
        {"string past the data", Head + S("Caption") + B({0x06, 200}) + "hi", read, read},
        {"long string of 4 GiB", WithProperty(S("Caption") + B({0x0C, 0xFF, 0xFF, 0xFF, 0xFF})),
         read, read},
        {"integer cut short", Head + S("Width") + B({0x04, 1, 2}), read, read},
        {"binary of 2 GiB",
         WithProperty(S("Entries") + B({0x0E, 0x01}) + S("Data") +
                      B({0x0A, 0xFF, 0xFF, 0xFF, 0x7F})),
         read, read},
        {"unknown kind", WithProperty(S("Caption") + B({0x20})), invalid, "Unknown value kind 32"},
        {"extended value", WithProperty(S("Caption") + B({0x05}) + std::string(10, '\1')), invalid,
         "Extended values are not supported"},
        {"list never closed", Head + S("Caption") + B({0x01, 0x02, 1, 0x02, 1}), invalid, read},
        {"collection never closed", Head + S("Entries") + B({0x0E, 0x01}) + S("Tag") + B({2, 5, 0}),
         read, read},
        {"collection item without its opening", WithProperty(S("Entries") + B({0x0E, 0x02, 5, 0})),
         invalid, "Invalid stream format"},
        {"set never closed", Head + S("Font.Style") + B({0x0B}) + S("fsBold"), read, read},
        {"set element unknown", WithProperty(S("Font.Style") + B({0x0B}) + S("fsHuge") + B({0})),
         invalid, ""},
        {"enumeration name unknown", WithProperty(S("Level") + B({0x07}) + S("lvHuge")), invalid,
         ""},
        {"integer for a boolean", WithProperty(S("Visible") + B({0x02, 1})), invalid, ""},
        {"string for an integer", WithProperty(S("Width") + B({0x06}) + S("7")), invalid, ""},
        {"identifier for a string", WithProperty(S("Caption") + B({0x07}) + S("x")), invalid, ""},
        {"value for a nested object", WithProperty(S("Font") + B({0x06}) + S("x")), invalid, ""},
        {"unknown property", WithProperty(S("Foo") + B({0x02, 1})), "Property Foo does not exist",
         ""},
        {"path through a plain property", WithProperty(S("Caption.Name") + B({0x06}) + S("x")),
         "Property Caption.Name does not exist", ""},
        {"name that is no identifier", WithProperty(S("a b") + B({0x02, 1})),
         "Property a b does not exist", "Invalid name in definition"},
        {"empty class name", "TPF0" + S("") + S("") + B({0, 0}), "", "Invalid name in definition"},
        {"entries nested too deeply", Nested(100), "Definition nested too deeply",
         "Definition nested too deeply"},
        {"lists nested too deeply", WithProperty(S("Caption") + std::string(100, '\1')), invalid,
         "Definition nested too deeply"},
        {"data after the definition", Head + Tail + "x", "",
         "Unexpected data after the definition"},
    };
}

TEST(DamagedInput, ReadingFailsWithOneClearMessage)
{
    RegisterTestClasses();
    for (const Case& c : Cases()) {
        // A new form for each case, so that nothing left by one can change the count or state seen
        // in the next.
        TTestForm form;
        TMemoryStream stream(BytesOf(c.bytes));
        if (c.readMessage.empty()) {
            EXPECT_NO_THROW(ReadComponent(stream, form)) << c.what;
        } else {
            EXPECT_TRUE(FailsWith<Exception>([&] { ReadComponent(stream, form); }, c.readMessage))
                << c.what;
        }
        // In a case that reads well the count is compared with itself, so this bears on the
        // failures: a widget made before the damage was met must be gone again.
        EXPECT_EQ(form.ComponentCount(), c.readMessage.empty() ? form.ComponentCount() : 0)
            << c.what;
        // The loading state has to end on the failing path as well as on the good one.
        EXPECT_FALSE(form.InState(csLoading)) << c.what;
    }
    // The log is shared with other tests; hooks that ran during these readings must not show up
    // there.
    HookLog().clear();
}

TEST(DamagedInput, ConvertingToTextFailsWithOneClearMessage)
{
    // No component takes part here, so a property no class has, such as Foo, converts without an
    // error.
    for (const Case& c : Cases()) {
        if (c.textMessage.empty()) {
            EXPECT_NO_THROW(BinaryToText(BytesOf(c.bytes))) << c.what;
        } else {
            EXPECT_TRUE(
                FailsWith<Exception>([&] { BinaryToText(BytesOf(c.bytes)); }, c.textMessage))
                << c.what;
        }
    }
}

} // namespace
} // namespace zimbalo::test
