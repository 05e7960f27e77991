// The back ends' pointer decisions without a display: one row per case, the
// events in the order a window system delivers them, and what each one says
// follows. Positions are screen pixels, times milliseconds.

#include "widgets/PointerRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zimbalo {
namespace {

// Press, Motion, Release and Leave yield a verdict from the rules; Enter, RequestMove and
// HandedOver only change their state, so their steps come out as '.' in Verdicts.
enum class Kind { Press, Motion, Release, Enter, Leave, RequestMove, HandedOver };

struct Step {
    Kind kind;
    TMouseButton button = TMouseButton::mbLeft;
    // Only a Press passes its time to the rules. The time in an Up step just helps the reader
    // follow the row.
    PointerTime time = 0;
    Point at;
    TShiftState held = 0; // after the event
};

constexpr auto L = TMouseButton::mbLeft;
constexpr auto R = TMouseButton::mbRight;
constexpr auto M = TMouseButton::mbMiddle;

// Any button other than right or middle counts as the left one. The result names a single button,
// so a step with several held has to spell out its flags.
TShiftState HeldBy(TMouseButton button)
{
    return button == R ? ssRight : button == M ? ssMiddle : ssLeft;
}
// The held flags name this button alone, even in a row where another is down already. That does no
// harm, because Verdicts gives a press no flags.
Step Down(TMouseButton button, PointerTime time, Point at)
{
    return {Kind::Press, button, time, at, HeldBy(button)};
}
// `held` is what stays down after this release: 0 for the last button, ssRight when the left goes
// up with the right still pressed.
Step Up(TMouseButton button, PointerTime time, Point at, TShiftState held = 0)
{
    return {Kind::Release, button, time, at, held};
}
// The button reaches the rules only as a held flag, since Motion takes no button of its own.
Step Drag(TMouseButton button, Point at)
{
    return {Kind::Motion, button, 0, at, HeldBy(button)};
}
// No button is held here; L merely fills the field and is not passed on.
Step Hover(Point at)
{
    return {Kind::Motion, L, 0, at, 0};
}
// The request names its own button, which may differ from the one pressed. A row uses that to ask
// for the right button while only the left is down.
Step AskToMove(TMouseButton button)
{
    return {Kind::RequestMove, button, 0, {}, 0};
}
// The back end has handed the move that began over to the window system.
Step HandOver()
{
    return {Kind::HandedOver, L, 0, {}, 0};
}
Step In()
{
    return {Kind::Enter, L, 0, {}, 0};
}
// Pass the flags when the pointer leaves during a press; the default stands for a plain leave with
// the buttons up.
Step Out(TShiftState held = 0)
{
    return {Kind::Leave, L, 0, {}, held};
}

// One letter a verdict, '.' for a step with none: 'D' a double click, 'L' tell
// the form the pointer left, 'M' hand the move to the window system, 'C' call
// the move handed over off.
std::string Verdicts(PointerRules& rules, const std::vector<Step>& steps)
{
    std::string letters;
    for (const Step& step : steps) {
        // A fresh verdict for each step, so that a kind that returns none cannot repeat the
        // letters of the step before.
        PointerVerdict verdict;
        switch (step.kind) {
        case Kind::Press:
            verdict = rules.Press(step.button, step.time, step.at);
            break;
        case Kind::Motion:
            verdict = rules.Motion(step.at, step.held);
            break;
        case Kind::Release:
            verdict = rules.Release(step.button, step.at, step.held);
            break;
        case Kind::Enter:
            rules.Enter();
            break;
        case Kind::Leave:
            verdict = rules.Leave(step.held);
            break;
        case Kind::RequestMove:
            rules.RequestMove(step.button);
            break;
        case Kind::HandedOver:
            rules.MoveHandedOver();
            break;
        }
        // A step can add more than one letter, so the '.' depends on whether the string grew.
        // Letters of one step keep the order D, L, M, C: a release that tells of the leave and
        // calls the move off reads "LC", and seven steps can give eight letters.
        const std::size_t before = letters.size();
        letters += verdict.doubleClick ? "D" : "";
        letters += verdict.leave ? "L" : "";
        letters += verdict.beginMove ? "M" : "";
        letters += verdict.cancelMove ? "C" : "";
        letters += letters.size() == before ? "." : "";
    }
    return letters;
}

// `what` is printed when the row fails. `verdicts` is compared by content, because the other side
// of the comparison is a std::string.
struct Case {
    const char* what;
    PointerSettings settings;
    std::vector<Step> steps;
    const char* verdicts;
};

// The values are the double-click time, the double-click distance and the drag distance. The two
// constants differ only in the last: 0 lets a requested move begin at the first real motion, 4
// only beyond four pixels.
constexpr PointerSettings kAtPress{500, 4, 0};
constexpr PointerSettings kPastFour{500, 4, 4};

void Check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Each row gets its own rules, so no press, stay or request carries over from the row
        // before, and rows can be added or reordered freely.
        PointerRules rules(c.settings);
        EXPECT_EQ(Verdicts(rules, c.steps), c.verdicts) << c.what;
    }
}

