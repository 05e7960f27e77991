/*
 * Finds or makes a GDI font for each distinct FontSpec and caches it with its metrics; measuring
 * and drawing both go through Find, so they use the same font. The memory context serves only for
 * measuring, and each use selects the former font back. Without that context sizes come out as
 * defaults or 0, but fonts are still made.
 */
#include "platform/win32/GdiText.h"

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

#include <climits>

namespace zimbalo {

GdiTextEngine::GdiTextEngine() : dc_(CreateCompatibleDC(nullptr)) {}

GdiTextEngine::~GdiTextEngine()
{
    if (dc_ != nullptr) {
        DeleteDC(dc_);
    }
    // By now the context is gone and no cached font is left selected in it, which matters because
    // GDI will not delete a selected font.
    for (const Cached& cached : fonts_) {
        DeleteObject(cached.font);
    }
}

// The reference points into a vector that may move its elements when a font is added, so use it
// before the next Find.
const GdiTextEngine::Cached& GdiTextEngine::Find(const FontSpec& font) const
{
    for (const Cached& cached : fonts_) {
        if (cached.description == font) {
            return cached;
        }
    }
    HFONT handle = CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                               font.italic ? TRUE : FALSE, font.underline ? TRUE : FALSE,
                               font.strikeOut ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               font.name.c_str());
    // The fallback is cached under the requested description too, so a failed creation is not
    // tried again.
    if (handle == nullptr) {
        // The system's own font rather than no lettering at all.
        handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    Cached cached{font, handle, {}};
    TEXTMETRICW metrics{};
    if (dc_ != nullptr) {
        const HGDIOBJ previous = SelectObject(dc_, handle);
        if (GetTextMetricsW(dc_, &metrics) != 0) {
            cached.metrics = {static_cast<int>(metrics.tmAscent),
                              static_cast<int>(metrics.tmDescent)};
        }
        SelectObject(dc_, previous);
    }
    fonts_.push_back(cached);
    return fonts_.back();
}

HFONT__* GdiTextEngine::FontOf(const FontSpec& font) const
{
    return Find(font).font;
}

FontMetrics GdiTextEngine::Metrics(const FontSpec& font) const
{
    return Find(font).metrics;
}

int GdiTextEngine::Width(const FontSpec& font, std::string_view text) const
{
    const Cached& cached = Find(font);
    if (dc_ == nullptr || text.empty()) {
        return 0;
    }
    const std::wstring wide = WideFromLatin1(text.substr(0, INT_MAX));
    const HGDIOBJ previous = SelectObject(dc_, cached.font);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc_, previous);
    return static_cast<int>(extent.cx);
}

} // namespace zimbalo
