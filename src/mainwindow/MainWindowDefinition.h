#pragma once
// The main window's definition as the program carries it: the binary form of
// assets/Brenvik.txt, with the store Grafika and its five compressed pictures,
// made at build time. Nothing is read from disk at run time.
//
// BrenvikFineSkin: the binary form of assets/BrenvikFine.txt, a definition whose
// root is a store (TDane) holding the same five items, named alike, rendered at
// twice the size for screens of device pixel ratio above 1. It is separate so
// that a screen of ratio 1 never touches it. The page's program does not carry
// it: there it is a zeroed room, BrenvikFineSkinRoom(), that the page fills
// before the window is drawn at a denser scale (defined in the web build only).

#include <cstdint>
#include <span>

namespace zimbalo {

std::span<const std::uint8_t> BrenvikDefinition();
std::span<const std::uint8_t> BrenvikFineSkin();
std::span<std::uint8_t> BrenvikFineSkinRoom();

} // namespace zimbalo
