// The form's own duties: what it tells its window, the error box around every
// handler, the shape from the composed picture, placement, moving with the
// pointer, and closing.

#include "RecordingPlatform.h"
#include "TestForm.h"

#include "textform/TextForm.h"
#include "widgets/Application.h"
#include "widgets/PictureCanvas.h"
#include "widgets/Register.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

// Each test starts with one form, made through the application but not yet shown, and reads
// results from what the recording window and platform noted instead of from a display.
class FormTest : public ::testing::Test {
protected:
    // The title goes in before the form is created because error boxes carry it as their caption,
    // and creating a form can already raise a box, as the failing form below shows.
    void SetUp() override
    {
        application.SetTitle("Zimbalo");
        RegisterWidgetClasses();
        application.CreateForm(form); // the main form
    }
    // Looks the window up from the form on each call, so it is valid only once SetUp has filled in
    // the form.
    RecordingWindow& Window() { return RecordingPlatform::WindowOf(*form); }

    // Members are destroyed in reverse order, so the platform, declared first, outlives the
    // application that runs on it.
    RecordingPlatform platform;
    TApplication application;
    TTestForm* form = nullptr;
};

// Show is not called here, so title, border and size must all reach the window while the form is
// being created.
TEST_F(FormTest, WindowTakesTheDefinitionsTitleBorderAndSize)
{
    EXPECT_EQ(Window().title, "Test");
    EXPECT_TRUE(Window().frameless);
    EXPECT_EQ(Window().size, (Size{100, 80})) << "AutoSize: the extent of the controls";
    EXPECT_EQ(form->ClientRect(), (Rect{0, 0, 100, 80}));
    EXPECT_FALSE(Window().visible) << "shown only when asked";
}

TEST_F(FormTest, FailureInAHandlerShowsTheBoxAndTheFormGoesOn)
{
    form->Show();
    form->FailIn = "KeyClick";
    Click(*form, OnKey);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "Zimbalo");
    EXPECT_EQ(platform.boxes[0].text, "Failed in KeyClick.");
    EXPECT_EQ(platform.boxes[0].owner, &Window()) << "owned by the active window";

    // Afterwards the form takes input as before.
    form->FailIn.clear();
    // The failed click may have left entries, so the log is emptied to let the second click
    // account for the whole of it.
    form->Log.clear();
    Click(*form, OnKey);
    EXPECT_EQ(form->Log, std::vector<std::string>{"KeyClick"});
}

TEST_F(FormTest, FailureInAPressLetsGoOfTheMouseBeforeTheBoxComes)
{
    form->Show();
    form->Key->OnMouseDown = TMouseEvent(
        "", [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("Pressed"); });
    // Both values start as the wrong answer. If the box never came up, they would stay held and
    // Sunken and the checks below would fail.
    bool heldWhileBoxWasUp = true;
    TButtonLook lookWhileBoxWasUp = TButtonLook::Sunken;
    // Samples the state while the box is still open. Looking only after Press has returned could
    // not tell a mouse let go before the box from one let go after it.
    platform.whileBoxIsUp = [&] {
        heldWhileBoxWasUp = form->CaptureControl() != nullptr;
        lookWhileBoxWasUp = form->Key->Look();
    };
    MoveTo(*form, OnKey);
    Press(*form, OnKey);
    ASSERT_EQ(platform.boxes.size(), 1u);
    // The handler threw "Pressed" and the box closes the sentence with a full stop, as in the
    // other texts these tests expect.
    EXPECT_EQ(platform.boxes[0].text, "Pressed.");
    EXPECT_FALSE(heldWhileBoxWasUp);
    EXPECT_NE(lookWhileBoxWasUp, TButtonLook::Sunken)
        << "a key pressed when its handler fails does not stay down";
    Release(*form, OnKey);
    EXPECT_EQ(form->Log, std::vector<std::string>{}) << "the release after the box clicks nothing";
}

