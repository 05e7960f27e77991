/*
 * Drives a window made from a binary definition with real mouse events, so a test takes the path a
 * user's click takes. SetUp registers the form's classes before Start builds the window; Start
 * then sets the `window` pointer that the clicks and the store lookup go through. Keys resolves
 * each character to a button and passes it to Click, which aims at the button's centre.
 */
#include "WindowFixture.h"

#include "engine/KeySequence.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/qt/QtCanvas.h"
#include "textform/TextForm.h"

#include <QTest>

#include <utility>

namespace zimbalo::test {

namespace {

// The key of `symbol`: a digit or the point is the button whose hint it is.
const TControl* KeyOf(const TBrenvik& window, char symbol)
{
    // Operators and commands are matched by member and tried before the hints, so what their hints
    // say does not matter here.
    const std::pair<char, const TSpeedButton*> operators[] = {
        {'+', window.PkPlus},  {'-', window.PkMinus}, {'*', window.PkMnoz}, {'/', window.PkDziel},
        {'=', window.PkWynik}, {'n', window.PkZnak},  {'b', window.PkUsun}, {'c', window.PkWyczysc},
    };
    for (const auto& [key, button] : operators) {
        if (key == symbol) {
            return button;
        }
    }
    for (const TControl* control : window.Controls()) {
        // The whole hint must equal the one character: '7' finds the speed button hinted "7", not
        // one whose hint merely contains it.
        if (dynamic_cast<const TSpeedButton*>(control) != nullptr &&
            control->Hint() == std::string(1, symbol)) {
            return control;
        }
    }
    return nullptr;
}

} // namespace

QPoint Centre(const TControl* control)
{
    const Point centre = control->BoundsRect().Centre();
    return {centre.x, centre.y};
}

QImage Shown(const Picture& picture)
{
    return QtImage(picture);
}

void WindowTest::SetUp()
{
    application.SetTitle("Zimbalo");
    RegisterBrenvikClasses();
}

void WindowTest::TearDown()
{
    // The pointer lives outside the fixture, so it would otherwise carry over into the next test.
    Brenvik = nullptr;
}

void WindowTest::Start(std::span<const std::uint8_t> definition)
{
    application.CreateForm(Brenvik, definition);
    window = Brenvik;
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget()));
    // Qt drops a move to where the pointer already is; begin from a fixed spot.
    QTest::mouseMove(Handle(), QPoint(137, 301));
    QTest::mouseMove(Handle(), QPoint(137, 300));
}

void WindowTest::Click(const TControl* control)
{
    const QPoint point = Centre(control);
    // After a click the pointer rests on the centre. Stepping one pixel off first keeps the second
    // move a real one when the same key is clicked twice running.
    QTest::mouseMove(Handle(), point + QPoint(1, 1));
    QTest::mouseMove(Handle(), point);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, point);
}

void WindowTest::Keys(std::string_view keys)
{
    for (const char symbol : keys) {
        if (symbol == ' ') {
            continue;
        }
        const TControl* key = IsKeySymbol(symbol) ? KeyOf(*window, symbol) : nullptr;
        if (key == nullptr) {
            // FAIL returns from Keys, so the rest of the sequence is not clicked.
            FAIL() << "no key " << symbol;
        }
        Click(key);
    }
}

QImage WindowTest::StorePicture(const std::string& name) const
{
    TMemoryStream* stream = window->Grafika->ItemByName(name)->GetStream();
    QImage picture;
    picture.loadFromData(stream->Memory(), static_cast<int>(stream->Size()), "BMP");
    // The decoding above reads the memory directly; the item's stream is left at its start for
    // whoever reads it next.
    stream->SetPosition(0);
    return picture;
}

std::vector<std::uint8_t> EditedDefinition(const std::string& from, const std::string& to)
{
    std::string text = BinaryToText(BrenvikDefinition());
    const std::size_t at = text.find(from);
    // EXPECT, because ASSERT cannot return from a function with a result. Only the first
    // occurrence is replaced; without one the test fails and the definition comes back unedited.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return TextToBinary(text);
}

} // namespace zimbalo::test
