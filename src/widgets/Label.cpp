/*
 * Draws a text in a rectangle and caches its line layout in laid_. The property setters end in
 * Changed, which drops the cache, refits an AutoSize label and asks for a repaint; Lines lays the
 * text out again when it is next needed. While the label is being loaded the refit is held back,
 * and Loaded makes up for it.
 */
#include "widgets/Label.h"

#include "widgets/Color.h"
#include "widgets/Form.h"
#include "widgets/Platform.h"

namespace zimbalo {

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
    // Setting the same text again keeps the layout and asks for no repaint.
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
    // PaintShape fills the ground only for an opaque label, so this switch alters what the form's
    // shape is made from.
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
    laid_.reset();
    // During loading the font, width or caption may not be set yet, and a fit made now would
    // measure an unfinished label.
    if (!InState(csLoading)) {
        FitToText();
    }
    Invalidate();
}

void TLabel::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    TControl::SetBounds(left, top, width, height);
    // FitToText comes through here too, so after a fit the next Lines call works with the final
    // size.
    laid_.reset();
}

TextBox TLabel::Box(Size size) const
{
    TextBox box;
    box.size = size;
    box.horizontal = alignment_ == taCenter         ? HorizontalAlignment::Centre
                     : alignment_ == taRightJustify ? HorizontalAlignment::Right
                                                    : HorizontalAlignment::Left;
    box.vertical = layout_ == tlCenter   ? VerticalAlignment::Centre
                   : layout_ == tlBottom ? VerticalAlignment::Bottom
                                         : VerticalAlignment::Top;
    box.wrap = wordWrap_;
    box.shrinkTo = kSmallestShrunkHeight;
    return box;
}

void TLabel::FitToText()
{
    if (!autoSize_) {
        return;
    }
    // The height is what is being sought, so the box gives only the width and the answer is read
    // from the block's extent.
    const TextBlock block =
        LayOutText(ThePlatform().Text(), font_.Description(), caption_, Box({Width(), 0}));
    // A wrapping label keeps its width and changes only in height. Without wrapping, a text of 75
    // x 13 makes the label 75 x 13. Left and Top stay, so even a right-aligned label grows to the
    // right.
    SetBounds(Left(), Top(), wordWrap_ ? Width() : block.extent.width, block.extent.height);
}

const TextBlock& TLabel::Lines() const
{
    const FontSpec font = font_.Description();
    const Size size{Width(), Height()};
    // Font() hands out font_ for changing in place, which passes through no setter here; comparing
    // the font catches that. The returned reference holds only until laid_ is next reset or
    // replaced.
    if (!laid_ || laid_->font != font || laid_->size != size) {
        laid_ = Laid{font, size, LayOutText(ThePlatform().Text(), font, caption_, Box(size))};
    }
    return laid_->block;
}

void TLabel::PaintShape(Canvas& canvas)
{
    if (!transparent_ && Parent() != nullptr) {
        canvas.FillRect({0, 0, Width(), Height()}, ToRgb(Parent()->Color()));
    }
}

void TLabel::Paint(Canvas& canvas)
{
    canvas.Save();
    canvas.ClipTo({0, 0, Width(), Height()});
    // The ground goes first, since it would cover the letters.
    PaintShape(canvas);
    const Rgb colour = ToRgb(font_.Color());
    const TextBlock& block = Lines();
    for (const TextLine& line : block.lines) {
        if (line.length > 0) {
            // The block's own font is used, not font_, because the layout may have shrunk the text
            // to fit.
            canvas.DrawText(line.at, LineText(caption_, line), block.font, colour);
        }
    }
    canvas.Restore();
}

const PropertyTable& TLabel::Published() const
{
    // The defaults listed here equal the member initialisers in Label.h; change the two together.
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
