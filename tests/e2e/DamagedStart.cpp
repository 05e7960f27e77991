// The program's own entry sequence on the Qt back end given a damaged window
// definition (DamagedDefinition.h), as a process of its own:
//   zimbalo-damaged-start          the definition cut short;
//   zimbalo-damaged-start no-menu  the window without its background.

#include "DamagedDefinition.h"
#include "app/Shell.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>

#include <string_view>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const zimbalo::InstalledQtPlatform platform(application);
    if (argc > 1 && std::string_view(argv[1]) == "no-menu") {
        return zimbalo::ZimbaloMain(zimbalo::DefinitionWithoutMenu());
    }
    return zimbalo::ZimbaloMain(zimbalo::CutShortDefinition());
}
