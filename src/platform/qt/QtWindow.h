#pragma once
// QtWindow: a form's window on Qt, one top-level QWidget. It turns Qt's events
// into the form's WindowEvents and the form's requests into widget calls, and
// keeps what is particular to Qt's platforms:
//   - on X11 a screen of device pixel ratio above 1 gets the fine shape in the
//     window's native pixels (NativeShape.h), kept and given again whenever Qt
//     makes the native window anew; elsewhere the shape is Qt's mask;
//   - Wayland cuts no window to a shape: there the widget is translucent, painting
//     keeps to the mask, so the pixels outside it stay transparent, and the mask
//     is the window's input region;
//   - a move begins once the pointer has passed Qt's drag distance with the
//     button held (PointerRules), with the window first caught up with the
//     pointer; where Qt has no system move, the window follows the pointer here;
//   - on X11 the window manager is handed a move of the left button, which the
//     manager ends only when that button comes up: a move begun with another
//     button is refused, and the form follows the pointer itself; the move is
//     handed over as the native back end does it (NativeMove.h), and a release
//     that still reaches the window calls the manager's move off;
//   - on X11 a motion with a button held that the server never reported is
//     Qt's own, made up for a release the server reports elsewhere (HeldMotions.h):
//     nothing hears of it, so a tap is never taken for a drag;
//   - the pointer leaving the window, also onto a pixel the shape cut away, is
//     a leave;
//   - hints (tool tips, "What's this", status tips) are never shown;
//   - a window manager's close is handed to the form, which decides;
//   - moved to a screen whose ratio gives another quarter step, the form is told
//     (ScaleChanged) and makes its pictures and shape again.
// Qt's own painting and input go nowhere else: every event of the form's is
// delivered here.

#include "widgets/PlatformWindow.h"
#include "widgets/PointerRules.h"

#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

namespace zimbalo {

class HeldMotions;
class NativeMove;
class QtTextEngine;
class TForm;

class QtWindow final : public QWidget, public PlatformWindow {
public:
    QtWindow(WindowEvents& events, const QtTextEngine& text);
    ~QtWindow() override;

    // The Qt window of `form` (whose back end must be Qt's), for tests.
    static QtWindow& Of(TForm& form);

    void SetTitle(const std::string& title) override;
    void SetFrameless(bool frameless) override;
    void SetClientSize(Size size) override;
    Size ClientSize() const override;
    bool SetShape(std::span<const Rect> parts) override;
    bool SetFineShape(std::span<const Rect> parts, int scale) override;
    bool SetScreenShape(std::span<const Rect> parts, DisplayScale scale) override;
    void ShowAt(Point position) override;
    void Show() override;
    bool IsVisible() const override;
    Point Position() const override;
    void MoveTo(Point position) override;
    void Minimize() override;
    void Close() override;
    void Invalidate(const Rect& area) override;
    void SetPointer(PointerShape shape) override;
    bool BeginSystemMove(TMouseButton button) override;
    int DragDistance() const override;
    double DevicePixelRatio() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Press(const QMouseEvent& event);
    // A motion with a button held that the server never reported.
    bool MadeUpByQt(const QMouseEvent& event) const;
    // Starts the system's move with the pointer at `screen`, `local` in the
    // window, past the drag distance, if the button is still down; follows the
    // pointer here where the system has no move.
    void HandOverMove(Point screen, QPoint local);

    WindowEvents& events_;
    PointerRules pointer_;                     // double clicks and moves, with Qt's settings
    PointerFollow follow_;                     // a move with no system move, once begun
    std::unique_ptr<NativeMove> nativeMove_;   // the window manager's move on X11, or none
    std::unique_ptr<HeldMotions> heldMotions_; // the server's motions on X11, or none
    std::vector<QRect> nativeShape_;           // the fine shape in native pixels, or none
    DisplayScale shownScale_;                  // the scale the form last made itself at
    const QtTextEngine& text_;
    bool closing_ = false;       // Close() is under way: the close event is ours
    bool inCloseEvent_ = false;  // the window manager's close is with the form
    bool closeAccepted_ = false; // ... and the form closed the window
};

} // namespace zimbalo
