#include "widgets/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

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
    int Width(std::size_t from, std::size_t to) const
    {
        return engine_.Width(font_, text_.substr(from, to - from));
    }

    void Add(std::size_t from, std::size_t to, int width)
    {
        lines_.push_back({from, to - from, false, {}, width});
    }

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

// A text read as one whole: no space, no line break.
bool IsOneWord(std::string_view text)
{
    return !text.empty() && text.find_first_of(" \n") == std::string_view::npos;
}

// `font` at character height `height`, in the convention (em or cell) it came in.
FontSpec AtHeight(FontSpec font, int height)
{
    font.height = font.height < 0 ? -height : height;
    return font;
}

// The one-word rule (TextLayout.h): the line and, in `font`, the font it takes.
TextLine FitWord(const TextEngine& engine, FontSpec& font, std::string_view text,
                 const TextBox& box)
{
    const int room = box.size.width;
    const int own = std::abs(font.height);
    const int smallest = std::min(own, box.shrinkTo); // a font already small is not shrunk
    for (int height = own;; --height) {
        const FontSpec candidate = height == own ? font : AtHeight(font, height);
        const int width = engine.Width(candidate, text);
        if (width <= room) {
            font = candidate;
            return {0, text.size(), false, {}, width};
        }
        if (height <= smallest) {
            font = candidate;
            break;
        }
    }
    // Too wide even at the smallest height: the longest end that fits after the
    // ellipsis, one character at least. Wider ends never fit where a shorter one
    // does not, so the longest is found by halving.
    const auto widthOfEnd = [&](std::size_t count) {
        std::string shown(kEllipsis);
        shown.append(text.substr(text.size() - count));
        return engine.Width(font, shown);
    };
    std::size_t fits = 1;
    std::size_t tooWide = text.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (widthOfEnd(middle) <= room) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return {text.size() - fits, fits, true, {}, widthOfEnd(fits)};
}

} // namespace

std::string LineText(std::string_view text, const TextLine& line)
{
    std::string shown(line.ellipsis ? kEllipsis : std::string_view());
    shown.append(text.substr(line.start, line.length));
    return shown;
}

TextBlock LayOutText(const TextEngine& engine, const FontSpec& font, std::string_view text,
                     const TextBox& box)
{
    TextBlock block;
    block.font = font;
    if (box.wrap && box.shrinkTo > 0 && IsOneWord(text)) {
        block.lines.push_back(FitWord(engine, block.font, text, box));
    } else {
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
        block.lines = breaker.Lines();
    }

    const int lineHeight = engine.Metrics(block.font).Height();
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
