#include "platform/qt/QtStart.h"

#include "platform/qt/PlatformChoice.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtVisual.h"
#include "platform/qt/SoftwareOnly.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace zimbalo {

namespace {

// What to say, and Qt's handler to hand everything else to, while the
// QApplication is made.
std::string startFailure;
QtMessageHandler qtHandler = nullptr;

// Qt ends a start on no platform with a fatal message and an abort (a core dump,
// exit code 134). Its warnings before that say what it tried; the fatal one is
// replaced by ours, and the program ends as any start-up failure does.
void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        if (qtHandler != nullptr) {
            qtHandler(type, context, text);
        }
        return;
    }
    std::fprintf(stderr, "%s\n", startFailure.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// QT_QPA_PLATFORM set to the choice while the application is made, and put back
// as it was, so that the programs this one starts (the web browser) see the
// user's environment.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv, const PlatformChoice& choice,
                                              const DisplayEnvironment& environment)
{
    startFailure = PlatformFailure(environment, choice.platforms);
    const bool setEmpty = environment.qpaPlatform.has_value();
    if (!choice.asked) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(choice.platforms));
    }
    KeepOpenGlOut();
    qtHandler = qInstallMessageHandler(StartMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    if (!choice.asked && setEmpty) {
        qputenv("QT_QPA_PLATFORM", QByteArray());
    } else if (!choice.asked) {
        qunsetenv("QT_QPA_PLATFORM");
    }
    return application;
}

// The application first, the back end on it: they go in the opposite order.
class StartedQtPlatform final : public StartedPlatform {
public:
    explicit StartedQtPlatform(std::unique_ptr<QApplication> application)
        : application_(std::move(application)), platform_(*application_)
    {
    }

private:
    std::unique_ptr<QApplication> application_;
    InstalledQtPlatform platform_;
};

} // namespace

std::unique_ptr<StartedPlatform> StartQtPlatform(int& argc, char** argv)
{
    const DisplayEnvironment environment = ProcessDisplayEnvironment();
    const PlatformChoice choice = ChoosePlatforms(environment, SocketAnswers);
    if (choice.platforms.empty()) {
        std::fprintf(stderr, "%s\n", choice.problem.c_str());
        return nullptr;
    }
    auto application = MakeApplication(argc, argv, choice, environment);
    if (const auto visual = ScreenVisual(); visual.has_value() && !QtDrawsOn(*visual)) {
        std::fprintf(stderr, "%s\n", VisualRefusal(*visual).c_str());
        return nullptr;
    }
    return std::make_unique<StartedQtPlatform>(std::move(application));
}

} // namespace zimbalo
