/*
 * Runs a child program with its standard input and output on two pipes and exchanges lines with
 * it. Ask writes a line, then takes the first complete line from pending_, which ReadMore fills
 * with whatever a read brings; text beyond that line stays for the next call. Finish closes the
 * input, drains the output and collects the child, so it has to be the last call.
 */
#include "ProbeProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace zimbalo::test {

namespace {

// Far beyond what one answer takes, even under the sanitizers.
constexpr int kAnswerLimitMs = 30000;

} // namespace

ProbeProcess::ProbeProcess(const std::string& path)
{
    // A probe that died must fail the test, not kill it with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // If the child kept this write end of its own input, it would never see end of input after
    // Finish closes toProbe_.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    const int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With output[1] still open here, reading would never reach end of output, even after the
    // child had exited.
    close(input[0]);
    close(output[1]);
    toProbe_ = input[1];
    fromProbe_ = output[0];
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + path);
    }
}

ProbeProcess::~ProbeProcess()
{
    if (toProbe_ >= 0) {
        close(toProbe_);
    }
    if (fromProbe_ >= 0) {
        close(fromProbe_);
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ProbeProcess::Write(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(toProbe_, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            throw std::runtime_error("the probe does not take input");
        }
        done += static_cast<std::size_t>(written);
    }
}

bool ProbeProcess::ReadMore()
{
    pollfd ready{fromProbe_, POLLIN, 0};
    // The limit starts anew with each call, so it bounds the silence between two pieces of output,
    // not the whole output. A poll error counts as a timeout too.
    if (poll(&ready, 1, kAnswerLimitMs) <= 0) {
        timedOut_ = true;
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(fromProbe_, buffer, sizeof buffer);
    // End of output leaves timedOut_ false, so Finish can still report the real exit status.
    if (got <= 0) {
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

std::string ProbeProcess::Ask(const std::string& line)
{
    Write(line + "\n");
    std::string::size_type end;
    while ((end = pending_.find('\n')) == std::string::npos) {
        // After one answer failed to come, waiting again would only stretch the run.
        if (timedOut_ || !ReadMore()) {
            return "<no answer>";
        }
    }
    std::string answer = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return answer;
}

std::string ProbeProcess::Finish(int& exitCode)
{
    close(toProbe_);
    toProbe_ = -1;
    while (ReadMore()) {
    }
    std::string output;
    output.swap(pending_);
    // A child that went silent may never exit, and the waitpid below would then block.
    if (timedOut_) {
        kill(pid_, SIGKILL);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    // Keeps the destructor from signalling a process number that is no longer this child's.
    pid_ = -1;
    exitCode = WIFEXITED(status) && !timedOut_ ? WEXITSTATUS(status) : -1;
    return output;
}

} // namespace zimbalo::test
