#include "widgets/Form.h"

#include "toolkit/Reader.h"
#include "toolkit/Stream.h"
#include "widgets/Application.h"
#include "widgets/Control.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace zimbalo {

const EnumType& FormBorderStyleType()
{
    static const EnumType type("TFormBorderStyle",
                               {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    return type;
}

const EnumType& PositionType()
{
    static const EnumType type("TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                             "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                             "poOwnerFormCenter"});
    return type;
}

QColor ToQColor(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

TForm::TForm(TComponent* owner) : QWidget(nullptr), TComponent(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Wayland cuts no window to a shape: there the pixels outside the mask stay
    // transparent (paintEvent leaves them alone) and the mask is the input region.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setMouseTracking(true);
}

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
    controls_.push_back(control);
    InvalidateShape();
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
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
    update(control.BoundsRect());
}

TControl* TForm::ControlAt(QPoint point) const
{
    if (!rect().contains(point)) {
        return nullptr;
    }
    if (transparentColor_ && !shape_.isNull() && shape_.rect().contains(point) &&
        shape_.pixel(point) == ToQColor(transparentColorValue_).rgb()) {
        return nullptr;   // not part of the shaped window
    }
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        if ((*control)->HitTest(point)) {
            return *control;
        }
    }
    return nullptr;
}

// --- Properties -------------------------------------------------------------

void TForm::SetCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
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
    update();
}

void TForm::SetTransparentColor(bool value)
{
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
        return;   // once, in Loaded
    }
    QSize size(clientWidth_, clientHeight_);
    if (autoSize_ && !controls_.empty()) {
        size = QSize(0, 0);
        for (const TControl* control : controls_) {
            size = size.expandedTo(QSize(control->Left() + control->Width(), control->Top() + control->Height()));
        }
    }
    if (size.width() > 0 && size.height() > 0) {
        setFixedSize(size);
    }
}

void TForm::Loaded()
{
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
    static const PropertyTable table =
        Publisher<TForm>(TComponent::StaticPublished())
            .Enumeration("BorderStyle", FormBorderStyleType(), &TForm::BorderStyle, &TForm::SetBorderStyle,
                         Stored::Default(bsSizeable))
            .String("Caption", &TForm::Caption, &TForm::SetCaption)
            .Integer("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth, Stored::Always())
            .Integer("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight, Stored::Always())
            .Boolean("AutoSize", &TForm::AutoSizeOn, &TForm::SetAutoSizeOn, Stored::Default(false))
            .Enumeration("Position", PositionType(), &TForm::Position, &TForm::SetPosition,
                         Stored::Default(poDefaultPosOnly))
            .Integer("Color", &TForm::Color, &TForm::SetColor, Stored::Always())
            .Boolean("TransparentColor", &TForm::TransparentColor, &TForm::SetTransparentColor,
                     Stored::Default(false))
            .Integer("TransparentColorValue", &TForm::TransparentColorValue, &TForm::SetTransparentColorValue,
                     Stored::Default(0))
            .Boolean("ShowHint", &TForm::ShowHint, &TForm::SetShowHint, Stored::Default(false))
            .Event<TNotifyEvent>("OnCreate", &TForm::OnCreate)
            .Event<TKeyPressEvent>("OnKeyPress", &TForm::OnKeyPress)
            .Build();
    return table;
}

// --- Creation, showing, moving ------------------------------------------------

void TForm::ReadDefinition(std::span<const std::uint8_t> definition)
{
    TMemoryStream stream(definition);
    ReadComponent(stream, *this);
    DoCreate();
}

void TForm::DoCreate()
{
    try {
        OnCreate(this);
    } catch (...) {
        HandleFailure(std::current_exception());
    }
    UpdateShape();
}

QPoint TForm::CentredPosition(QRect screen, QSize window, QPoint desktopTopLeft)
{
    // Integer halves of the differences; QRect::center() would be off by one.
    const int left = screen.left() + (screen.width() - window.width()) / 2;
    const int top = screen.top() + (screen.height() - window.height()) / 2;
    return {std::max(left, desktopTopLeft.x()), std::max(top, desktopTopLeft.y())};
}

void TForm::Show()
{
    if (!placed_) {
        placed_ = true;
        if (position_ == poScreenCenter) {
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                move(CentredPosition(screen->geometry(), size(), screen->virtualGeometry().topLeft()));
            }
        }
    }
    if (shapeDirty_ || (transparentColor_ && shape_.isNull())) {
        UpdateShape();
    }
    show();
}

void TForm::BeginSystemMove()
{
    capture_ = nullptr;
    QWindow* window = windowHandle();
    // On X11 Qt hands the window manager a move of the left button, which the
    // manager ends only when that button comes up: begun with the right button,
    // the window would go on following the pointer after its release.
    const bool leftOnly = QGuiApplication::platformName() == QLatin1String("xcb");
    if (window != nullptr && (pressButton_ == Qt::LeftButton || !leftOnly) && window->startSystemMove()) {
        return;
    }
    // No window manager to do it: follow the pointer until the button is up.
    following_ = true;
    followOffset_ = pressGlobal_ - frameGeometry().topLeft();
}

// --- Painting and shape ---------------------------------------------------------

void TForm::PaintControls(QPainter& painter, bool shape) const
{
    painter.fillRect(QRect(QPoint(0, 0), size()), ToQColor(color_));
    for (TControl* control : controls_) {
        painter.save();
        painter.translate(control->Left(), control->Top());
        if (shape) {
            control->PaintShape(painter);
        } else {
            control->Paint(painter);
        }
        painter.restore();
    }
}

void TForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(mask().isEmpty() ? event->region() : event->region() & mask());
    PaintControls(painter, false);
}

