#include "app/Shell.h"

#include "KalkulatorKod/Brenvik.h"
#include "app/ProgramIcon.h"
#include "app/StartupError.h"
#include "app/ThrowSite.h"
#include "widgets/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace zimbalo {

void PrepareQtApplication(QApplication& application)
{
    QCoreApplication::setApplicationName(QStringLiteral("zimbalo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zimbalo"));
    QGuiApplication::setApplicationDisplayName(QString());
    application.setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage())));
    // Hints are never shown, and no control takes the keyboard.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
}

int ZimbaloMain(std::span<const std::uint8_t> definition)
{
    try {
        RegisterBrenvikClasses();
        TApplication application;
        application.Initialize();
        application.SetMainFormOnTaskBar(true);
        application.SetTitle("Zimbalo");
        application.CreateForm(Brenvik, definition);
        Brenvik->setWindowIcon(QApplication::windowIcon());
        const int exitCode = application.Run();
        Brenvik = nullptr;
        return exitCode;
    } catch (...) {
        const void* throwAddress = LastThrowAddress();
        Brenvik = nullptr;
        ShowStartupError(std::current_exception(), throwAddress);
        return 1;
    }
}

} // namespace zimbalo
