#pragma once
// TForm: a top-level window made from a window definition, and the one real Qt
// widget of it. Its controls (Control.h) have no windows of their own: the form
// paints them in definition order and routes the mouse to them:
//   - a press goes to the topmost control under the pointer, which then holds the
//     mouse (the capture) until every button is up: moves and the release go to it
//     even outside its rectangle;
//   - hover: on each move without capture the topmost control under the pointer
//     is found; when it changes, the old one gets a leave and the new one an enter.
//     Leaving the window, or moving onto a key-coloured pixel (not part of the
//     shaped window), is a leave. While a control holds the capture nobody gets
//     enters or leaves; the first move after the release sets things right;
//   - keys go to OnKeyPress only; the form has nothing that takes the focus.
// Every failure that escapes a handler is caught here, around the routing of each
// event, so none ever unwinds through Qt: the capture is cancelled and the
// application shows its error box (Application.h), then the form goes on.
//
// Shape: with TransparentColor on, the window's mask is every pixel of the
// composed picture (the form's colour and all controls painted at rest) that is
// not exactly TransparentColorValue. It is rebuilt whenever a picture changes.
//
// Published: BorderStyle, Caption, ClientWidth, ClientHeight, AutoSize, Position,
// Color, TransparentColor, TransparentColorValue, ShowHint, OnCreate, OnKeyPress.

#include "toolkit/Component.h"
#include "toolkit/Events.h"
#include "toolkit/Published.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace zimbalo {

class TControl;

enum TFormBorderStyle : std::int32_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition : std::int32_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter,
};
const EnumType& FormBorderStyleType();
const EnumType& PositionType();

// A colour as stored in definitions: 0x00BBGGRR.
using TColor = std::int32_t;
QColor ToQColor(TColor color);

class TForm : public QWidget, public TComponent {
public:
    ZIMBALO_CLASS_NAME(TForm)

    explicit TForm(TComponent* owner);
    ~TForm() override;

    const std::vector<TControl*>& Controls() const { return controls_; }
    // The topmost control that takes the mouse at `point` (client coordinates), or
    // null, also for a point outside the shape.
    TControl* ControlAt(QPoint point) const;
    // The control holding the mouse after a press, or null.
    TControl* CaptureControl() const { return capture_; }
    TControl* HoverControl() const { return hover_; }
    // Lets go of the mouse: the capturing control gets no further input.
    void ReleaseCapture() { capture_ = nullptr; }

    // Shows the window; the first showing places it (Position).
    void Show();
    // Where the first showing puts the window on a screen of `available` geometry
    // within a desktop starting at `desktopTopLeft`: (W - w) / 2, (H - h) / 2.
    static QPoint CentredPosition(QRect screen, QSize window, QPoint desktopTopLeft);
    // Starts moving the window with the pointer until the button is released: the
    // window manager's move, or following the pointer where there is none.
    void BeginSystemMove();

    // The picture the window's shape is made from: the form's colour and the
    // controls at rest, without text and frames.
    QImage ComposedPicture() const;
    // The composed picture changed: rebuild the shape at the end of this event.
    void InvalidateShape() { shapeDirty_ = true; }
    void UpdateShape();
    // The pixels of `picture` whose colour is not `key`.
    static QRegion ShapeRegion(const QImage& picture, QRgb key);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    bool AutoSizeOn() const { return autoSize_; }
    void SetAutoSizeOn(bool value);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(bool value);
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColorValue(TColor value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value) { showHint_ = value; }
    std::int32_t ClientWidth() const { return clientWidth_; }
    std::int32_t ClientHeight() const { return clientHeight_; }
    void SetClientWidth(std::int32_t value);
    void SetClientHeight(std::int32_t value);
    // Sizes the window: the controls' extent with AutoSize, else the client size.
    void AdjustSize();

    TNotifyEvent OnCreate;
    TKeyPressEvent OnKeyPress;

    void Loaded() override;
    const PropertyTable& Published() const override;
    static const PropertyTable& StaticPublished();

    // Reports the failure in flight (inside a catch block): cancels the capture and
    // shows the application's error box.
    void HandleFailure(std::exception_ptr failure);

protected:
    // Reads `definition` into this form (controls, components, properties), then
    // runs OnCreate; a failure in OnCreate is reported and the form goes on, a
    // failure in reading leaves to the caller.
    void ReadDefinition(std::span<const std::uint8_t> definition);
    // Runs OnCreate, reporting its failure.
    void DoCreate();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TControl;
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    void InvalidateControl(const TControl& control);
    // Paints the form's colour and every control, in definition order; `shape`
    // paints only what decides the shape (TControl::PaintShape).
    void PaintControls(QPainter& painter, bool shape) const;

    void RouteEvent(QEvent* event);
    void MousePress(const QMouseEvent& event, bool isDouble);
    void MouseMove(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    void SetHover(TControl* control);
    void KeyPress(const QKeyEvent& event);

    std::vector<TControl*> controls_;
    TControl* hover_ = nullptr;
    TControl* capture_ = nullptr;
    bool following_ = false;        // moving by following the pointer (no window manager)
    QPoint followOffset_;
    QPoint pressGlobal_;            // where the last press happened, on the screen
    Qt::MouseButton pressButton_ = Qt::NoButton;   // the button of the last press
    bool placed_ = false;
    bool shapeDirty_ = false;
    QImage shape_;                  // composed picture behind the mask, for hit tests

    std::string caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    bool autoSize_ = false;
    TColor color_ = 0x00F0F0F0;
    bool transparentColor_ = false;
    TColor transparentColorValue_ = 0;
    TPosition position_ = poDefaultPosOnly;
    bool showHint_ = false;
    std::int32_t clientWidth_ = 0;
    std::int32_t clientHeight_ = 0;
};

} // namespace zimbalo
