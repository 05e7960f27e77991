#pragma once
// ProbeProcess: the real zimbalo-probe executable on the other end of two pipes,
// for tests that hold a conversation with it line by line, or feed it a whole
// script and read everything it wrote.
//
// A read that gets no answer within a generous limit fails the test instead of
// hanging it (a probe that does not flush its answers is such a fault).

#include <string>
#include <sys/types.h>

namespace zimbalo::test {

class ProbeProcess {
public:
    explicit ProbeProcess(const std::string& path);
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    // Sends `line` and a line break, and returns the next answer line without its
    // line break, or "<no answer>" when none came.
    std::string Ask(const std::string& line);

    // Writes raw bytes to the probe's standard input.
    void Write(const std::string& bytes);
    // Closes the probe's standard input, reads all it still writes, and waits for
    // it to end. Returns the output; `exitCode` gets the exit status (-1 when it
    // did not exit normally or had to be stopped).
    std::string Finish(int& exitCode);

private:
    bool ReadMore(); // false at end of output or when nothing came in time
    bool timedOut_ = false;

    pid_t pid_ = -1;
    int toProbe_ = -1;
    int fromProbe_ = -1;
    std::string pending_; // read but not yet handed out
};

} // namespace zimbalo::test
