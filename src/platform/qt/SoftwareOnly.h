#pragma once
// What keeps OpenGL out of the program on Qt, which draws in software only.
// Qt's platforms load their GL integration (EGL, Mesa, LLVM, gbm: tens of MiB,
// and on Wayland half the start-up time) as soon as anything asks whether a
// window could use GL; Qt 6.4's Wayland platform asks at the first window, to
// decide whether it may draw decorations. Qt has no attribute for "no GL"
// (Qt::AA_* choose between GL flavours); its platforms read the environment:
//   - QT_WAYLAND_CLIENT_BUFFER_INTEGRATION naming none that exists: no client
//     buffer integration, every window in shared memory. Qt says so in two
//     warnings, which are dropped (Qt 6.4 then draws no decorations, as on any
//     compositor without GL; the main window has none anyway);
//   - QT_XCB_GL_INTEGRATION=none on X11.
// Each is set before the QApplication is made, only where the user has not set
// it; a user who names a client buffer integration gets it.
//
// The GL dispatch libraries that Qt's GUI library itself links (libEGL.so.1,
// libGLX.so.0, libOpenGL.so.0 of libglvnd) are mapped whatever is set: they
// load no driver until asked for a display.

#include <functional>
#include <string>
#include <vector>

namespace zimbalo {

struct EnvironmentSetting {
    std::string name;
    std::string value;
};

// What to set, given which variables the user has set (`isSet`, by name).
std::vector<EnvironmentSetting> SoftwareOnlySettings(const std::function<bool(const char*)>& isSet);

// Sets them in this process, and has Qt's warnings about the integration left
// out dropped. Before the QApplication is made.
void KeepOpenGlOut();

// Runs `run` with the settings of KeepOpenGlOut taken out of the environment,
// for a program started from here (the web browser), which sees the user's own.
void WithUserEnvironment(const std::function<void()>& run);

} // namespace zimbalo