// Both limits are inclusive and run from press to press, whatever the release time: 1500 - 1000 =
// 500 still pairs, 501 does not. The distance counts on each axis by itself, so (104, 96) is 4
// away both ways and pairs, though the straight line is longer than 4.
TEST(PointerRules, DoubleClicksWithinTheTimeAndDistance)
{
    const Point at{100, 100};
    // A double click uses up its pair: of presses at 0, 100, 200 and 300 the second and fourth are
    // double clicks, and the third only opens a new pair. In the wrapping row the clock passes
    // zero between the presses; the unsigned 32-bit difference 0x40 - 0xFFFFFF00 is 0x140, or 320
    // ms, which is within 500.
    Check({
        {"a click", kAtPress, {Down(L, 0, at), Up(L, 80, at)}, ".."},
        {"a double click", kAtPress, {Down(L, 0, at), Up(L, 60, at), Down(L, 200, at)}, "..D"},
        {"the second press at the time limit",
         kAtPress,
         {Down(L, 1000, at), Up(L, 1060, at), Down(L, 1500, at)},
         "..D"},
        {"the second press too late",
         kAtPress,
         {Down(L, 1000, at), Up(L, 1060, at), Down(L, 1501, at)},
         "..."},
        {"the second press at the distance limit each way",
         kAtPress,
         {Down(L, 0, at), Up(L, 50, at), Down(L, 100, {104, 96})},
         "..D"},
        {"the second press too far", kAtPress, {Down(L, 0, at), Down(L, 100, {105, 100})}, ".."},
        {"another button", kAtPress, {Down(L, 0, at), Up(L, 50, at), Down(R, 100, at)}, "..."},
        {"a third press starts a new pair",
         kAtPress,
         {Down(L, 0, at), Up(L, 50, at), Down(L, 100, at), Up(L, 150, at), Down(L, 200, at),
          Up(L, 250, at), Down(L, 300, at)},
         "..D...D"},
        {"the desktop's own time",
         {200, 4, 0},
         {Down(L, 0, at), Up(L, 50, at), Down(L, 250, at)},
         "..."},
        {"the desktop's own distance",
         {500, 10, 0},
         {Down(L, 0, at), Up(L, 50, at), Down(L, 100, {110, 90})},
         "..D"},
        {"times that wrap round",
         kAtPress,
         {Down(L, 0xFFFFFF00u, at), Up(L, 0xFFFFFF80u, at), Down(L, 0x40, at)},
         "..D"},
        {"each button pairs with itself",
         kAtPress,
         {Down(M, 0, at), Up(M, 50, at), Down(M, 100, at), Down(R, 200, at), Up(R, 250, at),
          Down(R, 300, at)},
         "..D..D"},
    });
}

// A stay starts with an Enter or with a motion and ends with one told leave. If a button is held
// at the Leave, the telling waits for the release that brings the held flags to 0. An Enter in
// between cancels it, but a drag outside does not: the motion at (-5, 10) with the button held
// leaves the wait in place.
TEST(PointerRules, TheFormHearsOfALeaveOncePerStayAndAfterTheButtonsAreUp)
{
    const Point at{10, 10};
    Check({
        {"leaving with no button held", kAtPress, {In(), Hover(at), Out()}, "..L"},
        {"a move inside tells that the pointer is in", kAtPress, {Hover(at), Out()}, ".L"},
        {"leaving twice tells once", kAtPress, {In(), Out(), Out()}, ".L."},
        {"leaving with a button held waits for the release",
         kAtPress,
         {In(), Down(L, 0, at), Out(ssLeft), Drag(L, {-5, 10}), Up(L, 40, {-5, 10})},
         "....L"},
        {"coming back before the release tells nothing",
         kAtPress,
         {In(), Down(L, 0, at), Out(ssLeft), In(), Up(L, 40, at)},
         "....."},
        {"the leave waits for every button",
         kAtPress,
         {In(), Down(L, 0, at), Down(R, 10, at), Out(ssLeft | ssRight), Up(L, 20, at, ssRight),
          Up(R, 30, at)},
         ".....L"},
        {"the end of a grab after a told leave",
         kAtPress,
         {In(), Down(L, 0, at), Out(ssLeft), Up(L, 40, at), Out()},
         "...L."},
    });
}

