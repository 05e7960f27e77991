#pragma once
// TSpeedButton: a flat, transparent button without caption or glyph, laid over a
// key painted in the background. It never fills its inside; it draws at most a
// one-pixel frame along its edge:
//   idle                                   nothing
//   pointer over it, no button held        raised: top and left in the system's
//                                          3-D highlight colour, bottom and right
//                                          in its 3-D shadow (Platform::Colour)
//   left button pressed on it, inside      sunken: the same colours swapped
//   left button pressed on it, outside     raised
// Only the left button presses it. The click fires when that button is released
// with the pointer over it, after the button is drawn up again; the second press
// of a double click is a press of its own, so a double click clicks twice. It
// never stays down.
//
// Published: Flat, Transparent (both kept for the definition; the button is always
// drawn flat and transparent), OnClick.

#include "widgets/Control.h"

namespace zimbalo {

enum class TButtonLook { Idle, Raised, Sunken };

class TSpeedButton : public TControl {
public:
    ZIMBALO_CLASS_NAME(TSpeedButton)

    explicit TSpeedButton(TComponent* owner) : TControl(owner) {}

    TButtonLook Look() const;

    bool Flat() const { return flat_; }
    void SetFlat(bool value) { flat_ = value; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { transparent_ = value; }

    void Paint(Canvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CancelMode() override;

    const PropertyTable& Published() const override;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    void Change(bool& flag, bool value);

    bool flat_ = false;
    bool transparent_ = true;
    bool mouseInControl_ = false;
    bool pressed_ = false;       // left button went down on it and is still held
    bool pressedInside_ = false; // ... and the pointer is over it
};

} // namespace zimbalo
