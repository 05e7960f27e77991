// main() of the Qt back end's tests: a Qt application on the offscreen platform,
// so that the tests need no display, with the back end installed, then every
// GoogleTest test.

#include "platform/qt/QtPlatform.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const zimbalo::InstalledQtPlatform platform(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
