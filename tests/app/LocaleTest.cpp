// Number texts never go through the C/C++ locale: under a locale whose decimal
// separator is "," the calculator still reads and writes ".". Run by the script
// polish-locale, which sets LC_ALL=pl_PL.UTF-8.

#include "WindowFixture.h"

#include "mainwindow/MainWindowDefinition.h"

#include <clocale>
#include <cstdio>
#include <sstream>

namespace zimbalo::test {
namespace {

class PolishLocale : public WindowTest {};

TEST_F(PolishLocale, DecimalPointStaysAPoint)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 3.5);
    ASSERT_EQ(std::string(text), "3,5")
        << "the C locale is not Polish; run through tests/app/polish-locale";
    std::ostringstream stream;
    stream.imbue(std::locale(""));
    stream << 3.5;
    EXPECT_EQ(stream.str(), "3,5") << "the C++ locale is Polish as well";

    Start(BrenvikDefinition());
    Keys("2.5+1=");
    EXPECT_EQ(Display(), "3.5");
    Keys("n");
    EXPECT_EQ(Display(), "-3.5");
    Keys("*2=");
    EXPECT_EQ(Display(), "-7");
}

} // namespace
} // namespace zimbalo::test
