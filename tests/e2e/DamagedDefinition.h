#pragma once
// The carried window definition damaged in two ways, for the damaged-start
// programs (DamagedStart.cpp on Qt, DamagedStartX11.cpp on X11):
//   CutShort      cut after 200 bytes: the start-up failure path ends the
//                 process with exit code 1;
//   WithoutMenu   the store's item "menu" renamed: the creation handler fails
//                 and the window comes up without its background.

#include <cstdint>
#include <span>
#include <vector>

namespace zimbalo {

std::span<const std::uint8_t> CutShortDefinition();
std::vector<std::uint8_t> DefinitionWithoutMenu();

} // namespace zimbalo
