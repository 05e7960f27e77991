#pragma once
// TLabel: a text drawn by the form inside the control's rectangle, in its Font,
// aligned by Alignment (taLeftJustify, taRightJustify, taCenter) and Layout (tlTop,
// tlCenter, tlBottom). With WordWrap a line that does not fit is broken, at a space
// where there is one, and a block higher than the label is centred as Layout says
// and cut at its edges; but a text without spaces (a display's number) is never
// broken: it stays on one line, shrunk down to kSmallestShrunkHeight pixels and,
// failing that, shown by its end after an ellipsis. The rules are TextLayout.h's,
// measured with the back end's TextEngine. Without WordWrap a text is drawn as it
// is, cut at the label's edges. Opaque (Transparent off) it first fills its
// rectangle with the form's colour. With AutoSize it takes the size of its text
// (one line unless WordWrap).
// The caption is single-byte text, drawn as Latin-1.
//
// The text is measured only when the label is painted or sized to its text, so
// making a window of fixed-size labels loads no font.
//
// Published: Alignment, AutoSize, Caption, Font, Layout, Transparent, WordWrap,
// OnMouseDown.

#include "widgets/Control.h"
#include "widgets/Font.h"
#include "widgets/TextLayout.h"

#include <optional>
#include <string>

namespace zimbalo {

enum TAlignment : std::int32_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::int32_t { tlTop, tlCenter, tlBottom };
const EnumType& AlignmentType();
const EnumType& TextLayoutType();

class TLabel : public TControl {
public:
    ZIMBALO_CLASS_NAME(TLabel)

    // The smallest character height a wrapping label shrinks a text without
    // spaces to: about the size of a small print, still readable for a child.
    static constexpr int kSmallestShrunkHeight = 12;

    explicit TLabel(TComponent* owner) : TControl(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }

    void Paint(Canvas& canvas) override;
    // An opaque label's ground is part of the picture; its letters are not needed.
    void PaintShape(Canvas& canvas) override;
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height) override;
    // The lines as they are drawn in the label's rectangle, and their font.
    const TextBlock& Lines() const;
    void Loaded() override;

    const PropertyTable& Published() const override;

private:
    TextBox Box(Size size) const;
    void FitToText();
    void Changed();

    // The lines for the font and size they were laid out for.
    struct Laid {
        FontSpec font;
        Size size;
        TextBlock block;
    };

    std::string caption_;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    bool transparent_ = false;
    TFont font_;
    mutable std::optional<Laid> laid_;
};

} // namespace zimbalo
