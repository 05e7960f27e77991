// Zimbalo: a calculator for young children.

#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    zimbalo::PrepareQtApplication(application);
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
