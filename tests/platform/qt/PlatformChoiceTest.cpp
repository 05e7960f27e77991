/*
 * Checks which Qt platforms are chosen from the display environment and what the user is told when
 * no display can be used. The table of cases gives ChoosePlatforms a probe that answers from a set
 * of paths, so the choice is tested without a compositor or an X server. The failure text is
 * compared word for word. The last test binds real Unix sockets in a temporary folder, tries
 * SocketAnswers on them, then passes it to ChoosePlatforms as the probe, joining the two halves.
 */
#include "platform/qt/PlatformChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zimbalo {
namespace {

using std::nullopt;

struct ChoiceCase {
    const char* what;
    // Filled by position, so the order matters. nullopt is a variable that is not set and "" one
    // that is set but empty; the rows tell them apart to show that an empty value counts as none.
    DisplayEnvironment
        environment; // QT_QPA_PLATFORM, WAYLAND_DISPLAY, WAYLAND_SOCKET, XDG_RUNTIME_DIR, DISPLAY
    // May also hold paths that must not be tried: the rows without a runtime folder list both
    // "wayland-1" and "/wayland-1", so probing either by mistake would find an answer and change
    // the result.
    std::set<std::string> listening; // the sockets a compositor answers on
    // In Qt's own form, in order of preference and split by semicolons. It is empty in just those
    // rows that expect a problem text.
    const char* platforms;
    const char* problem;
};

TEST(PlatformChoiceTest, WaylandOnlyWhereACompositorAnswersThenX)
{
    const ChoiceCase cases[] = {
        {"a Wayland session with Xwayland",
         {nullopt, "wayland-0", nullopt, "/run/user/1000", ":0"},
         {"/run/user/1000/wayland-0"},
         "wayland;xcb",
         ""},
        {"Wayland only",
         {nullopt, "wayland-0", nullopt, "/run/user/1000", nullopt},
         {"/run/user/1000/wayland-0"},
         "wayland",
         ""},
        {"the compositor crashed, its socket left behind, X still there",
         {nullopt, "wayland-0", nullopt, "/run/user/1000", ":0"},
         {},
         "xcb",
         ""},
        {"the compositor crashed and no X",
         {nullopt, "wayland-0", nullopt, "/run/user/1000", nullopt},
         {},
         "",
         "zimbalo: no display to show the window on: no Wayland compositor answers at "
         "/run/user/1000/wayland-0, and DISPLAY is not set"},
        {"an empty DISPLAY is none",
         {nullopt, "wayland-0", nullopt, "/run/user/1000", ""},
         {},
         "",
         "zimbalo: no display to show the window on: no Wayland compositor answers at "
         "/run/user/1000/wayland-0, and DISPLAY is not set"},
        {"an absolute socket path needs no runtime folder",
         {nullopt, "/tmp/wl/compositor", nullopt, nullopt, nullopt},
         {"/tmp/wl/compositor"},
         "wayland",
         ""},
        {"a relative name without a runtime folder",
         {nullopt, "wayland-1", nullopt, nullopt, nullopt},
         {"wayland-1", "/wayland-1"},
         "",
         "zimbalo: no display to show the window on: WAYLAND_DISPLAY is wayland-1 but "
         "XDG_RUNTIME_DIR is not set, and DISPLAY is not set"},
        {"a relative name without a runtime folder, X there",
         {nullopt, "wayland-1", nullopt, "", ":1"},
         {"wayland-1", "/wayland-1"},
         "xcb",
         ""},
        {"a socket handed over", {nullopt, nullopt, "5", nullopt, nullopt}, {}, "wayland", ""},
        {"plain X11",
         {nullopt, nullopt, nullopt, "/run/user/1000", ":0"},
         {"/run/user/1000/wayland-0"},
         "xcb",
         ""},
        {"a DISPLAY that may name no server is still Qt's to try",
         {nullopt, nullopt, nullopt, nullopt, "nonsense:::x"},
         {},
         "xcb",
         ""},
        {"nothing at all",
         {nullopt, nullopt, nullopt, nullopt, nullopt},
         {},
         "",
         "zimbalo: no display to show the window on: neither WAYLAND_DISPLAY nor DISPLAY is set"},
        {"an empty WAYLAND_DISPLAY is none",
         {nullopt, "", nullopt, "/run/user/1000", nullopt},
         {"/run/user/1000/"},
         "",
         "zimbalo: no display to show the window on: neither WAYLAND_DISPLAY nor DISPLAY is set"},
        {"asked for offscreen",
         {"offscreen", nullopt, nullopt, nullopt, nullopt},
         {},
         "offscreen",
         ""},
        {"asked for wayland is kept, answering or not",
         {"wayland", "wayland-0", nullopt, "/run/user/1000", ":0"},
         {},
         "wayland",
         ""},
        {"asked for a platform Qt may not have",
         {"nosuch", nullopt, nullopt, nullopt, nullopt},
         {},
         "nosuch",
         ""},
        {"an empty QT_QPA_PLATFORM asks nothing",
         {"", nullopt, nullopt, nullopt, ":0"},
         {},
         "xcb",
         ""},
    };
    for (const ChoiceCase& c : cases) {
        // Fresh for each case, so the checks below see only the paths this choice tried.
        std::vector<std::string> probed;
        const PlatformChoice choice = ChoosePlatforms(c.environment, [&](const std::string& path) {
            probed.push_back(path);
            return c.listening.count(path) != 0;
        });
        EXPECT_EQ(choice.platforms, c.platforms) << c.what;
        EXPECT_EQ(choice.problem, c.problem) << c.what;
        // The expected value comes from the row itself: "offscreen" counts as asked for, while a
        // missing or an empty QT_QPA_PLATFORM does not.
        EXPECT_EQ(choice.asked,
                  c.environment.qpaPlatform.has_value() && !c.environment.qpaPlatform->empty())
            << c.what;
        // One choice may probe once at most, and only at the path WaylandSocketPath gives:
        // wayland-0 under /run/user/1000 must be tried as /run/user/1000/wayland-0.
        EXPECT_LE(probed.size(), 1U) << c.what;
        for (const std::string& path : probed) {
            EXPECT_EQ(path, WaylandSocketPath(c.environment)) << c.what;
        }
    }
}

TEST(PlatformChoiceTest, TheFailureNamesThePlatformsAndTheirDisplays)
{
    // Both displays are set but the runtime folder is not, so each message shows which variables
    // belong to the platforms it names.
    const DisplayEnvironment environment{nullopt, "gone", nullopt, nullopt, ":97"};
    EXPECT_EQ(PlatformFailure(environment, "xcb"),
              "zimbalo: cannot open a display through Qt's platform \"xcb\" (DISPLAY=:97)");
    EXPECT_EQ(PlatformFailure(environment, "wayland;xcb"),
              "zimbalo: cannot open a display through Qt's platform \"wayland;xcb\" "
              "(WAYLAND_DISPLAY=gone, XDG_RUNTIME_DIR not set, DISPLAY=:97)");
    // A platform tied to neither display gets no list of variables, though both are set.
    EXPECT_EQ(PlatformFailure(environment, "nosuch"),
              "zimbalo: cannot open a display through Qt's platform \"nosuch\"");
}

// Real files in a folder of their own: what is left of a compositor decides.
class SocketProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the folder's final name
        // over the X's.
        char name[] = "/tmp/zimbalo-socket-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override
    {
        // Closing a bound socket leaves its file in place, so the folder still has to be removed
        // afterwards.
        for (const int fd : listening_) {
            close(fd);
        }
        std::filesystem::remove_all(folder_);
    }