// Never at the request: a tap's release may be on its way already.
TEST(PointerRules, WithNoDragDistanceAMoveBeginsAtTheFirstMotion)
{
    // The press point that motions are measured from. With a drag distance of 0, one pixel in any
    // direction is enough, such as (201, 150), (199, 150) or (200, 149), but a motion to the same
    // point is not.
    const Point at{200, 150};
    // A request counts only while its button is down. The tap shows why the release must drop it:
    // otherwise the later hover to (260, 190) would start a move with no button held.
    Check({
        {"press on the body", kAtPress, {Down(L, 0, at), AskToMove(L)}, ".."},
        {"press on the body then move",
         kAtPress,
         {Down(L, 0, at), AskToMove(L), Drag(L, {201, 150}), Drag(L, {260, 190})},
         "..M."},
        {"a motion that goes nowhere",
         kAtPress,
         {Down(L, 0, at), AskToMove(L), Drag(L, at)},
         "..."},
        {"a tap",
         kAtPress,
         {Down(L, 0, at), AskToMove(L), Up(L, 0, at), Hover({260, 190})},
         "...."},
        {"press on a key and release elsewhere: no move is asked for",
         kAtPress,
         {Down(L, 0, at), Drag(L, {400, 400}), Up(L, 90, {400, 400})},
         "..."},
        {"a request for a button that is not down",
         kAtPress,
         {Down(L, 0, at), AskToMove(R), Drag(L, {260, 190})},
         "..."},
        {"a request with no press", kAtPress, {AskToMove(L), Drag(L, {260, 190})}, ".."},
        {"a request after the release",
         kAtPress,
         {Down(L, 0, at), Up(L, 10, at), AskToMove(L), Drag(L, {260, 190})},
         "...."},
        {"each button",
         kAtPress,
         {Down(R, 0, at), AskToMove(R), Drag(R, {199, 150}), HandOver(), Up(R, 10, at),
          Down(M, 100, at), AskToMove(M), Drag(M, {200, 149})},
         "..M.C..M"},
    });
}

// The window system has the pointer from the moment it takes the move: a release
// that still reaches the window came before, and its move would never end. A
// call-off for a move the window system never heard of is no harmless no-op
// everywhere (fvwm takes it for the start of a move), so there is none.
TEST(PointerRules, AReleaseThatReachesTheWindowCallsTheMoveOff)
{
    const Point at{200, 150};
    // A 'C' needs both a begun move and a hand-over before the release. With the drag distance of
    // 4 a motion to (202, 150) begins nothing, so the hand-over after it has no effect. The
    // call-off also clears the state, which is why the click at 1000 ms ends without a second 'C';
    // that press is also too late to pair with the one at 0.
    Check({
        {"the release after the hand-over",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {230, 160}), HandOver(), Up(L, 40, {230, 160})},
         "..M.C"},
        {"a move the back end did not hand over, its button up already: nothing to call off",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {230, 160}), Up(L, 40, {230, 160})},
         "..M."},
        {"a hand-over with no move begun is none",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {202, 150}), HandOver(), Up(L, 40, {202, 150})},
         "....."},
        {"called off once",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {230, 160}), HandOver(), Up(L, 40, {230, 160}),
          Down(L, 1000, at), Up(L, 1040, at)},
         "..M.C.."},
        {"a release with the pointer left behind: the leave and the call-off",
         kPastFour,
         {In(), Down(L, 0, at), AskToMove(L), Out(ssLeft), Drag(L, {230, 160}), HandOver(),
          Up(L, 40, {230, 160})},
         "....M.LC"},
    });
}

