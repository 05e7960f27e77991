// main() of the window tests on a dense screen: as the Qt tests' own main
// (tests/platform/qt/QtTestMain.cpp), with Qt scaling every window by 2, which
// must be asked for before the application is made.

#include "platform/qt/QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    const zimbalo::InstalledQtPlatform platform(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
