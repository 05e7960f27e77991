#pragma once
// TForm: a top-level window made from a window definition. The window itself is
// the back end's (PlatformWindow.h), made when the form is; the form answers its
// events and knows no window system. Its controls (Control.h) have no windows of
// their own: the form paints them in definition order and routes the mouse to
// them:
//   - a press goes to the topmost control under the pointer, which then holds the
//     mouse (the capture) until every button is up: moves and the release go to it
//     even outside its rectangle;
//   - hover: on each move without capture the topmost control under the pointer
//     is found; when it changes, the old one gets a leave and the new one an enter.
//     Leaving the window, or moving onto a key-coloured pixel (not part of the
//     shaped window), is a leave. While a control holds the capture nobody gets
//     enters or leaves; the first move after the release sets things right;
//   - keys go to OnKeyPress only; the form has nothing that takes the focus.
// Every failure that escapes a handler is caught here, around the handling of each
// event, so none ever unwinds through the back end: the capture is cancelled and
// the application shows its error box (Application.h), then the form goes on.
//
// Shape: with TransparentColor on, the window is cut to every pixel of the
// composed picture (the form's colour and all controls painted at rest) that is
// not TransparentColorValue (ShapeRects, Shape.h). It is rebuilt at the end of
// the event in which a picture changed. Where no shape can be made (the window
// system has no shaping, or the picture is all key colour) the window is the
// plain rectangle, key-coloured parts included, and they take the mouse like the
// rest: hit tests leave out key-coloured pixels only where the window was cut.
// On a screen of a scale above 1 (PlatformWindow::Scale) the picture is
// composed at that scale, in screen pixels (fine pictures reduced or enlarged,
// PictureCanvas.h), a band of rows at a time so that no whole copy of the
// window is made, and the window cut in screen pixels where the window system
// can (PlatformWindow::SetScreenShape); a client pixel is then a hole for hit
// tests only when all of its screen pixels are, as the window system delivers a
// press on any screen pixel it kept. Where the window system cannot cut finer,
// the shape is cut in client pixels and leaves out every client pixel that has
// a key-coloured screen pixel, so the key colour never shows.
//
// Moving: BeginSystemMove asks the window system for its interactive move; where
// there is none, the window follows the pointer, once it has passed the
// window's drag distance, until every button is up (PointerFollow).
// Closing the application's main form ends the program with exit code 0.
//
// The files: Form.cpp properties, creation, showing, placement and closing;
// FormPainting.cpp painting and the shape; FormInput.cpp routing, hover, capture
// and following the pointer; FormFailure.cpp the catch around every event.
//
// Published: BorderStyle, Caption, ClientWidth, ClientHeight, AutoSize, Position,
// Color, TransparentColor, TransparentColorValue, ShowHint, OnCreate, OnKeyPress.

#include "toolkit/Component.h"
#include "toolkit/Events.h"
#include "toolkit/Published.h"
#include "widgets/Color.h"
#include "widgets/Geometry.h"
#include "widgets/Picture.h"
#include "widgets/PlatformWindow.h"
#include "widgets/PointerRules.h"
#include "widgets/Shape.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zimbalo {

class TControl;

enum TFormBorderStyle : std::int32_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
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

class TForm : public TComponent, public WindowEvents {
public:
    ZIMBALO_CLASS_NAME(TForm)

    // Makes the form's window through the installed platform (ThePlatform()).
    explicit TForm(TComponent* owner);
    ~TForm() override;

