#include "platform/qt/QtWindow.h"

#include "platform/qt/HeldMotions.h"
#include "platform/qt/NativeMove.h"
#include "platform/qt/NativeShape.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "widgets/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyleHints>
#include <QWindow>
#include <QtMath>

#include <cstdint>
#include <vector>

namespace zimbalo {

namespace {

// Whatever is neither right nor middle counts as left, including the NoButton of a move event; for
// moves, only the shift state tells which buttons are held.
TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

MouseInput InputOf(const QMouseEvent& event, bool doubleClick)
{
    MouseInput input;
    input.button = ButtonOf(event.button());
    // The client pixel under the pointer: on a dense screen the pointer can stand
    // on the second half of a pixel (10.5 is pixel 10, where rounding says 11).
    const QPoint position(qFloor(event.position().x()), qFloor(event.position().y()));
    const QPoint screen(qFloor(event.globalPosition().x()), qFloor(event.globalPosition().y()));
    input.position = {position.x(), position.y()};
    input.screen = {screen.x(), screen.y()};
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // The buttons held after the event: a press includes its own button, a release no longer does.
    const Qt::MouseButtons buttons = event.buttons();
    TShiftState shift = 0;
    shift |= (modifiers & Qt::ShiftModifier) ? ssShift : 0;
    shift |= (modifiers & Qt::AltModifier) ? ssAlt : 0;
    shift |= (modifiers & Qt::ControlModifier) ? ssCtrl : 0;
    shift |= (buttons & Qt::LeftButton) ? ssLeft : 0;
    shift |= (buttons & Qt::RightButton) ? ssRight : 0;
    shift |= (buttons & Qt::MiddleButton) ? ssMiddle : 0;
    input.shift = shift;
    input.doubleClick = doubleClick;
    return input;
}

// Qt's double-click time and distance and its drag distance, from the
// platform's own where it has them (device-independent pixels, as the events).
PointerSettings PlatformPointerSettings()
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    PointerSettings settings;
    settings.doubleClickTime = static_cast<PointerTime>(hints->mouseDoubleClickInterval());
    settings.doubleClickDistance = hints->mouseDoubleClickDistance();
    settings.dragDistance = hints->startDragDistance();
    return settings;
}

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

QtWindow::QtWindow(WindowEvents& events, const QtTextEngine& text)
    : QWidget(nullptr),
      events_(events),
      nativeMove_(NativeMove::ForXcb()),
      heldMotions_(HeldMotions::ForXcb()),
      text_(text)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    if (OnWayland()) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setMouseTracking(true);
    shownScale_ = Scale();
    if (!QApplication::windowIcon().isNull()) {
        setWindowIcon(QApplication::windowIcon());
    }
}

QtWindow::~QtWindow() = default;

QtWindow& QtWindow::Of(TForm& form)
{
    // Throws std::bad_cast when the form's window is not a QtWindow.
    return dynamic_cast<QtWindow&>(form.Window());
}

void QtWindow::SetTitle(const std::string& title)
{
    setWindowTitle(Latin1(title));
}

void QtWindow::SetFrameless(bool frameless)
{
    // Changing a flag makes Qt hide a window that is already visible; it must then be shown again.
    setWindowFlag(Qt::FramelessWindowHint, frameless);
}

void QtWindow::SetClientSize(Size size)
{
    setFixedSize(size.width, size.height);
}

Size QtWindow::ClientSize() const
{
    return {width(), height()};
}

bool QtWindow::SetShape(std::span<const Rect> parts)
{
    // Lift the native shape before touching the mask: both cut the same X window, so a later reset
    // would undo the new mask. The emptied list also keeps WinIdChange from bringing the old shape
    // back.
    if (!nativeShape_.empty()) {
        nativeShape_.clear();
        SetNativeShape(*this, {});
    }
    if (parts.empty()) {
        clearMask();
        return false;
    }
    std::vector<QRect> rects;
    rects.reserve(parts.size());
    for (const Rect& part : parts) {
        rects.emplace_back(part.left, part.top, part.width, part.height);
    }
    // The parts come in a region's own banded order (Shape.h): taken as they are.
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    setMask(region);
    return true;
}

