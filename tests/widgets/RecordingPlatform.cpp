/*
 * Logs what forms ask of their windows and of the platform, and plays a person's mouse actions
 * back into a form. Requests end up as the latest state plus lists or counts, and some answers
 * come from flags a test can set. The input helpers build a MouseInput from a client point and the
 * recorded window position, so a ShowAt or MoveTo shifts the screen points of later input.
 */
#include "RecordingPlatform.h"

#include "widgets/PictureCanvas.h"

#include <algorithm>

namespace zimbalo::test {

namespace {

TShiftState FlagOf(TMouseButton button)
{
    switch (button) {
    case TMouseButton::mbRight:
        return ssRight;
    case TMouseButton::mbMiddle:
        return ssMiddle;
    default:
        return ssLeft;
    }
}

} // namespace

void RecordingWindow::ShowCentred()
{
    ++centred;
    PlatformWindow::ShowCentred();
}

bool RecordingWindow::SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
{
    // A refusal comes before anything is recorded, so the earlier shape and the count stay as they
    // were.
    if (!shapes || !fineShapes) {
        return false;
    }
    ++shapesSet;
    fineShape.assign(parts.begin(), parts.end());
    fineScale = scale;
    shape.clear();
    return true;
}

bool RecordingWindow::SetShape(std::span<const Rect> parts)
{
    // Counted, and the fine shape dropped, even when the shape is then refused.
    ++shapesSet;
    fineShape.clear();
    fineScale = {};
    if (!shapes) {
        return false;
    }
    shape.assign(parts.begin(), parts.end());
    return !shape.empty();
}

bool RecordingWindow::InShape(Point point) const
{
    // After a fine shape is set `shape` is empty, so this holds for every point; look at
    // `fineShape` instead.
    return shape.empty() || std::any_of(shape.begin(), shape.end(),
                                        [point](const Rect& part) { return part.Contains(point); });
}

void RecordingWindow::ShowAt(Point value)
{
    position = value;
    shownAt.push_back(value);
    visible = true;
}

void RecordingWindow::MoveTo(Point value)
{
    position = value;
    moves.push_back(value);
}

void RecordingWindow::Close()
{
    visible = false;
    ++closed;
}

bool RecordingWindow::BeginSystemMove(TMouseButton button)
{
    systemMoves.push_back(button);
    return systemMove;
}

std::unique_ptr<PlatformWindow> RecordingPlatform::CreateWindow(WindowEvents& events)
{
    auto window = std::make_unique<RecordingWindow>(events);
    // The caller owns the window; `active` is a plain pointer and is valid only while that window
    // lives.
    active = window.get();
    return window;
}

void RecordingPlatform::ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                                     const std::string& message)
{
    // Recorded before the callback runs, so the callback already finds its own box in the list.
    boxes.push_back({owner, caption, message, false});
    if (whileBoxIsUp) {
        whileBoxIsUp();
    }
}

void RecordingPlatform::ShowStartupErrorBox(const std::string& caption, const std::string& message)
{
    boxes.push_back({nullptr, caption, message, true});
}

CodeLocation RecordingPlatform::Locate(const void* code) const
{
    return {"zimbalo", code != nullptr ? 0x1A2F0u : 0u};
}

Picture Render(TForm& form)
{
    Picture picture = Picture::Filled(form.ClientRect().GetSize());
    PictureCanvas canvas(picture);
    form.Paint(canvas, form.ClientRect());
    return picture;
}

MouseInput Input(TForm& form, Point point, TMouseButton button, TShiftState held)
{
    MouseInput input;
    input.button = button;
    input.position = point;
    // A window not yet placed is at (-1, -1), which turns client point (5, 5) into screen point
    // (4, 4).
    input.screen = point + form.Window().Position();
    input.shift = held;
    return input;
}

void MoveTo(TForm& form, Point point, TShiftState held)
{
    form.MouseMove(Input(form, point, TMouseButton::mbLeft, held));
}

void Press(TForm& form, Point point, TMouseButton button)
{
    form.MouseDown(Input(form, point, button, FlagOf(button)));
}

void Release(TForm& form, Point point, TMouseButton button)
{
    form.MouseUp(Input(form, point, button, 0));
}

void Click(TForm& form, Point point, TMouseButton button)
{
    MoveTo(form, point);
    Press(form, point, button);
    Release(form, point, button);
}

void DoubleClick(TForm& form, Point point)
{
    MoveTo(form, point);
    Press(form, point);
    Release(form, point);
    MouseInput second = Input(form, point, TMouseButton::mbLeft, ssLeft);
    // Set by hand, since this input carries no times from which a double click could be worked
    // out.
    second.doubleClick = true;
    form.MouseDown(second);
    Release(form, point);
}

} // namespace zimbalo::test
