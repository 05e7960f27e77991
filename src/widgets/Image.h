#pragma once
// TImage: a picture control. It shows its bitmap unscaled and opaque at its
// top-left corner; with AutoSize it takes the picture's size. Without a picture it
// draws nothing and is an invisible hot area that still takes the mouse.
//
// Mouse: every press runs OnMouseDown (any button, double clicks too). A click is
// a left press followed by the release with the pointer inside the control; the
// second press of a double click is no click of its own.
//
// Published: AutoSize, OnClick, OnMouseDown, OnMouseEnter, OnMouseLeave.

#include "toolkit/Errors.h"
#include "toolkit/Stream.h"
#include "widgets/Control.h"

#include <QImage>

namespace zimbalo {

ZIMBALO_EXCEPTION_CLASS(EInvalidGraphic, Exception);

class TImage : public TControl {
public:
    ZIMBALO_CLASS_NAME(TImage)

    explicit TImage(TComponent* owner) : TControl(owner) {}

    // Reads a whole bitmap file from the stream's position to its end and shows it
    // instead of the previous picture. Bytes that are no bitmap, and a 32-bit
    // bitmap that does not hold all its pixels, raise EInvalidGraphic "Bitmap image
    // is not valid" and keep the previous picture. The stream is neither kept nor
    // freed.
    void LoadBitmapFromStream(TStream& stream);
    const QImage& Picture() const { return picture_; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    void Paint(QPainter& painter) override;
    void PaintShape(QPainter& painter) override { Paint(painter); }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void CancelMode() override { pressed_ = false; }

    const PropertyTable& Published() const override;

private:
    void FitToPicture();

    QImage picture_;
    bool autoSize_ = false;
    bool pressed_ = false;
};

} // namespace zimbalo
