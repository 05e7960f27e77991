// The form's properties, creation, showing, placement and closing.

#include "widgets/Form.h"

#include "toolkit/Reader.h"
#include "toolkit/Stream.h"
#include "widgets/Application.h"
#include "widgets/Control.h"
#include "widgets/DisplayScale.h"
#include "widgets/Platform.h"

#include <algorithm>

namespace zimbalo {

const EnumType& FormBorderStyleType()
{
    // The names stand in the order of the enum's values, 0 to 5, so a new style goes into both
    // lists at the same place.
    static const EnumType type("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog",
                                                    "bsToolWindow", "bsSizeToolWin"});
    return type;
}

const EnumType& PositionType()
{
    static const EnumType type("TPosition",
                               {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                "poOwnerFormCenter"});
    return type;
}

// The window is made while the form's other members are still unbuilt, window_ being declared
// first: the platform may keep the reference, but an event sent from inside CreateWindow would
// reach them too early.
TForm::TForm(TComponent* owner) : TComponent(owner), window_(ThePlatform().CreateWindow(*this)) {}

TForm::~TForm()
{
    // The controls are freed by the component base after this body: let them go
    // without touching members that are gone by then.
    for (TControl* control : controls_) {
        control->parent_ = nullptr;
    }
    controls_.clear();
    hover_ = nullptr;
    capture_ = nullptr;
}

void TForm::AddControl(TControl* control)
{
    // Goes to the end of the painting order, so on top. The window is not resized here: AutoSize
    // counts the control at the next AdjustSize.
    controls_.push_back(control);
    InvalidateShape();
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
    // Forgotten without a leave or release, since a pointer kept here would outlive the control.
    if (hover_ == control) {
        hover_ = nullptr;
    }
    if (capture_ == control) {
        capture_ = nullptr;
    }
    InvalidateShape();
}

void TForm::InvalidateControl(const TControl& control)
{
    // Repaints only; a change that alters the composed picture needs InvalidateShape as well.
    window_->Invalidate(control.BoundsRect());
}

// --- Properties -------------------------------------------------------------

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    window_->SetTitle(caption);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    // Only bsNone takes the frame away; the other five styles look alike to the window.
    window_->SetFrameless(style == bsNone);
}

void TForm::SetAutoSizeOn(bool value)
{
    autoSize_ = value;
    AdjustSize();
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    InvalidateShape();
    window_->Invalidate(ClientRect());
}

void TForm::SetTransparentColor(bool value)
{
    // Only the cut changes, not the colours, so no repaint is asked for. The mark waits for the
    // end of the next guarded event, or for Show.
    transparentColor_ = value;
    InvalidateShape();
}

void TForm::SetTransparentColorValue(TColor value)
{
    transparentColorValue_ = value;
    InvalidateShape();
}

void TForm::SetClientWidth(std::int32_t value)
{
    clientWidth_ = value;
    AdjustSize();
}

void TForm::SetClientHeight(std::int32_t value)
{
    clientHeight_ = value;
    AdjustSize();
}

void TForm::AdjustSize()
{
    if (InState(csLoading)) {
        return; // once, in Loaded
    }
    Size size{clientWidth_, clientHeight_};
    // The extent is measured from the client origin: controls at left 10, width 100 and left 50,
    // width 80 give a width of 130. Without controls the client size counts even with AutoSize.
    if (autoSize_ && !controls_.empty()) {
        size = {0, 0};
        for (const TControl* control : controls_) {
            size.width = std::max(size.width, control->Left() + control->Width());
            size.height = std::max(size.height, control->Top() + control->Height());
        }
    }
    // An empty or unchanged size leaves the window alone. size_ is set first, so ClientRect is
    // already right if the window calls back while resizing.
    if (!size.IsEmpty() && size != size_) {
        size_ = size;
        window_->SetClientSize(size);
        InvalidateShape();
    }
}

void TForm::Loaded()
{
    // The base goes first: AdjustSize does nothing while csLoading is set and counts on it being
    // cleared by then.
    TComponent::Loaded();
    AdjustSize();
    InvalidateShape();
}

