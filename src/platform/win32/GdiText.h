#pragma once
// Lettering on Win32: GDI fonts for the toolkit's FontSpec, and the TextEngine
// that measures with them on a memory device context of its own, so labels can
// measure without a window.
//
// A FontSpec's height goes to CreateFontA unchanged: GDI reads a negative height
// as the character height in pixels and a positive one as the cell height,
// exactly the window definition's convention. Fonts are made on first use (no
// font is loaded before the window is painted) and kept for the engine's life;
// a window shows only a few. Metrics are the font's tmAscent and tmDescent, so a
// line is tmHeight pixels tall and a line drawn with TA_TOP sits where the label
// measured it.
//
// Font names go through GDI's font mapping: "Verdana" where the system has it,
// else whatever the system substitutes (under Wine, the Replacements key of the
// registry; see tests/windows/wine.bash).

#include "widgets/Text.h"

#include <memory>
#include <vector>

struct HDC__;
struct HFONT__;

namespace zimbalo {

class GdiTextEngine final : public TextEngine {
public:
    GdiTextEngine();
    ~GdiTextEngine() override;
    GdiTextEngine(const GdiTextEngine&) = delete;
    GdiTextEngine& operator=(const GdiTextEngine&) = delete;

    FontMetrics Metrics(const FontSpec& font) const override;
    int Width(const FontSpec& font, std::string_view text) const override;

    // The GDI font for `font`, made on first use; owned by the engine.
    HFONT__* FontOf(const FontSpec& font) const;

private:
    struct Cached {
        FontSpec description;
        HFONT__* font = nullptr;
        FontMetrics metrics;
    };
    const Cached& Find(const FontSpec& font) const;

    HDC__* dc_ = nullptr;
    mutable std::vector<Cached> fonts_;
};

} // namespace zimbalo
