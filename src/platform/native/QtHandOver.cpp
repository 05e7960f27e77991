/*
 * Works out where the Qt program may lie from this program's own path, then tries each place in
 * turn by replacing the process.
 */
#include "platform/native/QtHandOver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zimbalo {

std::vector<std::string> QtProgramPlaces(std::string_view self)
{
    // "/usr/bin/zimbalo" gives "/usr/bin/zimbalo-qt", then
    // "/usr/bin/../libexec/zimbalo/zimbalo-qt".
    const auto slash = self.rfind('/');
    const std::string folder(slash == std::string_view::npos ? "." : self.substr(0, slash));
    return {folder + "/zimbalo-qt", folder + "/../libexec/zimbalo/zimbalo-qt"};
}

void RunQtProgram(char** argv)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "zimbalo: cannot find the program's own file: %s\n",
                     std::strerror(errno));
        return;
    }
    for (const std::string& place :
         QtProgramPlaces(std::string_view(self, static_cast<std::size_t>(length)))) {
        // execv comes back only when it fails, so reaching the next turn means this place did not
        // work.
        execv(place.c_str(), argv);
    }
    std::fprintf(stderr, "zimbalo: cannot start zimbalo-qt for this Wayland session\n");
}

} // namespace zimbalo
