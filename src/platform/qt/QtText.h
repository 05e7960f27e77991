#pragma once
// Lettering on Qt: the font for a FontSpec and the TextEngine that measures with
// it. Families are resolved by fontconfig ("Verdana" falls back to a
// metric-compatible face or to DejaVu Sans). Heights are pixels, never points,
// so the lettering keeps its size on every display.

#include "widgets/Text.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>
#include <string_view>

namespace zimbalo {

// The Qt font for `font`; a positive (cell) height is turned into the pixel size
// whose ascent plus descent is that tall.
QFont ToQFont(const FontSpec& font);

// Single-byte text as Qt's, Latin-1.
QString Latin1(std::string_view text);

class QtTextEngine final : public TextEngine {
public:
    FontMetrics Metrics(const FontSpec& font) const override;
    int Width(const FontSpec& font, std::string_view text) const override;

    // The font and its metrics, kept for the last description asked about: a label asks
    // about one font many times in a row.
    const QFontMetrics& MetricsOf(const FontSpec& font) const;
    const QFont& FontOf(const FontSpec& font) const;

private:
    struct Cached {
        FontSpec description;
        QFont font;
        QFontMetrics metrics;
    };
    mutable std::optional<Cached> cached_;
};

} // namespace zimbalo
