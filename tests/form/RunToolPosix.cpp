/*
 * Builds one shell command from the quoted program, its arguments and two redirections, and runs
 * it with std::system, which returns only when the command has ended.
 */
#include "RunTool.h"

#include <sys/wait.h>

#include <cstdlib>

namespace zimbalo::test {

namespace {

// A shell word: in single quotes, each ' written as '\''.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

int RunTool(const std::string& program, const std::vector<std::string>& args,
            const std::filesystem::path& out, const std::filesystem::path& err)
{
    std::string command = Quote(program);
    for (const std::string& arg : args) {
        command += " " + Quote(arg);
    }
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int status = std::system(command.c_str());
    // The status holds an exit code only after a normal exit, so that has to be asked first.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace zimbalo::test
