#pragma once
// Programs started and left to run on their own (the desktop's opener of web
// addresses): each is started with posix_spawnp from an argument list, no shell,
// and not waited for. Their ends are collected later without blocking, so none
// stays behind as a zombie for longer than the next call of ReapFinished.

#include <string>
#include <sys/types.h>
#include <vector>

namespace zimbalo {

class ChildProcesses {
public:
    // Starts `arguments` (the first is the program, looked up on PATH); returns
    // whether it started. The child's standard streams are the program's own.
    bool Start(const std::vector<std::string>& arguments);
    // Collects the children that have ended; returns how many did.
    int ReapFinished();
    // How many children have not been collected yet.
    std::size_t Running() const { return running_.size(); }

private:
    std::vector<pid_t> running_;
};

} // namespace zimbalo