bool QtWindow::SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
{
    // Parts at a quarter step that is exactly the screen's ratio are native pixels.
    if (scale.Quarters() % 4 != 0 && scale.Ratio() == devicePixelRatioF()) {
        if (parts.empty() || !NativeShapeAvailable()) {
            return false;
        }
        nativeShape_.clear();
        nativeShape_.reserve(parts.size());
        for (const Rect& part : parts) {
            nativeShape_.emplace_back(part.left, part.top, part.width, part.height);
        }
        clearMask();
        SetNativeShape(*this, nativeShape_);
        return true;
    }
    return PlatformWindow::SetScreenShape(parts, scale);
}

bool QtWindow::SetFineShape(std::span<const Rect> parts, int scale)
{
    if (parts.empty() || scale < 1 || !NativeShapeAvailable()) {
        return false;
    }
    const qreal native = devicePixelRatioF() / scale; // native pixels per part pixel
    // Edges are rounded rather than widths, so parts that share an edge still meet without gap or
    // overlap. At ratio 1.5 and scale 2, native is 0.75: a part from 2 to 6 covers pixels 2 to 4,
    // as 1.5 rounds to 2 and 4.5 to 5.
    const auto at = [native](int value) { return qRound(value * native); };
    nativeShape_.clear();
    nativeShape_.reserve(parts.size());
    for (const Rect& part : parts) {
        // QRect's second corner lies inside the rectangle, hence the minus 1.
        nativeShape_.emplace_back(QPoint(at(part.left), at(part.top)),
                                  QPoint(at(part.Right()) - 1, at(part.Bottom()) - 1));
    }
    clearMask();                         // Qt's mask would cut the window again in whole pixels
    SetNativeShape(*this, nativeShape_); // or when the native window is made
    return true;
}

void QtWindow::ShowAt(Point position)
{
    move(position.x, position.y);
    show();
}

void QtWindow::Show()
{
    show();
}

bool QtWindow::IsVisible() const
{
    return isVisible();
}

Point QtWindow::Position() const
{
    return {pos().x(), pos().y()};
}

void QtWindow::MoveTo(Point position)
{
    move(position.x, position.y);
}

void QtWindow::Minimize()
{
    showMinimized();
}

void QtWindow::Close()
{
    // Inside CloseRequested, only the form's consent is noted, and closeEvent passes it on to Qt.
    // Otherwise closing_ makes closeEvent accept without asking the form again.
    if (inCloseEvent_) {
        closeAccepted_ = true; // the close event under way hides the window
        return;
    }
    closing_ = true;
    close();
    closing_ = false;
}

void QtWindow::Invalidate(const Rect& area)
{
    update(area.left, area.top, area.width, area.height);
}