    // A socket bound at `name`; it listens, or is closed at once, leaving its
    // file behind as a crashed compositor does.
    std::string Socket(const char* name, bool listens)
    {
        const std::string path = folder_ + "/" + name;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() adds no terminator; the zeroed address and the one byte held back provide it.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_GE(fd, 0);
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        if (listens) {
            // No one calls accept: the kernel completes a connection to a listening socket as long
            // as its queue has room.
            EXPECT_EQ(listen(fd, 4), 0);
            listening_.push_back(fd);
        } else {
            close(fd);
        }
        return path;
    }

    std::string folder_;
    // Descriptors kept open until TearDown, so that the sockets go on listening throughout the
    // test.
    std::vector<int> listening_;
};

TEST_F(SocketProbeTest, OnlyAListeningSocketAnswers)
{
    const std::string live = Socket("live", true);
    const std::string stale = Socket("stale", false);
    const std::string plain = folder_ + "/plain";
    // The temporary stream is closed at the end of this statement, so the file is there before it
    // is probed.
    std::ofstream(plain) << "not a socket";
    EXPECT_TRUE(SocketAnswers(live));
    EXPECT_FALSE(SocketAnswers(stale)) << "a socket file no one listens on";
    EXPECT_FALSE(SocketAnswers(plain)) << "a file that is no socket";
    EXPECT_FALSE(SocketAnswers(folder_)) << "a folder";
    EXPECT_FALSE(SocketAnswers(folder_ + "/missing"));
    EXPECT_FALSE(SocketAnswers(""));
    // 200 characters are more than sun_path holds (108 bytes on Linux).
    EXPECT_FALSE(SocketAnswers(folder_ + "/" + std::string(200, 'x'))) << "too long for an address";

    // "live" is relative, so it is looked for in folder_, where the listening socket is. With no
    // DISPLAY the answer is "wayland" alone.
    const DisplayEnvironment environment{nullopt, "live", nullopt, folder_, nullopt};
    EXPECT_EQ(ChoosePlatforms(environment, SocketAnswers).platforms, "wayland");
    // Here the socket's file exists but nobody listens, so only the X display is left to choose.
    const DisplayEnvironment crashed{nullopt, "stale", nullopt, folder_, ":0"};
    EXPECT_EQ(ChoosePlatforms(crashed, SocketAnswers).platforms, "xcb");
}

} // namespace
} // namespace zimbalo
