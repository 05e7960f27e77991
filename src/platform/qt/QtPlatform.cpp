#include "platform/qt/QtPlatform.h"

#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtWindow.h"
#include "platform/qt/SoftwareOnly.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <dlfcn.h>

namespace zimbalo {

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FileName(const QString& path)
{
    return QFileInfo(path).fileName().toStdString();
}

// Without a desktop's theme Qt gives dialog buttons an icon of their own, which
// for OK is a fallback picture; the box has a plain OK, as message boxes have.
void PlainButtons(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
    }
}

} // namespace

QtPlatform::QtPlatform(QApplication& application)
{
    QCoreApplication::setApplicationName(QStringLiteral("zimbalo"));
    // The menu entry's name (org.example.zimbalo.desktop), which Wayland takes as
    // the app id that joins the window to its entry; X11 goes by the class, "zimbalo".
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zimbalo"));
    QGuiApplication::setApplicationDisplayName(QString());
    application.setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage())));
    // Hints are never shown, and no control takes the keyboard.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
}

std::unique_ptr<PlatformWindow> QtPlatform::CreateWindow(WindowEvents& events)
{
    return std::make_unique<QtWindow>(events, text_);
}

ScreenGeometry QtPlatform::Screen() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect primary = screen->geometry();
    const QPoint desktop = screen->virtualGeometry().topLeft();
    return {{primary.x(), primary.y(), primary.width(), primary.height()},
            {desktop.x(), desktop.y()}};
}

Rgb QtPlatform::Colour(SystemColour colour) const
{
    const QPalette palette = QApplication::palette();
    return palette.color(colour == SystemColour::Highlight3D ? QPalette::Light : QPalette::Dark)
        .rgb();
}

PlatformWindow* QtPlatform::ActiveWindow() const
{
    return dynamic_cast<QtWindow*>(QApplication::activeWindow());
}

void QtPlatform::ShowErrorBox(PlatformWindow* owner, const std::string& caption,
                              const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, Latin1(caption), Utf8(text), QMessageBox::Ok,
                    dynamic_cast<QtWindow*>(owner));
    PlainButtons(box);
    box.exec();
}

void QtPlatform::ShowStartupErrorBox(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, Latin1(caption), Utf8(text), QMessageBox::Ok);
    PlainButtons(box);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int QtPlatform::Run()
{
    if (quitCode_) {
        return *quitCode_; // ended before it began
    }
    running_ = true;
    const int exitCode = QApplication::exec();
    running_ = false;
    return exitCode;
}

void QtPlatform::Quit(int exitCode)
{
    // Outside the loop, exit() would end every modal loop to come (error boxes
    // included) at once: the request waits for Run instead.
    if (running_) {
        QCoreApplication::exit(exitCode);
    } else {
        quitCode_ = exitCode;
    }
}

void QtPlatform::OpenWebAddress(const std::string& address)
{
    WithUserEnvironment([&address] { QDesktopServices::openUrl(QUrl(Utf8(address))); });
}

CodeLocation QtPlatform::Locate(const void* code) const
{
    Dl_info info{};
    if (code != nullptr && dladdr(code, &info) != 0 && info.dli_fname != nullptr) {
        return {FileName(QString::fromLocal8Bit(info.dli_fname)),
                reinterpret_cast<std::uintptr_t>(code) -
                    reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
    }
    return {FileName(QCoreApplication::applicationFilePath()), 0};
}

} // namespace zimbalo
