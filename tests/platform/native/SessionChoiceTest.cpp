/*
 * Checks which back end serves a session and where the separate Qt program is looked for. Each
 * decision gets its environment as plain values, so the tests never touch the real variables and
 * do not depend on the desktop they run on. Two tables feed QtServesSession and
 * NativeWaylandServes, and short checks cover the fallbacks for when Wayland or X cannot be used.
 * The values are given by position, so their order in each row matters.
 */
#include "platform/native/SessionChoice.h"
#include "platform/native/QtHandOver.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

// Marks the variable as present even when its text is empty. A default EnvironmentValue means
// unset, and the tables try both because an empty display has to count as none.
EnvironmentValue Set(std::string_view value)
{
    return {true, value};
}

struct SessionCase {
    const char* what;
    // By position: Wayland display, X display, session type, Qt platform, and last the back end
    // asked for, which the first table leaves out.
    SessionEnvironment environment;
    // The expected answer of whichever function the table is for; in the second table true means
    // that the native Wayland back end serves.
    bool qt;
};

TEST(SessionChoiceTest, QtServesWaylandSessionsAndOffscreen)
{
    const EnvironmentValue unset;
    // A requested Qt platform outranks the session type, and the first entry of its list decides:
    // "wayland;xcb" gives true, "xcb;wayland" false. Without a request, a Wayland display is
    // enough only if the session type is wayland, or if there is neither a session type nor an X
    // display. Offscreen needs no display.
    const SessionCase cases[] = {
        {"plain X11", {unset, Set(":0"), Set("x11"), unset}, false},
        {"nothing set", {unset, unset, unset, unset}, false},
        {"X11 session with a Wayland display about",
         {Set("wayland-0"), Set(":0"), Set("x11"), unset},
         false},
        {"Xwayland without a session type", {Set("wayland-0"), Set(":0"), unset, unset}, false},
        {"Wayland only", {Set("wayland-0"), unset, unset, unset}, true},
        {"Wayland with an empty DISPLAY", {Set("wayland-0"), Set(""), unset, unset}, true},
        {"Wayland session with Xwayland",
         {Set("wayland-0"), Set(":0"), Set("wayland"), unset},
         true},
        {"Qt asked for wayland", {Set("wayland-0"), Set(":0"), Set("x11"), Set("wayland")}, true},
        {"Qt asked for wayland first",
         {Set("wayland-0"), Set(":0"), unset, Set("wayland;xcb")},
         true},
        {"Qt asked for wayland-egl",
         {Set("wayland-0"), Set(":0"), unset, Set("wayland-egl")},
         true},
        {"Qt asked for xcb on Wayland",
         {Set("wayland-0"), Set(":0"), Set("wayland"), Set("xcb")},
         false},
        {"Qt asked for xcb first", {Set("wayland-0"), Set(":0"), unset, Set("xcb;wayland")}, false},
        {"wayland asked without a compositor", {unset, Set(":0"), unset, Set("wayland")}, false},
        {"offscreen", {unset, Set(":0"), unset, Set("offscreen")}, true},
        {"offscreen with options", {unset, unset, unset, Set("offscreen:size=1")}, true},
        {"empty WAYLAND_DISPLAY", {Set(""), unset, unset, unset}, false},
    };
    for (const SessionCase& c : cases) {
        EXPECT_EQ(QtServesSession(c.environment), c.qt) << c.what;
    }
}

TEST(SessionChoiceTest, TheNativeWaylandBackEndServesWaylandSessionsUnlessQtIsAskedFor)
{
    const EnvironmentValue unset;
    // Asking for the native back end does not force it: an X11 session, a Qt platform of xcb or
    // offscreen, or a missing Wayland display still gives false.
    const EnvironmentValue native = Set("native");
    const SessionCase cases[] = {
        {"Wayland only", {Set("wayland-0"), unset, unset, unset, unset}, true},
        {"Wayland only, asked for Qt", {Set("wayland-0"), unset, unset, unset, Set("qt")}, false},
        {"Wayland only, asked for the native one",
         {Set("wayland-0"), unset, unset, unset, native},
         true},
        {"Wayland session with Xwayland, asked for Qt",
         {Set("wayland-0"), Set(":0"), Set("wayland"), unset, Set("qt")},
         false},
        {"Wayland session with Xwayland",
         {Set("wayland-0"), Set(":0"), Set("wayland"), unset, native},
         true},
        {"Qt asked for wayland",
         {Set("wayland-0"), Set(":0"), unset, Set("wayland"), native},
         true},
        {"X11 session with a Wayland display about",
         {Set("wayland-0"), Set(":0"), Set("x11"), unset, native},
         false},
        {"Qt asked for xcb on Wayland",
         {Set("wayland-0"), Set(":0"), Set("wayland"), Set("xcb"), native},
         false},
        {"offscreen stays Qt's", {Set("wayland-0"), unset, unset, Set("offscreen"), native}, false},
        {"no Wayland display", {unset, Set(":0"), Set("wayland"), unset, native}, false},
        {"empty WAYLAND_DISPLAY", {Set(""), unset, unset, unset, native}, false},
    };
    for (const SessionCase& c : cases) {
        // Not the opposite of QtServesSession: a session with only a Wayland display gives true
        // from both, so neither answer can be derived from the other.
        EXPECT_EQ(NativeWaylandServes(c.environment), c.qt) << c.what;
    }
    // The Wayland display is set in all three, so the X display alone decides, and an empty one
    // counts as missing.
    EXPECT_TRUE(XServesWithoutWayland({Set("wayland-0"), Set(":0"), {}, {}, native}));
    EXPECT_FALSE(XServesWithoutWayland({Set("wayland-0"), Set(""), {}, {}, native}));
    EXPECT_FALSE(XServesWithoutWayland({Set("wayland-0"), {}, {}, {}, native}));
}

TEST(SessionChoiceTest, WithoutXQtServesOnlyWhereThereIsWayland)
{
    // The mirror case: the X display is set throughout, and only a Wayland display that is not
    // empty gives true.
    EXPECT_TRUE(QtServesWithoutX({Set("wayland-0"), Set(":0"), {}, {}}));
    EXPECT_FALSE(QtServesWithoutX({{}, Set(":0"), {}, {}}));
    EXPECT_FALSE(QtServesWithoutX({Set(""), Set(":0"), {}, {}}));
}

TEST(QtHandOverTest, LooksNextToTheProgramThenInItsLibexec)
{
    // The order is the order of search. The second place is built by joining text, so the ".."
    // stays in the path as written.
    const std::vector<std::string> installed = {"/usr/bin/zimbalo-qt",
                                                "/usr/bin/../libexec/zimbalo/zimbalo-qt"};
    EXPECT_EQ(QtProgramPlaces("/usr/bin/zimbalo"), installed);
    // A program name without a slash has no directory part, so "." stands in for it.
    const std::vector<std::string> bare = {"./zimbalo-qt", "./../libexec/zimbalo/zimbalo-qt"};
    EXPECT_EQ(QtProgramPlaces("zimbalo"), bare);
}

} // namespace
} // namespace zimbalo
