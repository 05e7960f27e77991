// Number texts never go through the C/C++ locale: under a locale whose decimal
// separator is "," the calculator still reads and writes ".". Run by the script
// polish-locale with LC_ALL=pl_PL.UTF-8; skipped in a plain run.

#include "WindowFixture.h"

#include "KalkulatorKod/BrenvikDefinition.h"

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
    if (std::string(text) != "3,5") {
        GTEST_SKIP() << "the C locale's separator is not ',' here; run through tests/app/polish-locale";
    }
    std::ostringstream stream;
    stream.imbue(std::locale(""));
    stream << 3.5;
    EXPECT_EQ(stream.str(), "3,5") << "the C++ locale is Polish as well";

    Start(BrenvikDefinition());
    Keys("2.5+1=");
    EXPECT_EQ(Display(), "3.5");
    Keys("~");
    EXPECT_EQ(Display(), "-3.5");
    Keys("*2=");
    EXPECT_EQ(Display(), "-7");
}

} // namespace
} // namespace zimbalo::test
