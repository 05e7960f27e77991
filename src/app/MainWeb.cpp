// Zimbalo in the browser: the page starts the program, and starts it again from
// the icon that a close leaves (WebStart.h).

#include "app/Shell.h"
#include "glyphs/CarriedFace.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/web/WebStart.h"
#include "widgets/Application.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace {

std::unique_ptr<zimbalo::TApplication> program;

} // namespace

int main()
{
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    zimbalo::StartWebPlatform({
        [] {
            program = zimbalo::ZimbaloStart(zimbalo::BrenvikDefinition());
            return program != nullptr;
        },
        [] { zimbalo::ZimbaloEnd(std::move(program)); },
    });
    return 0;
}

// In the order of zimbalo-fine.bin (src/platform/web/CMakeLists.txt).
std::vector<std::span<std::uint8_t>> zimbalo::WebFineRooms()
{
    return {BrenvikFineSkinRoom(), CarriedFineCoverage()};
}
