/*
 * Turns mouse events into three flags and the flags into a frame. The handlers set the flags, for
 * the most part through Change, which asks for a repaint only when a value really flips; Paint
 * then reads them back through Look and draws a raised edge, a sunken edge or nothing.
 */
#include "widgets/SpeedButton.h"

#include "widgets/Platform.h"

namespace zimbalo {

TButtonLook TSpeedButton::Look() const
{
    if (pressed_) {
        return pressedInside_ ? TButtonLook::Sunken : TButtonLook::Raised;
    }
    return mouseInControl_ ? TButtonLook::Raised : TButtonLook::Idle;
}

void TSpeedButton::Change(bool& flag, bool value)
{
    if (flag != value) {
        flag = value;
        Invalidate();
    }
}

void TSpeedButton::Paint(Canvas& canvas)
{
    const TButtonLook look = Look();
    if (look == TButtonLook::Idle || Width() <= 0 || Height() <= 0) {
        return;
    }
    const Rgb light = ThePlatform().Colour(SystemColour::Highlight3D);
    const Rgb dark = ThePlatform().Colour(SystemColour::Shadow3D);
    const Rgb topLeft = look == TButtonLook::Raised ? light : dark;
    const Rgb bottomRight = look == TButtonLook::Raised ? dark : light;
    canvas.FillRect({0, 0, Width(), 1}, topLeft);
    canvas.FillRect({0, 0, 1, Height()}, topLeft);
    // Drawn after the top and left edges, so the two shared corners take this colour: on a 20 by
    // 10 button, pixels (19, 0) and (0, 9).
    canvas.FillRect({0, Height() - 1, Width(), 1}, bottomRight);
    canvas.FillRect({Width() - 1, 0, 1, Height()}, bottomRight);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::mbLeft) {
        // Set before pressed_, so the look is already Sunken when Change asks for the repaint.
        pressedInside_ = true;
        Change(pressed_, true);
    }
    TControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState /*shift*/, int x, int y)
{
    if (pressed_) {
        Change(pressedInside_, Inside(x, y));
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    if (button != TMouseButton::mbLeft || !pressed_) {
        return;
    }
    // Decided before the flags are reset; OnClick runs last, so its handler finds the button up.
    const bool click = Inside(x, y);
    pressedInside_ = false;
    Change(pressed_, false);
    if (click) {
        OnClick(this);
    }
}

void TSpeedButton::MouseEnter()
{
    Change(mouseInControl_, true);
    TControl::MouseEnter();
}

void TSpeedButton::MouseLeave()
{
    Change(mouseInControl_, false);
    TControl::MouseLeave();
}

void TSpeedButton::CancelMode()
{
    // Ends the press without a click: a MouseUp that still arrives finds pressed_ false and
    // returns.
    pressedInside_ = false;
    Change(pressed_, false);
}

const PropertyTable& TSpeedButton::Published() const
{
    static const PropertyTable table =
        Publisher<TSpeedButton>(TControl::StaticPublished())
            .Boolean("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, Stored::Default(false))
            .Boolean("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent,
                     Stored::Default(true))
            .Event<TNotifyEvent>("OnClick", &TControl::OnClick)
            .Build();
    return table;
}

} // namespace zimbalo
