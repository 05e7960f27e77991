#pragma once
// TImage: a picture control. It shows its bitmap unscaled and opaque at its
// top-left corner; with AutoSize it takes the picture's size. Without a picture it
// draws nothing and is an invisible hot area that still takes the mouse.
//
// Fine picture: for screens of device pixel ratio above 1 the picture may be
// given a copy of itself made at kFineScale times its size (Canvas.h), which is
// drawn in its place, over the same window pixels, wherever the screen is that
// dense. Geometry (size, hit tests, AutoSize) stays the picture's. Loading
// another picture drops the fine copy.
//
// Mouse: every press runs OnMouseDown (any button, double clicks too). A click is
// a left press followed by the release with the pointer inside the control; the
// second press of a double click is no click of its own.
//
// Published: AutoSize, OnClick, OnMouseDown, OnMouseEnter, OnMouseLeave.

#include "toolkit/Stream.h"
#include "widgets/Bitmap.h"
#include "widgets/Control.h"
#include "widgets/Picture.h"

#include <memory>

namespace zimbalo {

class TImage : public TControl {
public:
    ZIMBALO_CLASS_NAME(TImage)

    explicit TImage(TComponent* owner) : TControl(owner) {}

    // Reads a whole bitmap file from the stream's position to its end (ReadBitmap,
    // Bitmap.h) and shows it instead of the previous picture. Bytes that are no
    // bitmap it can read raise EInvalidGraphic "Bitmap image is not valid" and keep
    // the previous picture. The stream is neither kept nor freed.
    void LoadBitmapFromStream(TStream& stream);
    // The same from a file it may keep (ReadBitmap of a BitmapFileBuffer): the
    // picture then uses the file's pixels where they lie, without a copy.
    void LoadBitmap(std::shared_ptr<const BitmapFileBuffer> file);
    const zimbalo::Picture& Picture() const { return picture_; }
    // Reads the fine copy of the picture shown, as LoadBitmapFromStream reads a
    // picture. A bitmap that is not kFineScale times the picture's size each way
    // is refused with EInvalidGraphic and the fine copy is left as it was.
    void LoadFineBitmapFromStream(TStream& stream);
    void LoadFineBitmap(std::shared_ptr<const BitmapFileBuffer> file);
    const zimbalo::Picture& FinePicture() const { return fine_; }
    // Drops the fine copy (a screen that no longer needs it).
    void DropFinePicture();
    // Lets go of the picture's own pixels where the fine copy is all that is
    // drawn (a screen of a scale above 1), keeping its size: the geometry stays,
    // Picture() becomes null and Paint draws the fine copy alone. Loading a
    // picture brings pixels again. Nothing happens without a fine copy.
    void DropPicturePixels();
    // The picture's size, also once its pixels are let go.
    Size PictureSize() const { return picture_.IsNull() ? droppedSize_ : picture_.GetSize(); }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    void Paint(Canvas& canvas) override;
    void PaintShape(Canvas& canvas) override { Paint(canvas); }
    Rect OpaqueArea() const override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void CancelMode() override { pressed_ = false; }

    const PropertyTable& Published() const override;

private:
    void ShowPicture(zimbalo::Picture picture);
    void ShowFinePicture(zimbalo::Picture fine);
    void FitToPicture();

    zimbalo::Picture picture_;
    zimbalo::Picture fine_; // picture_ at kFineScale times the size, or null
    Size droppedSize_;      // picture_'s size when its pixels were let go
    bool autoSize_ = false;
    bool pressed_ = false;
};

} // namespace zimbalo