    PlatformWindow& Window() { return *window_; }
    const PlatformWindow& Window() const { return *window_; }
    // The client area: the size the window was given (AdjustSize).
    Rect ClientRect() const { return {0, 0, size_.width, size_.height}; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    // The topmost control that takes the mouse at `point` (client coordinates), or
    // null, also for a point the shape cut away.
    TControl* ControlAt(Point point) const;
    // The control holding the mouse after a press, or null.
    TControl* CaptureControl() const { return capture_; }
    TControl* HoverControl() const { return hover_; }
    // Lets go of the mouse: the capturing control gets no further input.
    void ReleaseCapture() { capture_ = nullptr; }

    // Shows the window; the first showing places it (Position).
    void Show();
    // Where the first showing puts a window of size `window` on a screen `screen`
    // within a desktop starting at `desktopTopLeft`: (W - w) / 2, (H - h) / 2.
    static Point CentredPosition(const Rect& screen, Size window, Point desktopTopLeft);
    // Starts moving the window with the pointer until the button is released: the
    // window system's move, or following the pointer where there is none.
    void BeginSystemMove();
    // Hides the window; for the application's main form, the program ends.
    void Close();

    // The picture the window's shape is made from: the form's colour and the
    // controls at rest, without text and frames, at `scale` (fine pictures
    // reduced or enlarged to it). Where an image covering the client area is the
    // first thing painted at scale 1, it shares that image's pixels, until
    // something paints over them.
    Picture ComposedPicture(DisplayScale scale = {}) const;
    Picture ComposedPicture(int scale) const
    {
        return ComposedPicture(DisplayScale::FromQuarters(4 * scale));
    }
    // Rows `rows` (screen pixels) of ComposedPicture(scale), as wide as the whole.
    Picture ComposedRows(DisplayScale scale, int firstRow, int rows) const;
    // The composed picture changed: rebuild the shape at the end of this event.
    void InvalidateShape() { shapeDirty_ = true; }
    void UpdateShape();
    // Whether the window is cut to its shape (false: a plain rectangle).
    bool Shaped() const { return shaped_; }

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

    // Reports `failure`: cancels the capture, stops following the pointer and
    // shows the application's error box. Never throws.
    void HandleFailure(std::exception_ptr failure) noexcept;

    // The window's events (PlatformWindow.h), each handled inside the catch.
    void Paint(Canvas& canvas, const Rect& dirty) noexcept override;
    void MouseDown(const MouseInput& input) noexcept override;
    void MouseMove(const MouseInput& input) noexcept override;
    void MouseUp(const MouseInput& input) noexcept override;
    void MouseLeave() noexcept override;
    void KeyPress(char key) noexcept override;
    void CloseRequested() noexcept override;
    // The pictures (DoScaleChanged), the shape and every pixel again at the new scale.
    void ScaleChanged() noexcept override;

protected:
    // What a form does for a new scale before the shape is made again: nothing
    // here; a form that gives its pictures fine copies gives or drops them.
    virtual void DoScaleChanged() {}
    // Reads `definition` into this form (controls, components, properties), then
    // runs OnCreate; a failure in OnCreate is reported and the form goes on, a
    // failure in reading leaves to the caller.
    void ReadDefinition(std::span<const std::uint8_t> definition);
    // Runs OnCreate, reporting its failure.
    void DoCreate();

private:
    friend class TControl;
    void AddControl(TControl* control);
    void RemoveControl(TControl* control);
    void InvalidateControl(const TControl& control);

    // Paints every control over what is there, in definition order; `shape`
    // paints only what decides the shape (TControl::PaintShape).
    void PaintControls(Canvas& canvas, bool shape) const;
    // Whether one control paints all of `area` opaque, so the form's colour
    // beneath it would never be seen.
    bool CoveredByControl(const Rect& area) const;
    // Whether the control paints anything in the shape pass.
    static bool PaintsShape(TControl& control);
    // The composed picture at scale 1 as layers, when the first control to paint
    // in the shape pass is an image covering the whole client area: that very
    // picture as the base, and a small picture for each later control that
    // paints there (its area, painted over). A null base otherwise, and where
    // those later controls overlap.
    struct ShapeLayers {
        Picture base;
        std::vector<PicturePatch> patches;
    };
    ShapeLayers HeldShapeLayers() const;

    // Runs `handling`, reports what escapes it, then rebuilds a changed shape.
    void Guarded(const std::function<void()>& handling) noexcept;
    void RouteMouseDown(const MouseInput& input);
    void RouteMouseMove(const MouseInput& input);
    void RouteMouseUp(const MouseInput& input);
    void SetHover(TControl* control);

    std::unique_ptr<PlatformWindow> window_;
    Size size_;
    std::vector<TControl*> controls_;
    TControl* hover_ = nullptr;
    TControl* capture_ = nullptr;
    PointerFollow follow_; // moving by following the pointer (no system move)
    Point pressScreen_;    // where the last press happened, on the desktop
    TMouseButton pressButton_ = TMouseButton::mbLeft; // the button of the last press
    bool placed_ = false;
    bool shapeDirty_ = false;
    bool shapeMade_ = false;       // UpdateShape has run
    std::vector<Rect> shapeParts_; // the shape's rectangles, for hit tests
    DisplayScale shapeScale_;      // of shapeParts_' pixels
    bool shaped_ = false;          // the window system cut the window to them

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
