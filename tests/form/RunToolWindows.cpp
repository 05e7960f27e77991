/*
 * Joins the quoted program and arguments into one command line, starts it with its output and
 * error sent to two files, waits and returns its exit code. No shell takes part, so only the
 * quoting rules of the C runtime matter. The result stays -1 when a file cannot be opened or the
 * process cannot be started.
 */
#include "RunTool.h"

#include <windows.h>

namespace zimbalo::test {

namespace {

// One argument as the C runtime splits a command line: in double quotes, with a
// quote escaped by a backslash and the backslashes before a quote doubled.
std::string Quote(const std::string& text)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // For a\"b one backslash is pending at the quote, so 2 * 1 + 1 = 3 are written: two for
        // the backslash and one to escape the quote. Before other characters backslashes stay as
        // they are.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Backslashes at the end stand before the closing quote; undoubled, the last one would escape
    // it.
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

HANDLE InheritableFile(const std::filesystem::path& path)
{
    // TRUE lets a child inherit the handle. CreateProcessA must also be told to pass handles on,
    // or the child could not use them.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunTool(const std::string& program, const std::vector<std::string>& args,
            const std::filesystem::path& out, const std::filesystem::path& err)
{
    std::string commandLine = Quote(program);
    for (const std::string& arg : args) {
        commandLine += " " + Quote(arg);
    }
    const HANDLE outFile = InheritableFile(out);
    const HANDLE errFile = InheritableFile(err);
    int exitCode = -1;
    if (outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outFile;
        startup.hStdError = errFile;
        PROCESS_INFORMATION process{};
        // With no program name given, the first quoted word of the command line is the program.
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process)) {
            DWORD code = 0;
            WaitForSingleObject(process.hProcess, INFINITE);
            if (GetExitCodeProcess(process.hProcess, &code)) {
                exitCode = static_cast<int>(code);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    // Closes this process's own handles on each path, also when only one of the files was opened.
    for (const HANDLE file : {outFile, errFile}) {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
    return exitCode;
}

} // namespace zimbalo::test
