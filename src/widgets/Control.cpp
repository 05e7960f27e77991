/*
 * Ties a control to its form and passes its changes on. SetParentComponent moves it from one form
 * to another, and the four edge setters all end in SetBounds, which asks for repainting and lets
 * the form refit itself. Without a parent, those requests do nothing.
 */
#include "widgets/Control.h"

#include "widgets/Form.h"

namespace zimbalo {

const EnumType& CursorType()
{
    static const EnumType type("TCursor", {"crDefault", "crArrow", "crHandPoint"});
    return type;
}

TControl::~TControl()
{
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
}

void TControl::SetParentComponent(TComponent* parent)
{
    // A parent that is no form becomes null here, which takes the control off its present form.
    auto* form = dynamic_cast<TForm*>(parent);
    if (form == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = form;
    if (parent_ != nullptr) {
        parent_->AddControl(this);
    }
}

TComponent* TControl::GetParentComponent() const
{
    return parent_;
}

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height)
{
    const Rect bounds{left, top, width, height};
    if (bounds == bounds_) {
        return;
    }
    // Asked once with the old bounds and once with the new: a control 20 wide moved from Left 10
    // to 50 reports 10 to 30, then 50 to 70.
    Invalidate();
    bounds_ = bounds;
    Invalidate();
    // Skipped while loading, when Left, Top, Width and Height arrive one by one and the bounds
    // between them mean nothing yet.
    if (parent_ != nullptr && !InState(csLoading)) {
        parent_->AdjustSize();
        parent_->InvalidateShape();
    }
}

void TControl::Invalidate()
{
    if (parent_ != nullptr) {
        parent_->InvalidateControl(*this);
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    OnMouseDown(this, button, shift, x, y);
}

const PropertyTable& TControl::Published() const
{
    return StaticPublished();
}

const PropertyTable& TControl::StaticPublished()
{
    static const PropertyTable table =
        Publisher<TControl>(TComponent::StaticPublished())
            .Integer("Left", &TControl::Left, &TControl::SetLeft, Stored::Always())
            .Integer("Top", &TControl::Top, &TControl::SetTop, Stored::Always())
            .Integer("Width", &TControl::Width, &TControl::SetWidth, Stored::Always())
            .Integer("Height", &TControl::Height, &TControl::SetHeight, Stored::Always())
            .Enumeration("Cursor", CursorType(), &TControl::Cursor, &TControl::SetCursor,
                         Stored::Default(crDefault))
            .String("Hint", &TControl::Hint, &TControl::SetHint)
            .Boolean(
                "ShowHint", [](const TControl& c) { return c.showHint_; },
                [](TControl& c, bool value) { c.showHint_ = value; }, Stored::Default(false))
            .Build();
    return table;
}

} // namespace zimbalo
