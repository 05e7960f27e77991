#include "widgets/DisplayScale.h"

#include <algorithm>
#include <cmath>

namespace zimbalo {

namespace {

// Rounds towards minus infinity: a pointer left of the window is at -1, not 0.
int FloorDiv(long long value, long long by)
{
    const long long quotient = value / by;
    return static_cast<int>(quotient * by > value ? quotient - 1 : quotient);
}

} // namespace

DisplayScale DisplayScale::FromRatio(double ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        return {};
    }
    // A ratio a hair below a quarter step (1.2499999 from 120 / 96 in floats)
    // still reaches it.
    const double quarters = std::floor(ratio * 4 + 0.5 + 1e-9);
    return FromQuarters(static_cast<int>(std::clamp(quarters, 0.0, 64.0)));
}

DisplayScale DisplayScale::FromDpi(double dpi, double factor)
{
    if (!(dpi > 0)) {
        dpi = 96;
    }
    if (!(factor > 0) || !std::isfinite(factor)) {
        factor = 1;
    }
    return FromRatio(dpi / 96 * factor);
}

int DisplayScale::ToScreen(int v) const
{
    return FloorDiv(static_cast<long long>(v) * quarters_ + 2, 4);
}

int DisplayScale::FromScreen(int p) const
{
    // The largest v with ToScreen(v) <= p: (v * q + 2) / 4 < p + 1.
    return FloorDiv(static_cast<long long>(p) * 4 + 1, quarters_);
}

Rect DisplayScale::ToScreen(const Rect& rect) const
{
    return Rect::FromEdges(ToScreen(rect.left), ToScreen(rect.top), ToScreen(rect.Right()),
                           ToScreen(rect.Bottom()));
}

Rect DisplayScale::Covering(const Rect& screen) const
{
    if (screen.IsEmpty()) {
        return {};
    }
    return Rect::FromEdges(FromScreen(screen.left), FromScreen(screen.top),
                           FromScreen(screen.Right() - 1) + 1, FromScreen(screen.Bottom() - 1) + 1);
}

Point CentredPosition(const Rect& screen, Size window, Point desktopTopLeft)
{
    const int left = screen.left + (screen.width - window.width) / 2;
    const int top = screen.top + (screen.height - window.height) / 2;
    return {std::max(left, desktopTopLeft.x), std::max(top, desktopTopLeft.y)};
}

} // namespace zimbalo
