#include "platform/qt/QtStart.h"

#include "platform/qt/QtPlatform.h"

#include <QApplication>

namespace zimbalo {

namespace {

// The application first, the back end on it: they go in the opposite order.
class StartedQtPlatform final : public StartedPlatform {
public:
    StartedQtPlatform(int& argc, char** argv) : application_(argc, argv), platform_(application_) {}

private:
    QApplication application_;
    InstalledQtPlatform platform_;
};

} // namespace

std::unique_ptr<StartedPlatform> StartQtPlatform(int& argc, char** argv)
{
    return std::make_unique<StartedQtPlatform>(argc, argv);
}

} // namespace zimbalo
