#pragma once
// A Canvas over a QPainter, for one paint of a Qt window, and our pictures as
// Qt images. Text is drawn with the back end's own TextEngine, so a line sits
// where the label measured it: its top at the line's top, its base line one
// ascent below.

#include "widgets/Canvas.h"

#include <QImage>

#include <optional>

class QPainter;

namespace zimbalo {

class QtTextEngine;

// `picture` as an RGB32 image over the same pixels, without a copy (a copy only
// for a bottom-up picture, which QImage cannot address). The image must not
// outlive the picture's pixels.
QImage QtImage(const Picture& picture);

class QtCanvas final : public Canvas {
public:
    QtCanvas(QPainter& painter, const QtTextEngine& text) : painter_(painter), text_(text) {}

    void Save() override;
    void Restore() override;
    void Translate(Point by) override;
    void ClipTo(const Rect& rect) override;

    void DrawPicture(Point at, const Picture& picture) override;
    // On a painter of device pixel ratio above 1, `fine` at its full resolution;
    // at a ratio of a quarter step between whole ones reduced or enlarged by our
    // area average in device pixels (Resample.h), the key colour kept out.
    void DrawFinePicture(Point at, const Picture& picture, const Picture& fine) override;
    void UseKeyColour(Rgb key) override { key_ = key; }
    // The same for a picture whose own pixels were let go; at ratio 1 the fine
    // copy smoothly reduced (a window moved to such a screen before it takes
    // its pictures again).
    void DrawFineOnly(Point at, Size size, const Picture& fine) override;
    void FillRect(const Rect& rect, Rgb colour) override;
    void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) override;

private:
    QPainter& painter_;
    const QtTextEngine& text_;
    std::optional<Rgb> key_;
};

} // namespace zimbalo
