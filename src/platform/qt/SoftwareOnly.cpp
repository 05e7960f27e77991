/*
 * Puts Qt's no-GL settings into the environment and remembers them in madeSettings, so they can be
 * lifted while another program starts. KeepOpenGlOut fills that list and WithUserEnvironment walks
 * it twice; before KeepOpenGlOut has run the list is empty, and the latter merely calls its
 * function.
 */
#include "platform/qt/SoftwareOnly.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstring>

namespace zimbalo {

namespace {

constexpr const char* kBufferIntegration = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr const char* kNoBufferIntegration = "none";

// What KeepOpenGlOut set, and Qt's handler to hand every other message to.
std::vector<EnvironmentSetting> madeSettings;
QtMessageHandler nextHandler = nullptr;

void DropBufferIntegrationWarnings(QtMsgType type, const QMessageLogContext& context,
                                   const QString& text)
{
    // The null test must precede strcmp, which may not be given null. A message failing one of
    // these tests goes on to nextHandler.
    if (type == QtWarningMsg && context.category != nullptr &&
        std::strcmp(context.category, "qt.qpa.wayland") == 0 &&
        text.contains(QLatin1String("client buffer integration"))) {
        return; // the one left out on purpose, and the list of those there are
    }
    if (nextHandler != nullptr) {
        nextHandler(type, context, text);
    }
}

} // namespace

std::vector<EnvironmentSetting> SoftwareOnlySettings(const std::function<bool(const char*)>& isSet)
{
    std::vector<EnvironmentSetting> settings;
    if (!isSet(kBufferIntegration)) {
        settings.push_back({kBufferIntegration, kNoBufferIntegration});
    }
    if (!isSet("QT_XCB_GL_INTEGRATION")) {
        settings.push_back({"QT_XCB_GL_INTEGRATION", "none"});
    }
    return settings;
}

void KeepOpenGlOut()
{
    madeSettings =
        SoftwareOnlySettings([](const char* name) { return qEnvironmentVariableIsSet(name); });
    for (const EnvironmentSetting& setting : madeSettings) {
        qputenv(setting.name.c_str(), QByteArray::fromStdString(setting.value));
        // Hooked in only when this variable was set here: a user who named an integration still
        // sees the warnings about it.
        if (setting.name == kBufferIntegration) {
            nextHandler = qInstallMessageHandler(DropBufferIntegrationWarnings);
        }
    }
}

void WithUserEnvironment(const std::function<void()>& run)
{
    // SoftwareOnlySettings lists only variables the user had not set, so unsetting them restores
    // the user's state with no old values saved.
    for (const EnvironmentSetting& setting : madeSettings) {
        qunsetenv(setting.name.c_str());
    }
    run();
    for (const EnvironmentSetting& setting : madeSettings) {
        qputenv(setting.name.c_str(), QByteArray::fromStdString(setting.value));
    }
}

} // namespace zimbalo
