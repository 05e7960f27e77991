#pragma once
// The error box's picture, drawn in software: the dialog grey, the stop icon,
// the message lines and the OK button, all where an ErrorBoxLayout puts them.
// The button is the default one of a dialog: a black frame around raised
// light and dark edges, sunk while pressed, with a dotted focus ring while the
// box has the keyboard.

#include "glyphs/GlyphText.h"
#include "platform/native/ErrorBoxLayout.h"
#include "widgets/Picture.h"

namespace zimbalo {

inline constexpr Rgb kDialogGrey = MakeRgb(212, 208, 200);

struct ErrorBoxButtonLook {
    bool pressed = false;
    bool focused = false;
};

Picture PaintErrorBox(const ErrorBoxLayout& layout, const GlyphFace& face,
                      ErrorBoxButtonLook button);

// The stop sign, a red disc with a white cross, filling the square `area` with
// smooth edges over what is there.
void DrawStopIcon(Picture& target, const Rect& area);

} // namespace zimbalo
