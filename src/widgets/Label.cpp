#include "widgets/Label.h"

#include "widgets/Form.h"

#include <QFontMetrics>
#include <QPainter>

namespace zimbalo {

namespace {

QString Latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const EnumType& AlignmentType()
{
    static const EnumType type("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"});
    return type;
}

const EnumType& TextLayoutType()
{
    static const EnumType type("TTextLayout", {"tlTop", "tlCenter", "tlBottom"});
    return type;
}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption != caption_) {
        caption_ = caption;
        Changed();
    }
}

void TLabel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Changed();
}

void TLabel::SetLayout(TTextLayout value)
{
    layout_ = value;
    Changed();
}

void TLabel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    Changed();
}

void TLabel::SetAutoSize(bool value)
{
    autoSize_ = value;
    Changed();
}

void TLabel::SetTransparent(bool value)
{
    transparent_ = value;
    Changed();
    if (Parent() != nullptr) {
        Parent()->InvalidateShape();
    }
}

void TLabel::Loaded()
{
    TControl::Loaded();
    FitToText();
}

void TLabel::Changed()
{
    if (!InState(csLoading)) {
        FitToText();
    }
    Invalidate();
}

int TLabel::TextFlags() const
{
    int flags = alignment_ == taCenter        ? Qt::AlignHCenter
                : alignment_ == taRightJustify ? Qt::AlignRight
                                               : Qt::AlignLeft;
    flags |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (wordWrap_) {
        // Break at spaces where there are any, anywhere in a longer word.
        flags |= Qt::TextWordWrap | Qt::TextWrapAnywhere;
    }
    return flags;
}

void TLabel::FitToText()
{
    if (!autoSize_) {
        return;
    }
    const QFontMetrics metrics(font_.ToQFont());
    const int width = wordWrap_ ? Width() : 1 << 16;
    const int flags = TextFlags() & ~Qt::AlignVCenter & ~Qt::AlignBottom;
    const QRect used = metrics.boundingRect(QRect(0, 0, width, 1 << 16), flags, Latin1(caption_));
    SetBounds(Left(), Top(), wordWrap_ ? Width() : used.width(), used.height());
}

void TLabel::PaintShape(QPainter& painter)
{
    if (!transparent_ && Parent() != nullptr) {
        painter.fillRect(QRect(0, 0, Width(), Height()), ToQColor(Parent()->Color()));
    }
}

void TLabel::Paint(QPainter& painter)
{
    const QRect rect(0, 0, Width(), Height());
    painter.setClipRect(rect);
    PaintShape(painter);
    painter.setFont(font_.ToQFont());
    painter.setPen(ToQColor(font_.Color()));
    painter.drawText(rect, TextFlags(), Latin1(caption_));
}

const PropertyTable& TLabel::Published() const
{
    static const PropertyTable table =
        Publisher<TLabel>(TControl::StaticPublished())
            .Enumeration("Alignment", AlignmentType(), &TLabel::Alignment, &TLabel::SetAlignment,
                         Stored::Default(taLeftJustify))
            .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, Stored::Default(true))
            .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
            .Object("Font", [](TLabel& label) -> TPersistent* { return label.Font(); })
            .Enumeration("Layout", TextLayoutType(), &TLabel::Layout, &TLabel::SetLayout,
                         Stored::Default(tlTop))
            .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent,
                     Stored::Default(false))
            .Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, Stored::Default(false))
            .Event<TMouseEvent>("OnMouseDown", &TControl::OnMouseDown)
            .Build();
    return table;
}

} // namespace zimbalo
