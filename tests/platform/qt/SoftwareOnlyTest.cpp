/*
 * Checks that the two Qt settings against OpenGL are made only where the user has none, and that a
 * callback can run in the user's own environment. The first test asks a predicate and leaves the
 * process alone. The second changes the real environment, needs KeepOpenGlOut before
 * WithUserEnvironment, and leaves both variables set.
 */
#include "platform/qt/SoftwareOnly.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace zimbalo {
namespace {

// The settings as "NAME=VALUE" words, in order.
std::string Words(const std::vector<EnvironmentSetting>& settings)
{
    std::string words;
    for (const EnvironmentSetting& setting : settings) {
        // The space goes before each word but the first, so no settings give the empty string.
        words += (words.empty() ? "" : " ") + setting.name + "=" + setting.value;
    }
    return words;
}

TEST(SoftwareOnlyTest, AUsersOwnSettingIsKept)
{
    struct Case {
        std::set<std::string> userSet;
        const char* settings;
    } const cases[] = {
        {{}, "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none QT_XCB_GL_INTEGRATION=none"},
        {{"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"}, "QT_XCB_GL_INTEGRATION=none"},
        {{"QT_XCB_GL_INTEGRATION"}, "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none"},
        {{"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "QT_XCB_GL_INTEGRATION"}, ""},
    };
    for (const Case& c : cases) {
        const auto isSet = [&c](const char* name) { return c.userSet.count(name) != 0; };
        EXPECT_EQ(Words(SoftwareOnlySettings(isSet)), c.settings) << c.userSet.size();
    }
}

// The web browser started from the program sees the user's environment, and the
// program its own settings again afterwards.
TEST(SoftwareOnlyTest, AProgramStartedFromHereSeesTheUsersEnvironment)
{
    // One variable unset and one set by the user: the first must vanish during the callback, the
    // second must keep its value throughout.
    unsetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
    setenv("QT_XCB_GL_INTEGRATION", "xcb_glx", 1);
    KeepOpenGlOut();
    ASSERT_STREQ(std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), "none");
    // Without this flag, a callback that was not called would skip its expectations and pass.
    bool ran = false;
    WithUserEnvironment([&ran] {
        ran = true;
        EXPECT_EQ(std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), nullptr);
        EXPECT_STREQ(std::getenv("QT_XCB_GL_INTEGRATION"), "xcb_glx");
    });
    EXPECT_TRUE(ran);
    EXPECT_STREQ(std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), "none");
    EXPECT_STREQ(std::getenv("QT_XCB_GL_INTEGRATION"), "xcb_glx");
}

} // namespace
} // namespace zimbalo
