// The program's own entry sequence on the Qt back end given a window definition
// cut short, as a process of its own: the start-up failure path ends the process
// with exit code 1.

#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const zimbalo::InstalledQtPlatform platform(application);
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition().first(200));
}
