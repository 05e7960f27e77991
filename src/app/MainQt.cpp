// Zimbalo: a calculator for young children, on Qt.

#include "KalkulatorKod/Brenvik.h"
#include "KalkulatorKod/BrenvikDefinition.h"
#include "app/Shell.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const zimbalo::InstalledQtPlatform platform(application);
    zimbalo::UseFineSkin(zimbalo::BrenvikFineSkin());
    return zimbalo::ZimbaloMain(zimbalo::BrenvikDefinition());
}
