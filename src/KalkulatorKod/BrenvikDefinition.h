#pragma once
// The main window's definition as the program carries it: the binary form of
// assets/Brenvik.txt, with the store Grafika and its five compressed pictures,
// made at build time. Nothing is read from disk at run time.

#include <cstdint>
#include <span>

namespace zimbalo {

std::span<const std::uint8_t> BrenvikDefinition();

} // namespace zimbalo
