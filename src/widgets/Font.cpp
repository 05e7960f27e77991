/*
 * Publishes a font's properties and gathers them into the FontSpec that drawing takes.
 */
#include "widgets/Font.h"

namespace zimbalo {

const EnumType& FontStyleType()
{
    // The names follow the order of TFontStyle, whose values are bit positions in Style: 5 sets
    // bits 0 and 2, so fsBold and fsUnderline.
    static const EnumType type("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return type;
}

FontSpec TFont::Description() const
{
    return {name_,
            height_,
            HasStyle(fsBold),
            HasStyle(fsItalic),
            HasStyle(fsUnderline),
            HasStyle(fsStrikeOut)};
}

const PropertyTable& TFont::Published() const
{
    // The defaults 1 and 0 equal the initial values of charset_ and style_, so change them
    // together.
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
