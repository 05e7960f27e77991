// Zimbalo in the browser: the page starts the program, and starts it again from
// the icon that a close leaves (WebStart.h).

#include "app/Shell.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDefinition.h"
#include "platform/web/WebStart.h"
#include "widgets/Application.h"

#include <memory>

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
