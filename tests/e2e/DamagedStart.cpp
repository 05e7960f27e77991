// The program's own entry sequence given a window definition cut short, as a
// process of its own: the start-up failure path ends the process with exit code 1.

#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    zimbalo::PrepareQtApplication(application);
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition().first(200));
}
