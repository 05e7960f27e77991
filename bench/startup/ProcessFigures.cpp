#include "ProcessFigures.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace zimbalo::bench {

namespace {

std::string ProcPath(pid_t pid)
{
    return "/proc/" + std::to_string(pid);
}

// The number after "name:" in a "name: value kB" file, or -1.
long Field(const std::string& path, const std::string& name)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

// utime + stime of one thread (or of the whole process) in clock ticks.
long TicksOf(const std::string& statPath)
{
    std::ifstream stat(statPath);
    std::string line;
    std::getline(stat, line);
    const std::size_t bracket = line.rfind(')');
    if (bracket == std::string::npos) {
        return 0;
    }
    // After the command's closing bracket utime and stime are the 12th and 13th fields.
    std::istringstream fields(line.substr(bracket + 2));
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i == 12 || i == 13) {
            ticks += std::stol(field);
        }
    }
    return ticks;
}

} // namespace

long PeakKib(pid_t pid)
{
    return Field(ProcPath(pid) + "/status", "VmHWM");
}

long PrivateKib(pid_t pid)
{
    const std::string rollup = ProcPath(pid) + "/smaps_rollup";
    const long clean = Field(rollup, "Private_Clean");
    const long dirty = Field(rollup, "Private_Dirty");
    return clean < 0 || dirty < 0 ? -1 : clean + dirty;
}

ProcessActivity ActivityOf(pid_t pid)
{
    ProcessActivity activity;
    // The process's own stat counts every thread's time; context switches are
    // counted per thread only.
    activity.cpuMs = 1000.0 * static_cast<double>(TicksOf(ProcPath(pid) + "/stat")) /
                     static_cast<double>(sysconf(_SC_CLK_TCK));
    const std::string tasks = ProcPath(pid) + "/task";
    if (DIR* folder = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.') {
                const long switches =
                    Field(tasks + "/" + entry->d_name + "/status", "voluntary_ctxt_switches");
                activity.wakeups += switches > 0 ? switches : 0;
            }
        }
        closedir(folder);
    }
    return activity;
}

} // namespace zimbalo::bench
