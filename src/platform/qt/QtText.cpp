/*
 * Builds Qt fonts from font descriptions and measures text with them. Measuring goes through a
 * one-entry cache: MetricsOf lets FontOf refill the entry when the description differs, then reads
 * the metrics stored beside the font. A reference from either getter therefore holds its answer
 * only until a different description is asked about.
 */
#include "platform/qt/QtText.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zimbalo {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont ToQFont(const FontSpec& description)
{
    QFont font(Latin1(description.name));
    font.setBold(description.bold);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    if (description.height < 0) {
        font.setPixelSize(-description.height);
    } else if (description.height > 0) {
        // A cell height: find the em size whose ascent plus descent is that tall.
        font.setPixelSize(100);
        const QFontMetricsF metrics(font);
        const double cell = metrics.ascent() + metrics.descent();
        // Scales the 100-pixel trial: height 18 with a cell of 120 gives 18 * 100 / 120 = 15. The
        // floor of 1 is there because Qt rejects a pixel size of 0.
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(description.height * 100.0 / cell))));
    }
    return font;
}

const QFont& QtTextEngine::FontOf(const FontSpec& font) const
{
    if (!cached_ || cached_->description != font) {
        const QFont qfont = ToQFont(font);
        cached_.emplace(Cached{font, qfont, QFontMetrics(qfont)});
    }
    return cached_->font;
}

const QFontMetrics& QtTextEngine::MetricsOf(const FontSpec& font) const
{
    FontOf(font);
    return cached_->metrics;
}

FontMetrics QtTextEngine::Metrics(const FontSpec& font) const
{
    const QFontMetrics& metrics = MetricsOf(font);
    return {metrics.ascent(), metrics.descent()};
}

int QtTextEngine::Width(const FontSpec& font, std::string_view text) const
{
    return MetricsOf(font).horizontalAdvance(Latin1(text));
}

} // namespace zimbalo
