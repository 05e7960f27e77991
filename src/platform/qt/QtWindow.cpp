#include "platform/qt/QtWindow.h"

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
#include <QWindow>

#include <vector>

namespace zimbalo {

namespace {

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
    const QPoint position = event.position().toPoint();
    const QPoint screen = event.globalPosition().toPoint();
    input.position = {position.x(), position.y()};
    input.screen = {screen.x(), screen.y()};
    const Qt::KeyboardModifiers modifiers = event.modifiers();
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

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

QtWindow::QtWindow(WindowEvents& events, const QtTextEngine& text) : QWidget(nullptr), events_(events), text_(text)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    if (OnWayland()) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setMouseTracking(true);
    if (!QApplication::windowIcon().isNull()) {
        setWindowIcon(QApplication::windowIcon());
    }
}

QtWindow& QtWindow::Of(TForm& form)
{
    return dynamic_cast<QtWindow&>(form.Window());
}

void QtWindow::SetTitle(const std::string& title)
{
    setWindowTitle(Latin1(title));
}

void QtWindow::SetFrameless(bool frameless)
{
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
    if (inCloseEvent_) {
        closeAccepted_ = true;   // the close event under way hides the window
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
    QWindow* window = windowHandle();
    return window != nullptr && window->startSystemMove();
}

double QtWindow::DevicePixelRatio() const
{
    return devicePixelRatioF();
}

bool QtWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        events_.MouseDown(InputOf(*static_cast<QMouseEvent*>(event), false));
        return true;
    case QEvent::MouseButtonDblClick:
        events_.MouseDown(InputOf(*static_cast<QMouseEvent*>(event), true));
        return true;
    case QEvent::MouseButtonRelease:
        events_.MouseUp(InputOf(*static_cast<QMouseEvent*>(event), false));
        return true;
    case QEvent::MouseMove:
        events_.MouseMove(InputOf(*static_cast<QMouseEvent*>(event), false));
        return true;
    case QEvent::Leave:
        events_.MouseLeave();
        return true;
    case QEvent::KeyPress:
        for (const char key : static_cast<QKeyEvent*>(event)->text().toLatin1()) {
            events_.KeyPress(key);
        }
        return true;
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::StatusTip:
        return true;   // hints are data only
    default:
        return QWidget::event(event);
    }
}

void QtWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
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
    closeAccepted_ = false;
    events_.CloseRequested();
    inCloseEvent_ = false;
    event->setAccepted(closeAccepted_);
}

} // namespace zimbalo
