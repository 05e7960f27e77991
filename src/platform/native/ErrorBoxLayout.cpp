/*
 * Turns a message into wrapped lines and then into pixel rectangles for the box. BreakMessage
 * splits the text at line breaks and hands each piece to one LineFiller, which measures words
 * through the caller's `width` and appends finished lines to the caller's vector. LayOutErrorBox
 * wraps first, drops the lines that exceed the height limit, and only then measures the rest,
 * since the box's width and the button's place depend on the lines kept.
 */
#include "platform/native/ErrorBoxLayout.h"

#include <algorithm>

namespace zimbalo {

namespace {

// The bytes of the character that starts at `at`: a whole UTF-8 sequence, or
// one byte where none starts (the lettering shows such a byte on its own).
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells the length: 0xC3 gives 2 and 0xE2 gives 3. A stray continuation byte
    // (0x80..0xBF) or a byte from 0xF8 up counts as one character, as does a sequence cut short or
    // broken by a wrong byte below, so the result is at least 1 and never reaches past the text.
    const std::size_t length = lead < 0xC0   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF8 ? 4
                                             : 1;
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// Lines filled word by word; `current` is the one being filled.
class LineFiller {
public:
    LineFiller(std::vector<std::string>& lines, int maxWidth, const TextWidth& width)
        : lines_(lines), maxWidth_(maxWidth), width_(width)
    {
    }

    // Ends by pushing the current line even when it is empty, so a blank line in the message stays
    // a blank line in the box.
    void Fill(std::string_view line)
    {
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t wordStart = line.find_first_not_of(' ', at);
            if (wordStart == std::string_view::npos) {
                break; // spaces at the end show nothing
            }
            // find gives npos, the largest value, when no space follows; min then turns it into
            // the end of the line.
            const std::size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
            Add(line.substr(at, wordStart - at), line.substr(wordStart, wordEnd - wordStart));
            at = wordEnd;
        }
        lines_.push_back(std::move(current_));
        current_.clear();
        currentWidth_ = 0;
    }

private:
    // With a limit of 10 and every character 1 wide, "hello world" first takes "hello" (5).
    // Joining "world" would need 5 + 1 + 5 = 11, so "hello" is pushed and "world" starts the next
    // line at width 5, without the space.
    void Add(std::string_view spaces, std::string_view word)
    {
        const int wordWidth = width_(word);
        const int joined = currentWidth_ + width_(spaces) + wordWidth;
        if (joined <= maxWidth_) {
            current_.append(spaces).append(word);
            currentWidth_ = joined;
            return;
        }
        // Nothing is pushed while the current line is empty, so a first word that does not fit
        // adds no blank line above it.
        if (!current_.empty()) {
            lines_.push_back(std::move(current_));
            current_.clear();
        }
        if (wordWidth <= maxWidth_) {
            current_ = word;
            currentWidth_ = wordWidth;
            return;
        }
        Cut(word);
    }

    // A word too wide for any line: as many characters on each line as fit, at
    // least one.
    void Cut(std::string_view word)
    {
        // Add has already pushed whatever stood before the word, so cutting starts on an empty
        // line. The last piece stays in `current_`, where the next word may still join it.
        currentWidth_ = 0;
        for (std::size_t at = 0; at < word.size();) {
            const std::string_view character = word.substr(at, CharacterLength(word, at));
            const int characterWidth = width_(character);
            // The test for an empty line lets in a character wider than the limit itself; without
            // it, such a character would push an empty line before it.
            if (!current_.empty() && currentWidth_ + characterWidth > maxWidth_) {
                lines_.push_back(std::move(current_));
                current_.clear();
                currentWidth_ = 0;
            }
            current_.append(character);
            currentWidth_ += characterWidth;
            at += character.size();
        }
    }

    std::vector<std::string>& lines_;
    int maxWidth_;
    const TextWidth& width_;
    std::string current_;
    int currentWidth_ = 0;
};

} // namespace

std::vector<std::string> BreakMessage(std::string_view text, int maxWidth, const TextWidth& width)
{
    std::vector<std::string> lines;
    LineFiller filler(lines, maxWidth, width);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        filler.Fill(line);
        // Stops after the last piece, or when the break just found ends the text. An empty message
        // still passes through Fill once and gives one empty line.
        if (end == std::string_view::npos || end + 1 == text.size()) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

ErrorBoxMetrics ErrorBoxMetrics::At(DisplayScale scale, int ascentAndDescent, int leading)
{
    // Starts from the default lengths and scales each in place. `ascentAndDescent` is added as it
    // is, so it must already be in screen pixels; only `leading` is scaled.
    ErrorBoxMetrics metrics;
    metrics.margin = scale.ToScreen(metrics.margin);
    metrics.iconSize = scale.ToScreen(metrics.iconSize);
    metrics.iconGap = scale.ToScreen(metrics.iconGap);
    metrics.maxTextWidth = scale.ToScreen(metrics.maxTextWidth);
    metrics.lineHeight = ascentAndDescent + scale.ToScreen(leading);
    metrics.buttonGap = scale.ToScreen(metrics.buttonGap);
    metrics.button = scale.ToScreen(metrics.button);
    return metrics;
}

ErrorBoxLayout LayOutErrorBox(std::string_view text, const TextWidth& width, int minWidth,
                              Size limit, const ErrorBoxMetrics& metrics)
{
    const ErrorBoxMetrics& m = metrics;
    ErrorBoxLayout layout;
    layout.lineHeight = m.lineHeight;
    layout.lines = BreakMessage(text, m.maxTextWidth, width);

    // Every part but the text has to fit under the limit; the text takes what is left.
    const int around = 2 * m.margin + m.buttonGap + m.button.height;
    // With the default metrics `around` is 24 + 14 + 23 = 61, so a limit of 300 leaves 239 / 15 =
    // 15 whole lines. At least one line is kept, however low the limit. The line height is a
    // divisor and must not be 0.
    const auto fitting =
        static_cast<std::size_t>(std::max(1, (limit.height - around) / m.lineHeight));
    if (layout.lines.size() > fitting) {
        layout.lines.resize(fitting);
    }

    int textWidth = 0;
    for (const std::string& line : layout.lines) {
        textWidth = std::max(textWidth, width(line));
    }
    const int textHeight = static_cast<int>(layout.lines.size()) * m.lineHeight;
    const int contentHeight = std::max(m.iconSize, textHeight);

    layout.icon = {m.margin, m.margin, m.iconSize, m.iconSize};
    // By default one line of 15 beside the icon of 32 starts at x = 12 + 32 + 12 = 56 and y = 12 +
    // (32 - 15) / 2 = 20. Text taller than the icon starts level with the icon's top.
    layout.text = {m.margin + m.iconSize + m.iconGap,
                   m.margin + std::max(0, (m.iconSize - textHeight) / 2)};
    // A text 100 wide wants 56 + 100 + 12 = 168, more than the button's 75 + 24 = 99; the button
    // then starts at (168 - 75) / 2 = 46. The screen's width is applied last and so wins over
    // `minWidth`.
    const int wanted =
        std::max({layout.text.x + textWidth + m.margin, m.button.width + 2 * m.margin, minWidth});
    layout.box = {std::min(wanted, limit.width), contentHeight + around};
    layout.button = {(layout.box.width - m.button.width) / 2,
                     m.margin + contentHeight + m.buttonGap, m.button.width, m.button.height};
    return layout;
}

} // namespace zimbalo
