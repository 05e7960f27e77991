// The program's own entry sequence on the Qt back end given a damaged window
// definition, as a process of its own:
//   zimbalo-damaged-start          the definition cut short: the start-up
//                                  failure path ends the process with exit code 1;
//   zimbalo-damaged-start no-menu  the store's item "menu" renamed: the creation
//                                  handler fails and the window comes up without
//                                  its background.

#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The carried definition with the store item named "menu" named "menx": the
// name is a short string (its length byte, then the letters) of the same length,
// so the rest of the definition stays as it is.
std::vector<std::uint8_t> WithoutMenu()
{
    const std::span<const std::uint8_t> carried = zimbalo::BrenvikDefinition();
    std::vector<std::uint8_t> definition(carried.begin(), carried.end());
    const std::uint8_t name[] = {0x06, 0x04, 'm', 'e', 'n', 'u'};
    const auto at =
        std::search(definition.begin(), definition.end(), std::begin(name), std::end(name));
    if (at != definition.end()) {
        at[5] = 'x';
    }
    return definition;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const zimbalo::InstalledQtPlatform platform(application);
    if (argc > 1 && std::string_view(argv[1]) == "no-menu") {
        return zimbalo::ZimbaloMain(WithoutMenu());
    }
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition().first(200));
}