// The distance must be exceeded on one axis: (204, 154) is 4 both ways and stays a click, while
// (205, 150) and (200, 145) are 5 on one axis and begin the move. A motion with no button held
// drops the request, so that a release the window never saw cannot leave it pending: the drag to
// (270, 200) afterwards begins nothing. A new press needs a new request too.
TEST(PointerRules, AMoveAskedForBeginsPastTheDragDistanceWithTheButtonHeld)
{
    const Point at{200, 150};
    Check({
        {"press on the body then move",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {202, 151}), Drag(L, {205, 150}),
          Drag(L, {230, 160}), Up(L, 90, {230, 160})},
         "...M.."},
        {"past the distance upwards",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {200, 145})},
         "..M"},
        {"press then release at once: a click on the body, nothing moves",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Up(L, 0, at), Hover({260, 190}), Hover({320, 230}),
          Hover({380, 270}), Hover({440, 310})},
         "......."},
        {"press, a move within the distance, release",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {204, 154}), Up(L, 120, {204, 154}),
          Hover({300, 300})},
         "....."},
        {"press and hold with no motion", kPastFour, {Down(L, 0, at), AskToMove(L)}, ".."},
        {"the release unseen: a move with no button held begins nothing",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Hover({260, 190}), Drag(L, {270, 200})},
         "...."},
        {"held by another button only",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(R, {260, 190})},
         "..."},
        {"a second press asks anew",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Up(L, 30, at), Down(L, 100, at), Drag(L, {260, 190})},
         "...D."},
        {"each button",
         kPastFour,
         {Down(R, 0, at), AskToMove(R), Drag(R, {190, 150}), Up(R, 40, {190, 150}),
          Down(M, 1000, at), AskToMove(M), Drag(M, {200, 160})},
         "..M...M"},
        {"once only",
         kPastFour,
         {Down(L, 0, at), AskToMove(L), Drag(L, {230, 150}), Drag(L, {260, 150})},
         "..M."},
    });
}

// The window follows from where the pointer was pressed, so it keeps the offset
// of the press and moves by the pointer's whole distance.
TEST(PointerRules, PastTheDragDistanceForAWindowThatFollowsItself)
{
    struct Motion {
        Point to;
        TShiftState held;
        // Where the window should go, or nullopt when it should stay where it is.
        std::optional<Point> window;
    };
    struct FollowCase {
        const char* what;
        int distance;
        std::vector<Motion> motions;
    };
    const Point press{200, 150};
    const Point window{100, 120};
    // The new position is the window's start plus the pointer's distance from the press: at (205,
    // 150) that is (100 + 5, 120 + 0) = (105, 120). The drag distance is a threshold only once;
    // after it is passed, going back to (201, 151) still moves the window, to (101, 121). Any held
    // button keeps the follow alive, and a motion with none ends it for good, even if a button is
    // held again later.
    const std::vector<FollowCase> cases = {
        {"held still", 4, {{press, ssLeft, std::nullopt}}},
        {"within the distance",
         4,
         {{{204, 146}, ssLeft, std::nullopt}, {{196, 154}, ssRight, std::nullopt}}},
        {"past it: the whole distance",
         4,
         {{{203, 150}, ssLeft, std::nullopt},
          {{205, 150}, ssLeft, Point{105, 120}},
          {{201, 151}, ssLeft, Point{101, 121}}}},
        {"upwards", 4, {{{200, 145}, ssMiddle, Point{100, 115}}}},
        {"no distance", 0, {{press, ssLeft, std::nullopt}, {{200, 151}, ssLeft, Point{100, 121}}}},
        {"the buttons up: the end",
         4,
         {{{230, 150}, ssLeft, Point{130, 120}},
          {{240, 150}, 0, std::nullopt},
          {{250, 150}, ssLeft, std::nullopt}}},
    };
    for (const FollowCase& c : cases) {
        PointerFollow follow;
        follow.Start(press, window, c.distance);
        for (const Motion& motion : c.motions) {
            EXPECT_EQ(follow.Motion(motion.to, motion.held), motion.window)
                << c.what << ", pointer at (" << motion.to.x << ", " << motion.to.y << ")";
        }
    }
    PointerFollow follow;
    EXPECT_EQ(follow.Motion({300, 300}, ssLeft), std::nullopt) << "not started";
    // The pointer is then 100 pixels right of the press, far past the distance of 4, so only Stop
    // can be the reason that no position comes back.
    follow.Start(press, window, 4);
    follow.Stop();
    EXPECT_FALSE(follow.Active());
    EXPECT_EQ(follow.Motion({300, 300}, ssLeft), std::nullopt) << "stopped";
}

TEST(PointerRules, TheMoveStartsFromThePress)
{
    PointerRules rules(kPastFour);
    rules.Press(L, 0, {200, 150});
    rules.RequestMove(L);
    EXPECT_TRUE(rules.MoveRequested());
    // Three pixels each way is within the distance of 4, so the request has to survive this motion
    // for the next one to begin the move.
    EXPECT_FALSE(rules.Motion({203, 147}, ssLeft).beginMove);
    EXPECT_TRUE(rules.MoveRequested());
    EXPECT_TRUE(rules.Motion({230, 170}, ssLeft).beginMove);
    EXPECT_FALSE(rules.MoveRequested());
    // The origin is the press point, not the (230, 170) where the distance was passed. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(rules.MoveOrigin(), (Point{200, 150}));
}

} // namespace
} // namespace zimbalo
