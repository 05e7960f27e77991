#pragma once
// Whether the cursor theme's library and the keymap compiler, which the Wayland
// back end opens when it first needs them (WaylandOnDemand.cpp), can be had:
// without one the window keeps the compositor's cursor, or its keys type
// nothing, and the program goes on.

namespace zimbalo {

bool HaveCursorLibrary();
bool HaveKeymapLibrary();

} // namespace zimbalo
