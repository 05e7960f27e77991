#include "DamagedDefinition.h"

#include "mainwindow/MainWindowDefinition.h"

#include <algorithm>

namespace zimbalo {

std::span<const std::uint8_t> CutShortDefinition()
{
    return BrenvikDefinition().first(200);
}

// The name is a short string (its length byte, then the letters) of the same
// length, "menx", so the rest of the definition stays as it is.
std::vector<std::uint8_t> DefinitionWithoutMenu()
{
    const std::span<const std::uint8_t> carried = BrenvikDefinition();
    std::vector<std::uint8_t> definition(carried.begin(), carried.end());
    const std::uint8_t name[] = {0x06, 0x04, 'm', 'e', 'n', 'u'};
    const auto at =
        std::search(definition.begin(), definition.end(), std::begin(name), std::end(name));
    if (at != definition.end()) {
        at[5] = 'x';
    }
    return definition;
}

} // namespace zimbalo
