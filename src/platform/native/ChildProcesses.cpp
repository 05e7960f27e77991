/*
 * Keeps the process ids of spawned programs in one list. Start adds an id only after a successful
 * spawn, and ReapFinished polls the listed ids and drops those that need no more waiting.
 */
#include "platform/native/ChildProcesses.h"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ; // NOLINT(readability-identifier-naming): the C library's name

namespace zimbalo {

bool ChildProcesses::Start(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawnp finds the end of the list by this null pointer. The pointers before it borrow
    // the strings of `arguments`, which outlive the call.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    running_.push_back(child);
    return true;
}

int ChildProcesses::ReapFinished()
{
    const auto ended = [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || result < 0; // ended, or no longer ours to wait for
    };
    // remove_if tests each child exactly once, which matters because a successful waitpid uses up
    // the child's status.
    const auto kept = std::remove_if(running_.begin(), running_.end(), ended);
    const auto count = static_cast<int>(running_.end() - kept);
    running_.erase(kept, running_.end());
    return count;
}

} // namespace zimbalo