QImage TForm::ComposedPicture() const
{
    QImage picture(size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintControls(painter, true);
    return picture;
}

void TForm::UpdateShape()
{
    shapeDirty_ = false;
    if (!transparentColor_ || width() <= 0 || height() <= 0) {
        shape_ = QImage();
        clearMask();
        return;
    }
    shape_ = ComposedPicture();
    setMask(ShapeRegion(shape_, ToQColor(transparentColorValue_).rgb()));
}

QRegion TForm::ShapeRegion(const QImage& picture, QRgb key)
{
    // One rectangle per run of other colours, in the top-to-bottom, left-to-right
    // bands a region is made of. A row whose runs are those of the row above
    // makes that band one pixel taller: most rows of a skin are alike, and the
    // X server is handed a few dozen rectangles instead of one or more per row.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb keyColour = key | 0xFF000000u;
    // Sizes in locals: the loop runs over every pixel of the window before it maps.
    const int width = image.width();
    const int height = image.height();
    QList<QRect> rects;
    qsizetype band = 0;   // where the band above starts in rects
    QList<QRect> row;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < width) {
            while (x < width && line[x] == keyColour) {
                ++x;
            }
            const int start = x;
            while (x < width && line[x] != keyColour) {
                ++x;
            }
            if (x > start) {
                row.append(QRect(start, y, x - start, 1));
            }
        }
        if (row.isEmpty()) {
            band = rects.size();   // a gap: the next row starts a band of its own
            continue;
        }
        const bool same = band < rects.size() && rects.size() - band == row.size() && rects[band].bottom() == y - 1 &&
                          std::equal(row.cbegin(), row.cend(), rects.cbegin() + band, [](QRect a, QRect b) {
                              return a.left() == b.left() && a.right() == b.right();
                          });
        if (same) {
            for (qsizetype i = band; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
        } else {
            band = rects.size();
            rects.append(row);
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

// --- Input --------------------------------------------------------------------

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

TShiftState ShiftOf(const QMouseEvent& event, bool isDouble)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const Qt::MouseButtons buttons = event.buttons();
    shift |= (modifiers & Qt::ShiftModifier) ? ssShift : 0;
    shift |= (modifiers & Qt::AltModifier) ? ssAlt : 0;
    shift |= (modifiers & Qt::ControlModifier) ? ssCtrl : 0;
    shift |= (buttons & Qt::LeftButton) ? ssLeft : 0;
    shift |= (buttons & Qt::RightButton) ? ssRight : 0;
    shift |= (buttons & Qt::MiddleButton) ? ssMiddle : 0;
    shift |= isDouble ? ssDouble : 0;
    return shift;
}

} // namespace

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::KeyPress:
        try {
            RouteEvent(event);
        } catch (...) {
            HandleFailure(std::current_exception());
        }
        if (shapeDirty_) {
            UpdateShape();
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

void TForm::RouteEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        MousePress(*static_cast<QMouseEvent*>(event), false);
        break;
    case QEvent::MouseButtonDblClick:
        MousePress(*static_cast<QMouseEvent*>(event), true);
        break;
    case QEvent::MouseButtonRelease:
        MouseRelease(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        MouseMove(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::Leave:
        if (capture_ == nullptr) {
            SetHover(nullptr);
        }
        break;
    case QEvent::KeyPress:
        KeyPress(*static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
}

void TForm::SetHover(TControl* control)
{
    if (control == hover_) {
        return;
    }
    TControl* previous = hover_;
    hover_ = control;
    setCursor(control != nullptr && control->Cursor() == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (previous != nullptr) {
        previous->MouseLeave();
    }
    if (control != nullptr && hover_ == control) {
        control->MouseEnter();
    }
}

void TForm::MousePress(const QMouseEvent& event, bool isDouble)
{
    const QPoint point = event.position().toPoint();
    pressGlobal_ = event.globalPosition().toPoint();
    pressButton_ = event.button();
    TControl* target = capture_;
    if (target == nullptr) {
        SetHover(ControlAt(point));
        target = ControlAt(point);
        capture_ = target;
    }
    if (target != nullptr) {
        target->MouseDown(ButtonOf(event.button()), ShiftOf(event, isDouble), point.x() - target->Left(),
                          point.y() - target->Top());
    }
}

void TForm::MouseMove(const QMouseEvent& event)
{
    if (following_) {
        if (event.buttons() == Qt::NoButton) {
            following_ = false;
        } else {
            move(event.globalPosition().toPoint() - followOffset_);
            return;
        }
    }
    const QPoint point = event.position().toPoint();
    if (capture_ == nullptr) {
        SetHover(ControlAt(point));
    }
    TControl* target = capture_ != nullptr ? capture_ : hover_;
    if (target != nullptr) {
        target->MouseMove(ShiftOf(event, false), point.x() - target->Left(), point.y() - target->Top());
    }
}

void TForm::MouseRelease(const QMouseEvent& event)
{
    if (following_ && event.buttons() == Qt::NoButton) {
        following_ = false;
    }
    const QPoint point = event.position().toPoint();
    TControl* target = capture_ != nullptr ? capture_ : ControlAt(point);
    if (event.buttons() == Qt::NoButton) {
        capture_ = nullptr;   // hover is set right by the next move
    }
    if (target != nullptr) {
        target->MouseUp(ButtonOf(event.button()), ShiftOf(event, false), point.x() - target->Left(),
                        point.y() - target->Top());
    }
}

void TForm::KeyPress(const QKeyEvent& event)
{
    const QByteArray text = event.text().toLatin1();
    for (char key : text) {
        OnKeyPress(this, key);
    }
}

void TForm::HandleFailure(std::exception_ptr failure)
{
    if (capture_ != nullptr) {
        capture_->CancelMode();
        capture_ = nullptr;
    }
    following_ = false;
    ReportFailure(failure);
}

} // namespace zimbalo