void QtWindow::SetPointer(PointerShape shape)
{
    setCursor(shape == PointerShape::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool QtWindow::BeginSystemMove(TMouseButton button)
{
    const bool leftOnly = QGuiApplication::platformName() == QLatin1String("xcb");
    if (leftOnly && button != TMouseButton::mbLeft) {
        return false;
    }
    if (OnWayland()) {
        // The compositor ties the move to this press and starts it only while
        // the press's button is down, so a tap never sticks; and as it places
        // the window itself, handing over now is the only way a drag moves the
        // window by the pointer's whole distance.
        QWindow* window = windowHandle();
        return window != nullptr && window->startSystemMove();
    }
    pointer_.RequestMove(button);
    return true;
}

int QtWindow::DragDistance() const
{
    return PlatformPointerSettings().dragDistance;
}

void QtWindow::HandOverMove(Point screen, QPoint local)
{
    const Point before = Position();
    const Point by = screen - pointer_.MoveOrigin();
    if (nativeMove_) {
        switch (nativeMove_->Begin(*this, local, {by.x, by.y})) {
        case NativeMove::Outcome::HandedOver:
            pointer_.MoveHandedOver();
            return;
        case NativeMove::Outcome::Released:
            return; // released, its event still queued: the move is over
        case NativeMove::Outcome::NoManager:
            break;
        }
    }
    // The window catches up with the pointer, so that it keeps the press's
    // offset; a window system's move goes on from there, or the window follows
    // the pointer here.
    MoveTo(before + by);
    if (QWindow* window = windowHandle();
        !nativeMove_ && window != nullptr && window->startSystemMove()) {
        pointer_.MoveHandedOver();
        return;
    }
    follow_.Start(pointer_.MoveOrigin(), before, 0);
}

void QtWindow::Press(const QMouseEvent& event)
{
    MouseInput input = InputOf(event, false);
    pointer_.SetSettings(PlatformPointerSettings());
    if (nativeMove_) {
        nativeMove_->Pressed();
    }
    input.doubleClick =
        pointer_.Press(input.button, static_cast<PointerTime>(event.timestamp()), input.screen)
            .doubleClick;
    events_.MouseDown(input);
}

bool QtWindow::MadeUpByQt(const QMouseEvent& event) const
{
    // Qt's motions made from a touch are not the server's either, and are real.
    if (!heldMotions_ || event.buttons() == Qt::NoButton ||
        event.source() != Qt::MouseEventNotSynthesized) {
        return false;
    }
    const qreal ratio = devicePixelRatioF();
    const Point root{qRound(event.globalPosition().x() * ratio),
                     qRound(event.globalPosition().y() * ratio)};
    return !heldMotions_->Reported(static_cast<std::uint32_t>(event.timestamp()), root);
}

double QtWindow::DevicePixelRatio() const
{
    return devicePixelRatioF();
}

bool QtWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a press like any other: the rules tell a double click
        Press(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        const MouseInput input = InputOf(*static_cast<QMouseEvent*>(event), false);
        if (pointer_.Release(input.button, input.screen, input.shift).cancelMove && nativeMove_) {
            nativeMove_->CallOff(*this, {input.position.x, input.position.y});
        }
        if ((input.shift & (ssLeft | ssRight | ssMiddle)) == 0) {
            follow_.Stop();
        }
        events_.MouseUp(input);
        return true;
    }
    case QEvent::MouseMove: {
        if (MadeUpByQt(*static_cast<QMouseEvent*>(event))) {
            return true; // the release that follows tells where the pointer is
        }
        const MouseInput input = InputOf(*static_cast<QMouseEvent*>(event), false);
        if (pointer_.Motion(input.screen, input.shift).beginMove) {
            HandOverMove(input.screen, {input.position.x, input.position.y});
        } else if (const auto to = follow_.Motion(input.screen, input.shift)) {
            MoveTo(*to);
        }
        if (!follow_.Active()) {
            events_.MouseMove(input); // while following, the move has the pointer
        }
        return true;
    }
    case QEvent::Leave:
        events_.MouseLeave();
        return true;
    case QEvent::KeyPress:
        for (const char key : static_cast<QKeyEvent*>(event)->text().toLatin1()) {
            events_.KeyPress(key);
        }
        return true;
    case QEvent::WinIdChange:
        if (!nativeShape_.empty()) {
            SetNativeShape(*this, nativeShape_);
        }
        return QWidget::event(event);
    case QEvent::ScreenChangeInternal: {
        // Moved to a screen of another ratio: Qt sizes the window and its buffer
        // anew; the form makes its pictures and shape again at the new scale.
        const bool handled = QWidget::event(event);
        if (const DisplayScale scale = Scale(); scale != shownScale_) {
            shownScale_ = scale;
            events_.ScaleChanged();
        }
        return handled;
    }
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::StatusTip:
        return true; // hints are data only
    default:
        return QWidget::event(event);
    }
}

void QtWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The mask is also empty when a native shape is in use; intersecting with it would then clip
    // away the whole paint.
    painter.setClipRegion(mask().isEmpty() ? event->region() : event->region() & mask());
    QtCanvas canvas(painter, text_);
    const QRect dirty = event->rect();
    events_.Paint(canvas, {dirty.x(), dirty.y(), dirty.width(), dirty.height()});
}

void QtWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The window manager's close: the form decides, and closes through Close().
    inCloseEvent_ = true;
    // Starts as a refusal: unless the form calls Close() during CloseRequested, the window stays
    // open.
    closeAccepted_ = false;
    events_.CloseRequested();
    inCloseEvent_ = false;
    event->setAccepted(closeAccepted_);
}

} // namespace zimbalo
