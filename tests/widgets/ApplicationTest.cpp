// The application object on the platform: running, minimising, ending, and the
// error box's caption, text and owner.

#include "RecordingPlatform.h"
#include "TestForm.h"

#include "base/Errors.h"
#include "widgets/Application.h"
#include "widgets/Register.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace zimbalo::test {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test of the fixture, so registering has to bear being repeated in one
        // process.
        RegisterWidgetClasses();
        application.SetTitle("Zimbalo");
    }

    // Declared before the application, so the platform is there when the application is
    // constructed and outlives it on destruction.
    RecordingPlatform platform;
    TApplication application;
};

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWithTheLoopsExitCode)
{
    TTestForm* form = nullptr;
    application.CreateForm(form);
    TComponent others(nullptr); // the test form's name is taken in the application
    TTestForm* second = MakeTestForm(&others);
    // The first form made through CreateForm becomes the main form; the second was made without
    // the application and must not take its place.
    EXPECT_EQ(application.MainForm(), form);
    // The quit request is already waiting when Run starts its loop, so the loop ends by itself and
    // the test does not hang.
    platform.Quit(0);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(RecordingPlatform::WindowOf(*form).visible);
    EXPECT_FALSE(RecordingPlatform::WindowOf(*second).visible);

    // Minimising, like showing, concerns the main form's window and leaves the other one alone.
    application.Minimize();
    EXPECT_EQ(RecordingPlatform::WindowOf(*form).minimised, 1);
    EXPECT_EQ(RecordingPlatform::WindowOf(*second).minimised, 0);
}

TEST_F(ApplicationTest, AFailingConstructionLeavesNoFormAndTheReferenceNull)
{
    struct TBroken : TForm {
        explicit TBroken(TComponent* owner) : TForm(owner)
        {
            // Thrown after the TForm part is complete, so the language destroys that part while
            // the exception travels on. A main form recorded before the constructor had finished
            // would now dangle, hence the check for null below.
            throw EReadError("Stream read error");
        }
    };
    TBroken* broken = nullptr;
    EXPECT_THROW(application.CreateForm(broken), EReadError);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
}

TEST_F(ApplicationTest, ErrorBoxShowsTheMessageWithItsPeriodUnderTheTitle)
{
    // A period is added unless the text already ends in one or in a closing bracket. Standard
    // exceptions keep their text, and a thrown value that is no exception at all, such as 42, gets
    // a fixed one.
    struct Case {
        std::exception_ptr failure;
        const char* text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(Exception("Floating point overflow")), "Floating point overflow."},
        {std::make_exception_ptr(Exception("'-' is not a valid floating point value")),
         "'-' is not a valid floating point value."},
        {std::make_exception_ptr(Exception("Ends in a period.")), "Ends in a period."},
        {std::make_exception_ptr(Exception("Ends in a bracket)")), "Ends in a bracket)"},
        {std::make_exception_ptr(std::runtime_error("Not ours")), "Not ours."},
        {std::make_exception_ptr(42), "Unknown failure."},
    };
    for (const Case& c : cases) {
        ReportFailure(c.failure);
        // An assertion rather than an expectation, because back() below needs a box to be there.
        ASSERT_FALSE(platform.boxes.empty());
        EXPECT_EQ(platform.boxes.back().text, c.text);
        EXPECT_EQ(platform.boxes.back().caption, "Zimbalo");
        EXPECT_FALSE(platform.boxes.back().startup);
    }
}

TEST_F(ApplicationTest, ErrorBoxIsOwnedByTheActiveWindowOrNone)
{
    TTestForm* form = nullptr;
    application.CreateForm(form);
    ReportFailure(std::make_exception_ptr(Exception("x")));
    EXPECT_EQ(platform.boxes.back().owner, &form->Window());
    // The main form still exists at this point, so the null owner shows that the box does not fall
    // back to it.
    platform.active = nullptr;
    ReportFailure(std::make_exception_ptr(Exception("x")));
    EXPECT_EQ(platform.boxes.back().owner, nullptr);
}

// Not part of the fixture, since that would construct an application; the title then has nowhere
// to come from.
TEST(ErrorBoxWithoutApplication, HasAnEmptyCaption)
{
    RecordingPlatform platform;
    ReportFailure(std::make_exception_ptr(Exception("x")));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, "");
}

} // namespace
} // namespace zimbalo::test
