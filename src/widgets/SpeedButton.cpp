#include "widgets/SpeedButton.h"

#include "widgets/Form.h"

#include <QPainter>
#include <QPalette>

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

void TSpeedButton::Paint(QPainter& painter)
{
    const TButtonLook look = Look();
    if (look == TButtonLook::Idle || Parent() == nullptr || Width() <= 0 || Height() <= 0) {
        return;
    }
    const QPalette& palette = Parent()->palette();
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor& topLeft = look == TButtonLook::Raised ? light : dark;
    const QColor& bottomRight = look == TButtonLook::Raised ? dark : light;
    const int right = Width() - 1;
    const int bottom = Height() - 1;
    painter.fillRect(0, 0, Width(), 1, topLeft);
    painter.fillRect(0, 0, 1, Height(), topLeft);
    painter.fillRect(0, bottom, Width(), 1, bottomRight);
    painter.fillRect(right, 0, 1, Height(), bottomRight);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::mbLeft) {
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