const PropertyTable& TForm::Published() const
{
    return StaticPublished();
}

const PropertyTable& TForm::StaticPublished()
{
    // The Stored::Default values repeat the members' initial values in Form.h; change both
    // together, or a property left out of a definition changes its meaning.
    static const PropertyTable table =
        Publisher<TForm>(TComponent::StaticPublished())
            .Enumeration("BorderStyle", FormBorderStyleType(), &TForm::BorderStyle,
                         &TForm::SetBorderStyle, Stored::Default(bsSizeable))
            .String("Caption", &TForm::Caption, &TForm::SetCaption)
            .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth, Stored::Always())
            .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight,
                     Stored::Always())
            .Boolean("AutoSize", &TForm::AutoSizeOn, &TForm::SetAutoSizeOn, Stored::Default(false))
            .Enumeration("Position", PositionType(), &TForm::Position, &TForm::SetPosition,
                         Stored::Default(poDefaultPosOnly))
            .Integer("Color", &TForm::Color, &TForm::SetColor, Stored::Always())
            .Boolean("TransparentColor", &TForm::TransparentColor, &TForm::SetTransparentColor,
                     Stored::Default(false))
            .Integer("TransparentColorValue", &TForm::TransparentColorValue,
                     &TForm::SetTransparentColorValue, Stored::Default(0))
            .Boolean("ShowHint", &TForm::ShowHint, &TForm::SetShowHint, Stored::Default(false))
            .Event<TNotifyEvent>("OnCreate", &TForm::OnCreate)
            .Event<TKeyPressEvent>("OnKeyPress", &TForm::OnKeyPress)
            .Build();
    return table;
}

// --- Creation, showing, moving, closing ----------------------------------------

void TForm::ReadDefinition(std::span<const std::uint8_t> definition)
{
    TMemoryStream stream(definition);
    // A failure here skips DoCreate, so OnCreate never runs on a half-read form.
    ReadComponent(stream, *this);
    DoCreate();
}

void TForm::DoCreate()
{
    InvalidateShape(); // made once, after the handler
    Guarded([this] { OnCreate(this); });
}

Point TForm::CentredPosition(const Rect& screen, Size window, Point desktopTopLeft)
{
    // Needs the namespace prefix: the bare name would find this member and call itself without
    // end.
    return zimbalo::CentredPosition(screen, window, desktopTopLeft);
}

void TForm::Show()
{
    // Cuts the window before it appears. The second test covers a form with TransparentColor that
    // has no change pending but never had a shape made.
    if (shapeDirty_ || (transparentColor_ && !shapeMade_)) {
        UpdateShape();
    }
    // Set at the first showing whatever the position, so a later Show keeps the window's place and
    // a later change to poScreenCenter has no effect.
    if (!placed_) {
        placed_ = true;
        if (position_ == poScreenCenter) {
            window_->ShowCentred();
            return;
        }
    }
    window_->Show();
}

void TForm::BeginSystemMove()
{
    // Dropped before the move starts, so the control that took the press gets no moves or release
    // from it.
    capture_ = nullptr;
    // Uses the button and desktop point of the last press, so call it while handling one.
    if (window_->BeginSystemMove(pressButton_)) {
        return;
    }
    // No move of the window system's: follow the pointer until the button is up.
    follow_.Start(pressScreen_, window_->Position(), window_->DragDistance());
}

void TForm::Close()
{
    window_->Close();
    // Application may be null, and then closing just hides the window; the form object is not
    // freed here.
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
    }
}

void TForm::CloseRequested() noexcept
{
    Guarded([this] { Close(); });
}

void TForm::ScaleChanged() noexcept
{
    // The pictures come first, because the shape that Guarded rebuilds afterwards is composed from
    // them. The client size stays, being in window pixels.
    Guarded([this] {
        DoScaleChanged();
        InvalidateShape();
        window_->Invalidate(ClientRect());
    });
}

} // namespace zimbalo
