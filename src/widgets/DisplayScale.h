#pragma once
// DisplayScale: how many screen pixels a window pixel is, in quarter steps from
// 1 to 3 (125 % is 5 quarters). The form, its controls and their hit tests stay
// in window pixels; a back end magnifies the whole window as one picture at its
// scale, and converts with these rules so that drawing, the shape and the
// pointer agree to the screen pixel:
//   - a window-pixel edge v lies on screen edge round-half-up(v * s): the window
//     of 430 x 561 is 538 x 701 at 1.25, 645 x 842 at 1.5, 753 x 982 at 1.75;
//   - a screen pixel belongs to the window pixel whose edges enclose it, so the
//     last screen column of the window is window column 429, never 430.
// Nothing here knows a display: the back ends bring the DPI or ratio.

#include "widgets/Geometry.h"

namespace zimbalo {

class DisplayScale {
public:
    static constexpr int kSmallest = 4; // quarters: 1
    static constexpr int kLargest = 12; // 3

    constexpr DisplayScale() = default;
    // `quarters` clamped to 4..12.
    static constexpr DisplayScale FromQuarters(int quarters)
    {
        return DisplayScale(quarters < kSmallest  ? kSmallest
                            : quarters > kLargest ? kLargest
                                                  : quarters);
    }
    // The nearest quarter step to `ratio` (halves upward), clamped; a ratio that
    // is no number or not above 0 is 1.
    static DisplayScale FromRatio(double ratio);
    // From a DPI of 96 per step of 1 (X11's Xft.dpi, Windows' LogPixels and
    // GetDpiForWindow), times `factor` (QT_SCALE_FACTOR where set); a DPI of 0 or
    // less means none was given and counts as 96.
    static DisplayScale FromDpi(double dpi, double factor = 1);

    constexpr int Quarters() const { return quarters_; }
    constexpr double Ratio() const { return quarters_ / 4.0; }
    constexpr bool IsOne() const { return quarters_ == kSmallest; }
    // The screen edge of window edge `v` (any sign).
    int ToScreen(int v) const;
    // The window pixel that screen pixel `p` lies in (any sign).
    int FromScreen(int p) const;

    Size ToScreen(Size size) const { return {ToScreen(size.width), ToScreen(size.height)}; }
    Point ToScreen(Point point) const { return {ToScreen(point.x), ToScreen(point.y)}; }
    // The screen pixels of a rectangle of window pixels.
    Rect ToScreen(const Rect& rect) const;
    // The window pixels that a rectangle of screen pixels touches.
    Rect Covering(const Rect& screen) const;
    Point FromScreen(Point point) const { return {FromScreen(point.x), FromScreen(point.y)}; }

    friend constexpr bool operator==(DisplayScale, DisplayScale) = default;

private:
    constexpr explicit DisplayScale(int quarters) : quarters_(quarters) {}

    int quarters_ = kSmallest;
};

// Where a window of `window` screen pixels first shows: centred on `screen`
// with integer halves ((1024 - 430) / 2 is 297), a left or top smaller than the
// desktop's raised to it. Everything in screen pixels.
Point CentredPosition(const Rect& screen, Size window, Point desktopTopLeft);

} // namespace zimbalo