TEST_F(FormTest, EveryKindOfEventIsHandledInsideTheCatch)
{
    form->Show();
    form->OnKeyPress = TKeyPressEvent("", [](TObject*, char&) { throw Exception("Key"); });
    form->Pic->OnMouseEnter = TNotifyEvent("", [](TObject*) { throw Exception("Enter"); });
    form->Pic->OnMouseLeave = TNotifyEvent("", [](TObject*) { throw Exception("Leave"); });
    // Throws a standard exception where the others throw Exception, so the catch has to take both
    // kinds.
    form->Pic->OnClick = TNotifyEvent("", [](TObject*) { throw std::runtime_error("Click"); });
    form->KeyPress('7');
    MoveTo(*form, OnPic);
    // The pointer is over Pic, so leaving the form also leaves Pic. The next move then enters Pic
    // afresh, which is why "Enter." appears twice among the expected texts, on either side of
    // "Leave.".
    form->MouseLeave();
    MoveTo(*form, OnPic);
    Press(*form, OnPic);
    Release(*form, OnPic);
    std::vector<std::string> texts;
    for (const ErrorBox& box : platform.boxes) {
        texts.push_back(box.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Key.", "Enter.", "Leave.", "Enter.", "Click."}));
}

// A form whose creation handler fails.
class TFailingForm : public TForm {
public:
    ZIMBALO_CLASS_NAME(TFailingForm)

    explicit TFailingForm(TComponent* owner) : TForm(owner)
    {
        // The handler is published before the definition is read, because the definition refers to
        // it by name in OnCreate = FormCreate.
        PublishMethod("FormCreate", TNotifyEvent::Handler([this](TObject*) {
                          // Counted before the throw, so the test can tell that the handler ran
                          // exactly once although it never finishes.
                          ++created;
                          throw Exception("Picture menu is missing");
                      }));
        ReadDefinition(TextToBinary(
            "object Failing: TFailingForm\n  Caption = 'Failing'\n"
            "  ClientWidth = 40\n  ClientHeight = 30\n  OnCreate = FormCreate\nend\n"));
    }
    int created = 0;
};

TEST_F(FormTest, FailureInTheCreationHandlerIsShownAndTheFormIsMadeAnyway)
{
    // Starts as null, so the check after CreateForm proves that the pointer was filled in despite
    // the exception.
    TFailingForm* failing = nullptr;
    application.CreateForm(failing);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(failing->created, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "Picture menu is missing.");
    EXPECT_EQ(RecordingPlatform::WindowOf(*failing).size, (Size{40, 30}));
}

TEST_F(FormTest, ShapeIsEveryPixelOfTheComposedPictureNotInTheKeyColour)
{
    form->Show();
    const RecordingWindow& window = Window();
    EXPECT_TRUE(window.InShape(OnBackground));
    EXPECT_TRUE(window.InShape(OnPic));
    EXPECT_FALSE(window.InShape(InHole));
    EXPECT_FALSE(window.InShape(PicKeyCorner));
    // The label is transparent and its text, like the key's frame, no part of the picture.
    MoveTo(*form, OnKey);
    // The composed picture keeps the key colour where the window is cut away: PicKeyCorner is
    // KeyColour here and lies outside the shape checked above.
    const Picture composed = form->ComposedPicture();
    EXPECT_EQ(composed.Pixel({10, 10}), BackColour);
    EXPECT_EQ(composed.Pixel(OnText), BackColour);
    EXPECT_EQ(composed.Pixel(PicKeyCorner), KeyColour);
}

// Row gives a pointer into a picture's pixels, so comparing two of them tells whether the pixels
// are shared. Equal colours in separate copies would not pass as the same picture.
TEST_F(FormTest, TheShapesPictureIsTheBackgroundItselfWhenNothingPaintsOverIt)
{
    // With a picture over it, the composed picture is a copy: the background
    // itself is never painted on.
    EXPECT_NE(form->ComposedPicture().Row(0), form->Back->Picture().Row(0));
    // Pic's left edge is at x = 50, so {49, 10} is background just beside it. Had Pic been painted
    // onto the background itself, its key-coloured corner would make the two pixels differ.
    EXPECT_EQ(form->Back->Picture().Pixel(PicKeyCorner), form->Back->Picture().Pixel({49, 10}));

    delete form->Pic;
    // The form's member would otherwise still point at the deleted control.
    form->Pic = nullptr;
    EXPECT_EQ(form->ComposedPicture().Row(0), form->Back->Picture().Row(0));
    form->Show();
    EXPECT_TRUE(Window().InShape(OnBackground));
    EXPECT_FALSE(Window().InShape(InHole));
    EXPECT_EQ(form->ControlAt(InHole), nullptr);
}

TEST_F(FormTest, APictureCoversOnlyItsOwnPixelsAndTheFormsColourShowsBesideIt)
{
    // Painted over what the window showed before: nothing of that may stay.
    const Rgb before = MakeRgb(1, 2, 3);
    const Point right{80, 40}; // beside a narrower background, under no other control
    // The point at x = 80 is inside the background at width 100 and gives BackColour. At width 60
    // it is past the picture's end and gives KeyColour, while {30, 40} is covered both times.
    for (const int width : {100, 60}) {
        SCOPED_TRACE(width);
        Load(*form->Back, Picture::Filled({width, 80}, BackColour));
        Picture shown = Picture::Filled(form->ClientRect().GetSize(), before);
        PictureCanvas canvas(shown);
        form->Paint(canvas, form->ClientRect());
        EXPECT_TRUE(SameColour(shown.Pixel({30, 40}), BackColour));
        EXPECT_TRUE(SameColour(shown.Pixel(right), width > right.x ? BackColour : KeyColour))
            << "the form's own colour where the picture ends";
    }
}

TEST_F(FormTest, ShapeIsMadeAgainAtTheEndOfTheEventThatChangedAPicture)
{
    form->Show();
    // The new picture has no key-coloured corner, so that corner joins the shape once it is made
    // again. Inside the handler the old shape must still stand.
    form->Pic->OnMouseEnter = TNotifyEvent("", [this](TObject*) {
        Load(*form->Pic, Picture::Filled({20, 20}, PicColour));
        EXPECT_FALSE(Window().InShape(PicKeyCorner)) << "not before the handler has returned";
    });
    // Showing the form may already have set a shape, so the test counts from here and not from
    // zero.
    const int before = Window().shapesSet;
    MoveTo(*form, OnPic);
    EXPECT_EQ(Window().shapesSet, before + 1);
    EXPECT_TRUE(Window().InShape(PicKeyCorner));
    EXPECT_EQ(form->ControlAt(PicKeyCorner), form->Pic);
    // Still inside Pic, which covers 50 to 69 across and 10 to 29 down, so no second enter event
    // comes to load the picture again.
    MoveTo(*form, {61, 21});
    EXPECT_EQ(Window().shapesSet, before + 1) << "nothing changed: the shape stays";
}

TEST_F(FormTest, WithoutTheTransparentColourTheWindowIsARectangleThatTakesEveryPoint)
{
    form->SetTransparentColor(false);
    form->Show();
    // An empty shape here means that nothing is cut from the window, not that no pixel is left.
    // That is why the hole belongs to the background control again.
    EXPECT_TRUE(Window().shape.empty());
    EXPECT_FALSE(form->Shaped());
    EXPECT_EQ(form->ControlAt(InHole), form->Back);
}

// Where no shape can be made the window is the plain rectangle: key-coloured
// parts show, and take the mouse like the rest, so the window can still be moved
// from them and its pictures still clicked.
TEST_F(FormTest, WhereNoShapeCanBeMadeKeyColouredPixelsTakeTheMouse)
{
    // Run once for each reason a shape can't be made. It clears the log before each action it
    // checks, so the expected entries are complete.
    const auto expectPlainRectangle = [&](const char* why) {
        EXPECT_FALSE(form->Shaped()) << why;
        EXPECT_EQ(form->ControlAt(InHole), form->Back) << why;
        EXPECT_EQ(form->ControlAt(PicKeyCorner), form->Pic) << why;
        form->Log.clear();
        Press(*form, InHole, TMouseButton::mbRight);
        Release(*form, InHole, TMouseButton::mbRight);
        EXPECT_EQ(form->Log, std::vector<std::string>{"BackMouseDown right 95,40"}) << why;
        form->Log.clear();
        Click(*form, PicKeyCorner);
        EXPECT_EQ(form->Log, (std::vector<std::string>{"PicEnter", "PicClick"})) << why;
        // Takes the pointer off Pic again. Without this the next run's click would find it already
        // inside and log no PicEnter.
        MoveTo(*form, OnBackground);
    };

    form->Show();
    ASSERT_TRUE(form->Shaped());
    EXPECT_EQ(form->ControlAt(InHole), nullptr) << "shaped: a hole takes nothing";

    Window().shapes = false; // a window system without shaping
    form->UpdateShape();
    expectPlainRectangle("no shaping");

    // A background all in the key colour (its picture could not be had).
    Window().shapes = true;
    // Both pictures must be all key colour, since one pixel of another colour would leave
    // something to cut a shape from. Cutting here would leave no window at all.
    Load(*form->Back, Picture::Filled({100, 80}, KeyColour));
    Load(*form->Pic, Picture::Filled({20, 20}, KeyColour));
    form->UpdateShape();
    EXPECT_TRUE(Window().shape.empty()) << "a plain rectangle";
    expectPlainRectangle("all key colour");
}

TEST(FormPlacement, CentresWithIntegerHalvesAndStaysOnTheDesktop)
{
    struct Case {
        Rect screen;
        Size window;
        Point desktop;
        Point expected;
    };
    // An odd remainder loses its half: (768 - 561) / 2 is 103, and (769 - 561) / 2 is 104. On the
    // 400 x 500 screen the halves are -15 and -30. Both are raised to 0 when the desktop starts at
    // 0, but with a desktop reaching left to -1280 the -15 stays.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {430, 561}, {0, 0}, {297, 103}},
        {{0, 0, 1025, 769}, {430, 561}, {0, 0}, {297, 104}},
        {{1920, 0, 1280, 1024}, {430, 561}, {0, 0}, {2345, 231}},
        {{0, 0, 400, 500}, {430, 561}, {0, 0}, {0, 0}}, // larger than the screen
        {{0, 0, 400, 500}, {430, 561}, {-1280, 0}, {-15, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TForm::CentredPosition(c.screen, c.window, c.desktop), c.expected)
            << c.screen.width;
    }
}

TEST_F(FormTest, FirstShowingCentresOnThePrimaryScreenOnce)
{
    // The window is 100 x 80, so it belongs at 1920 + (1280 - 100) / 2 = 2510 across and (1024 -
    // 80) / 2 = 472 down.
    platform.screen = {{1920, 0, 1280, 1024}, {0, 0}};
    form->SetPosition(poScreenCenter);
    form->Show();
    EXPECT_EQ(Window().shownAt, std::vector<Point>{(Point{1920 + 590, 472})});
    Window().MoveTo({5, 5});
    form->Show();
    EXPECT_EQ(Window().shownAt.size(), 1u) << "placed once; afterwards it stays where it was moved";
    EXPECT_EQ(Window().position, (Point{5, 5}));
}

// Adds a background that starts a window move on any press, on a form already centred and shown.
class FormMoveTest : public FormTest {
protected:
    void SetUp() override
    {
        // The base must run first, as it creates the form used below.
        FormTest::SetUp();
        form->Back->OnMouseDown = TMouseEvent(
            "", [this](TObject*, TMouseButton, TShiftState, int, int) { form->BeginSystemMove(); });
        form->SetPosition(poScreenCenter);
        form->Show();
        // Read after Show, because the first showing is what places the window.
        start = Window().position;
    }
    Point start;
};

TEST_F(FormMoveTest, WithoutASystemMoveTheWindowFollowsThePointerUntilTheButtonIsUp)
{
    for (const TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight}) {
        const TShiftState held = button == TMouseButton::mbLeft ? ssLeft : ssRight;
        // Taken anew for each button, as the second round starts where the first one left the
        // window. Two rounds of {10, 5} give the {20, 10} checked at the end.
        const Point from = Window().position;
        MoveTo(*form, OnBackground);
        Press(*form, OnBackground, button);
        // The system's move is asked for first, with the button that was pressed. Only when it is
        // not available does the form follow the pointer itself.
        EXPECT_EQ(Window().systemMoves.back(), button);
        // The window moves under the pointer, so the pointer stays at the same
        // client point while the screen point goes on.
        MouseInput drag = Input(*form, OnBackground, button, held);
        drag.screen = drag.screen + Point{10, 5};
        form->MouseMove(drag);
        EXPECT_EQ(Window().position, (from + Point{10, 5}));
        EXPECT_EQ(form->CaptureControl(), nullptr) << "the move takes the mouse from the control";
        Release(*form, OnBackground, button);
        MoveTo(*form, OnText);
        EXPECT_EQ(Window().position, (from + Point{10, 5}))
            << "the button is up: no more following";
    }
    EXPECT_EQ(Window().position, (start + Point{20, 10}));
}

// A touchpad's tap is a press and its release a few milliseconds apart, often
// with the pointer nudged a pixel or two: no move. Past the drag distance the
// window catches up with the pointer, so it moves by the pointer's whole distance.
TEST_F(FormMoveTest, TheWindowFollowsOnlyPastTheDragDistance)
{
    struct Motion {
        Point by;         // the pointer from the press, on the desktop
        TShiftState held; // buttons after the motion
        bool moves;       // the window goes to the press's place moved by `by`
    };
    struct Case {
        const char* what;
        int dragDistance;
        std::vector<Motion> motions; // the release comes after the last one
    };
    // Each axis is measured alone and must exceed the distance: {4, -4} stays put at 4 and {5, 0}
    // moves, while {8, 8} stays put at 10 although its diagonal is longer than that. Once passed,
    // the distance no longer counts, so {1, 1} after {0, -6} still moves the window.
    const std::vector<Case> cases = {
        {"a tap, then the pointer moves with no button",
         4,
         {{{0, 0}, 0, false}, {{30, 20}, 0, false}, {{60, 40}, 0, false}}},
        {"a press held still", 4, {{{0, 0}, ssLeft, false}}},
        {"a nudge within the distance, either way",
         4,
         {{{1, 0}, ssLeft, false}, {{4, -4}, ssLeft, false}, {{-4, 3}, ssLeft, false}}},
        {"past the distance",
         4,
         {{{3, 0}, ssLeft, false}, {{5, 0}, ssLeft, true}, {{20, 7}, ssLeft, true}}},
        {"back within the distance after it was passed",
         4,
         {{{0, -6}, ssLeft, true}, {{1, 1}, ssLeft, true}}},
        {"the desktop's own distance", 10, {{{8, 8}, ssLeft, false}, {{-11, 0}, ssLeft, true}}},
        {"no distance: the first motion", 0, {{{0, 0}, ssLeft, false}, {{1, 0}, ssLeft, true}}},
        {"the release went elsewhere: no more following",
         4,
         {{{10, 0}, ssLeft, true}, {{20, 0}, 0, false}, {{30, 0}, ssLeft, false}}},
    };
    for (const Case& c : cases) {
        Window().dragDistance = c.dragDistance;
        const Point from = Window().position;
        MoveTo(*form, OnBackground);
        Press(*form, OnBackground);
        const Point press = Input(*form, OnBackground).screen;
        // A first motion without a button means a tap, so its release comes before the motions. In
        // the last case the release is held back, and the form has to notice from the motion's
        // button state that the button is up.
        if (c.motions.front().held == 0) {
            Release(*form, OnBackground);
        }
        Point want = from;
        for (const Motion& motion : c.motions) {
            MouseInput input = Input(*form, OnBackground, TMouseButton::mbLeft, motion.held);
            input.screen = press + motion.by;
            form->MouseMove(input);
            // A motion that must not move the window leaves it at its last place, not at the
            // start: after {10, 0}, the motion to {20, 0} without a button still expects {10, 0}.
            want = motion.moves ? from + motion.by : want;
            EXPECT_EQ(Window().position, want)
                << c.what << ", pointer moved by (" << motion.by.x << ", " << motion.by.y << ")";
        }
        // Ends any following, so that no case carries over into the next.
        Release(*form, OnBackground);
    }
}

TEST_F(FormMoveTest, TheSystemsMoveIsUsedWhereThereIsOne)
{
    // With the system doing the move, the form must not also move the window, so the motion below
    // may add nothing to the recorded moves.
    Window().systemMove = true;
    Press(*form, OnBackground, TMouseButton::mbMiddle);
    MoveTo(*form, OnText, ssMiddle);
    Release(*form, OnText, TMouseButton::mbMiddle);
    EXPECT_EQ(Window().systemMoves, std::vector<TMouseButton>{TMouseButton::mbMiddle});
    EXPECT_TRUE(Window().moves.empty());
}

TEST_F(FormMoveTest, AFailureStopsTheFollowing)
{
    Press(*form, OnBackground); // following the pointer from here
    form->OnKeyPress = TKeyPressEvent("", [](TObject*, char&) { throw Exception("Key"); });
    // The failure comes from a key and not from the mouse, yet it ends the following: the next
    // motion, with the left button still held, moves nothing.
    form->KeyPress('x');
    MoveTo(*form, OnText, ssLeft);
    EXPECT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(Window().moves.empty());
}

TEST_F(FormTest, ClosingTheMainFormEndsTheProgramWithZero)
{
    form->Show();
    TComponent others(nullptr); // the test form's name is taken in the application
    TTestForm* other = MakeTestForm(&others);
    other->Show();
    other->Close();
    EXPECT_EQ(RecordingPlatform::WindowOf(*other).closed, 1);
    // The recorded exit code stays -1 until the program is told to end, which closing a form other
    // than the main one does not do.
    EXPECT_EQ(platform.exitCode, -1) << "another form closes alone";
    form->CloseRequested(); // the window manager's close
    EXPECT_FALSE(Window().visible);
    EXPECT_EQ(platform.exitCode, 0);
}

} // namespace
} // namespace zimbalo::test
