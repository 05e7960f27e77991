#pragma once
// TFont: the lettering of a label, as a window definition gives it.
//
// Height follows the definition's convention: a negative value is the character
// height in pixels (the em size; -21 draws 21-pixel letters), a positive value the
// cell height (character height plus internal leading). Name is a family that
// the back end resolves (Text.h). Charset is kept for the definition only: the
// text is single-byte and drawn as Latin-1. Color is 0x00BBGGRR.
//
// Published: Charset, Color, Height, Name, Style ([fsBold, fsItalic, fsUnderline,
// fsStrikeOut]).

#include "toolkit/Object.h"
#include "toolkit/Published.h"
#include "widgets/Text.h"

#include <cstdint>
#include <string>

namespace zimbalo {

enum TFontStyle : std::uint32_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const EnumType& FontStyleType();

class TFont : public TPersistent {
public:
    ZIMBALO_CLASS_NAME(TFont)

    std::int32_t Charset() const { return charset_; }
    void SetCharset(std::int32_t value) { charset_ = value; }
    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t value) { color_ = value; }
    std::int32_t Height() const { return height_; }
    void SetHeight(std::int32_t value) { height_ = value; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& value) { name_ = value; }
    std::uint32_t Style() const { return style_; }
    void SetStyle(std::uint32_t value) { style_ = value; }
    bool HasStyle(TFontStyle style) const { return (style_ & (1u << style)) != 0; }

    // The lettering as a back end is asked for it.
    FontSpec Description() const;

    const PropertyTable& Published() const override;

private:
    std::int32_t charset_ = 1;
    std::int32_t color_ = 0;
    std::int32_t height_ = -11;
    std::string name_ = "Tahoma";
    std::uint32_t style_ = 0;
};

} // namespace zimbalo
