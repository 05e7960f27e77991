#pragma once
// TControl: a graphic control of a form. It has no window of its own: the form
// (Form.h) paints the controls in definition order, finds the topmost one under
// the pointer and hands it the mouse through the virtual Mouse* functions below.
// Each control kind overrides only the ones it handles.
//
// A control joins its form when the definition reader tells it its parent
// (SetParentComponent) and leaves it when it is freed. Places and sizes are in
// pixels of the form's client area and never scaled.
//
// Published: Left, Top, Width, Height, Cursor (crDefault, crArrow, crHandPoint),
// Hint (data only: the form never shows hints), ShowHint (ignored as well).
// Events are published by the kinds that have them.

#include "toolkit/Component.h"
#include "toolkit/Events.h"
#include "toolkit/Published.h"
#include "widgets/Canvas.h"
#include "widgets/Geometry.h"

#include <cstdint>
#include <string>

namespace zimbalo {

class TForm;

enum TCursor : std::int32_t { crDefault, crArrow, crHandPoint };
const EnumType& CursorType();

class TControl : public TComponent {
public:
    ZIMBALO_CLASS_NAME(TControl)

    explicit TControl(TComponent* owner) : TComponent(owner) {}
    ~TControl() override;

    TForm* Parent() const { return parent_; }
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;

    std::int32_t Left() const { return bounds_.left; }
    std::int32_t Top() const { return bounds_.top; }
    std::int32_t Width() const { return bounds_.width; }
    std::int32_t Height() const { return bounds_.height; }
    void SetLeft(std::int32_t value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(std::int32_t value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(std::int32_t value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(std::int32_t value) { SetBounds(Left(), Top(), Width(), value); }
    virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height);
    Rect BoundsRect() const { return bounds_; }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }

    // Whether the point (form coordinates) takes the mouse; the base: inside the rectangle.
    virtual bool HitTest(Point formPoint) const { return bounds_.Contains(formPoint); }
    // Paints the control; the canvas's origin is the control's top-left corner.
    virtual void Paint(Canvas& /*canvas*/) {}
    // Paints what decides the window's shape: the control at rest, without text
    // or frames, which never take the key colour (so that making the shape needs
    // no fonts). The base paints nothing.
    virtual void PaintShape(Canvas& /*canvas*/) {}
    // The part of the control (its own coordinates) that every Paint covers with
    // opaque pixels, so that nothing beneath it needs painting. The base: none.
    virtual Rect OpaqueArea() const { return {}; }
    // Asks the form to paint the control again.
    void Invalidate();

    // Mouse input routed by the form; x and y are relative to the control. A press
    // with ssDouble in `shift` is the second press of a double click.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseEnter() { OnMouseEnter(this); }
    virtual void MouseLeave() { OnMouseLeave(this); }
    // The form takes the mouse away (an error box came up): forget any press.
    virtual void CancelMode() {}

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    const PropertyTable& Published() const override;
    static const PropertyTable& StaticPublished();

private:
    TForm* parent_ = nullptr;
    Rect bounds_;
    TCursor cursor_ = crDefault;
    std::string hint_;
    bool showHint_ = false;

    friend class TForm;
};

} // namespace zimbalo
