// The reference for the start-up figures: a bare Qt window of the program's size
// and kind (frameless, 430 x 561), shown the same way, doing nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(430, 561);
    window.show();
    return QApplication::exec();
}
