#include "widgets/TextLayout.h"

#include <algorithm>

namespace zimbalo {

namespace {

// Halves rounding down, also below zero: a block one pixel too large sits one
// pixel higher, not lower.
int HalfDown(int value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

class LineBreaker {
public:
    LineBreaker(const TextEngine& engine, const FontSpec& font, std::string_view text, int maxWidth)
        : engine_(engine), font_(font), text_(text), maxWidth_(maxWidth)
    {
    }

    // Breaks the paragraph [start, end) into lines.
    void Paragraph(std::size_t start, std::size_t end)
    {
        std::size_t from = start;
        while (true) {
            const int whole = Width(from, end);
            if (maxWidth_ <= 0 || whole <= maxWidth_) {
                Add(from, end, whole);
                return;
            }
            std::size_t cut = LastFittingSpace(from, end);
            if (cut == from) {
                cut = LastFittingCharacter(from, end);
            }
            std::size_t lineEnd = cut;
            while (lineEnd > from && text_[lineEnd - 1] == ' ') {
                --lineEnd;
            }
            Add(from, lineEnd, Width(from, lineEnd));
            from = cut;
            while (from < end && text_[from] == ' ') {
                ++from;
            }
            if (from == end) {
                return;
            }
        }
    }

    std::vector<TextLine> Lines() { return std::move(lines_); }

private:
    int Width(std::size_t from, std::size_t to) const { return engine_.Width(font_, text_.substr(from, to - from)); }

    void Add(std::size_t from, std::size_t to, int width) { lines_.push_back({from, to - from, {}, width}); }

    // The end of the longest run of whole words from `from` that fits, its
    // trailing spaces left out of the measure; `from` when not even one fits.
    std::size_t LastFittingSpace(std::size_t from, std::size_t end) const
    {
        std::size_t best = from;
        for (std::size_t at = from + 1; at < end; ++at) {
            if (text_[at] == ' ' && text_[at - 1] != ' ') {
                if (Width(from, at) > maxWidth_) {
                    break;
                }
                best = at;
            }
        }
        return best;
    }

    // The end of the longest prefix that fits, one character at least.
    std::size_t LastFittingCharacter(std::size_t from, std::size_t end) const
    {
        std::size_t cut = from + 1;
        while (cut < end && Width(from, cut + 1) <= maxWidth_) {
            ++cut;
        }
        return cut;
    }

    const TextEngine& engine_;
    const FontSpec& font_;
    std::string_view text_;
    int maxWidth_;
    std::vector<TextLine> lines_;
};

} // namespace

TextBlock LayOutText(const TextEngine& engine, const FontSpec& font, std::string_view text, const TextBox& box)
{
    LineBreaker breaker(engine, font, text, box.wrap ? std::max(box.size.width, 1) : 0);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        breaker.Paragraph(start, end);
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }

    TextBlock block;
    block.lines = breaker.Lines();
    const int lineHeight = engine.Metrics(font).Height();
    for (const TextLine& line : block.lines) {
        block.extent.width = std::max(block.extent.width, line.width);
    }
    block.extent.height = lineHeight * static_cast<int>(block.lines.size());

    int top = 0;
    switch (box.vertical) {
    case VerticalAlignment::Top:
        break;
    case VerticalAlignment::Centre:
        top = HalfDown(box.size.height - block.extent.height);
        break;
    case VerticalAlignment::Bottom:
        top = box.size.height - block.extent.height;
        break;
    }
    for (TextLine& line : block.lines) {
        const int room = box.size.width - line.width;
        const int left = box.horizontal == HorizontalAlignment::Left     ? 0
                         : box.horizontal == HorizontalAlignment::Centre ? HalfDown(room)
                                                                        : room;
        line.at = {left, top};
        top += lineHeight;
    }
    return block;
}

} // namespace zimbalo
