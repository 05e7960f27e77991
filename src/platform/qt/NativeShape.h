#pragma once
// The shape of a window on Qt's xcb platform in the window's own (native)
// pixels. QWidget::setMask takes whole device-independent pixels, which on a
// screen of device pixel ratio 2 cuts the outline in 2 x 2 blocks; the X Shape
// extension takes native pixels, so a shape made from pictures drawn at the
// screen's resolution keeps their outline.
//
// Both functions answer false and do nothing outside the xcb platform, without
// an Xlib display from Qt, or without the extension on the X server.

#include <QRect>

#include <span>

class QWidget;

namespace zimbalo {

// Whether SetNativeShape can work on this platform and server.
bool NativeShapeAvailable();

// Cuts the created native window of `widget` to the union of `rects` (native
// pixels of its client area); an empty span makes it a plain rectangle again.
bool SetNativeShape(QWidget& widget, std::span<const QRect> rects);

} // namespace zimbalo
