#include "widgets/Font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zimbalo {

const EnumType& FontStyleType()
{
    static const EnumType type("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return type;
}

QFont TFont::ToQFont() const
{
    QFont font(QString::fromLatin1(name_.data(), static_cast<qsizetype>(name_.size())));
    font.setBold(HasStyle(fsBold));
    font.setItalic(HasStyle(fsItalic));
    font.setUnderline(HasStyle(fsUnderline));
    font.setStrikeOut(HasStyle(fsStrikeOut));
    // Pixels, never points: the lettering keeps its size on every display.
    if (height_ < 0) {
        font.setPixelSize(-height_);
    } else if (height_ > 0) {
        // A cell height: find the em size whose ascent plus descent is that tall.
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(height_ * 100.0 / cell))));
    }
    return font;
}

const PropertyTable& TFont::Published() const
{
    static const PropertyTable table =
        Publisher<TFont>(TPersistent::StaticPublished())
            .Integer("Charset", &TFont::Charset, &TFont::SetCharset, Stored::Default(1))
            .Integer("Color", &TFont::Color, &TFont::SetColor, Stored::Always())
            .Integer("Height", &TFont::Height, &TFont::SetHeight, Stored::Always())
            .String("Name", &TFont::Name, &TFont::SetName, Stored::Always())
            .SetOf("Style", FontStyleType(), &TFont::Style, &TFont::SetStyle, Stored::Default(0))
            .Build();
    return table;
}

} // namespace zimbalo
