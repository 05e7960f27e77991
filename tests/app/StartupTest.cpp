// Start-up failures outside the creation handler: the "Application Error" box and
// exit code 1, through the program's own entry sequence.

#include "ModalBox.h"

#include "app/Shell.h"
#include "app/StartupError.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"
#include "textform/TextForm.h"
#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <regex>

namespace zimbalo::test {
namespace {

// Runs the program's entry sequence on damaged window definitions and checks the error box, the
// exit code and the globals left behind; two smaller tests check the box's text and the class name
// by themselves. Renamed makes one such definition by turning the binary form into text, replacing
// the first occurrence of a string and converting it back, so the result stays well formed. The
// string must occur in the text, since replace throws std::out_of_range when find reports no
// match.
std::vector<std::uint8_t> Renamed(const std::string& from, const std::string& to)
{
    std::string text = BinaryToText(BrenvikDefinition());
    text.replace(text.find(from), from.size(), to);
    return TextToBinary(text);
}

TEST(StartupFailure, ShowsTheApplicationErrorBoxAndEndsWithOne)
{
    const std::span<const std::uint8_t> carried = BrenvikDefinition();
    std::vector<std::uint8_t> wrongSignature(carried.begin(), carried.end());
    wrongSignature[0] = 'X';
    struct Case {
        const char* what;
        std::vector<std::uint8_t> definition;
        const char* className;
        const char* message;
    };
    // Each case fails at a different point: the data runs out after 200 bytes, the altered first
    // byte is refused, or the definition can be read but holds no component named Calc.
    const Case cases[] = {
        {"cut short", {carried.begin(), carried.begin() + 200}, "EReadError", "Stream read error."},
        {"not a definition", wrongSignature, "EReadError", "Invalid stream format."},
        {"display missing", Renamed("object Calc:", "object Calx:"), "EReadError",
         "Component Calc not found."},
    };
    const std::string program =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
    for (const Case& c : cases) {
        ModalBox box;
        // Must come before ZimbaloMain, which shows the box itself and returns only afterwards.
        box.Expect();
        EXPECT_EQ(ZimbaloMain(c.definition), 1) << c.what;
        ASSERT_TRUE(box.Seen()) << c.what;
        EXPECT_EQ(box.Caption(), "Application Error");
        EXPECT_EQ(box.Icon(), QMessageBox::Critical);
        EXPECT_EQ(box.ButtonCount(), 1);
        // The groups are the class, the module, the address as eight hexadecimal digits and the
        // message. The whole text has to match, line ends included.
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(
            box.Text(), parts,
            std::regex("Exception (\\w+) in module (\\S+) at ([0-9A-F]{8})\\.\r\n(.*)\r\n")))
            << box.Text();
        EXPECT_EQ(parts[1], c.className) << c.what;
        EXPECT_EQ(parts[2], program) << "the toolkit is linked into the program";
        EXPECT_NE(parts[3], "00000000") << "the place of the throw was found";
        EXPECT_EQ(parts[4], c.message);
        // Both globals must be null again after a failed start, as the next case runs the entry
        // sequence in the same process.
        EXPECT_EQ(Brenvik, nullptr);
        EXPECT_EQ(Application, nullptr);
    }
}

TEST(StartupFailure, TextFollowsTheRunTimeFormat)
{
    struct Case {
        const char* message;
        const char* text;
    };
    // A period is added unless the message already ends in one or is empty; a closing bracket
    // still gets one.
    const Case cases[] = {
        {"Stream read error",
         "Exception EReadError in module zimbalo at 0001A2F0.\r\nStream read error.\r\n"},
        {"Ends in a period.",
         "Exception EReadError in module zimbalo at 0001A2F0.\r\nEnds in a period.\r\n"},
        {"Ends in a bracket)",
         "Exception EReadError in module zimbalo at 0001A2F0.\r\nEnds in a bracket).\r\n"},
        {"", "Exception EReadError in module zimbalo at 0001A2F0.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplicationErrorText("EReadError", "zimbalo", 0x1A2F0, c.message), c.text);
    }
}

TEST(StartupFailure, ClassNamesOfOtherFailures)
{
    // The name comes without its namespace, and a thrown value that is no exception object, such
    // as 42, falls back to "Exception".
    EXPECT_EQ(FailureClassName(std::make_exception_ptr(std::bad_alloc())), "bad_alloc");
    EXPECT_EQ(FailureClassName(std::make_exception_ptr(EReadError("x"))), "EReadError");
    EXPECT_EQ(FailureClassName(std::make_exception_ptr(42)), "Exception");
}

} // namespace
} // namespace zimbalo::test
