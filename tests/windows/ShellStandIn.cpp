// zimbalo-shell-stand-in: stands in for the shell, C:\windows\explorer.exe, in
// the installer's test. The installer's finish page starts Zimbalo through the
// shell, so that the program runs as the user and not elevated as the installer
// does; Wine shows no elevation, but this stand-in shows that the shell was
// asked. It writes the file it was given, one line in UTF-8, to the file named
// by ZIMBALO_SHELL_LOG (a Windows path, such as Z:\tmp\shell.log), then opens it as the shell would
// (ShellExecute "open").
//
// Exit codes: 0 opened; 1 the shell could not open it; 2 not one argument.

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Api.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) {
        return 2;
    }
    const std::wstring file = arguments[1];
    LocalFree(arguments);
    if (const char* log = std::getenv("ZIMBALO_SHELL_LOG"); log != nullptr) {
        if (std::FILE* out = std::fopen(log, "ab"); out != nullptr) {
            std::fprintf(out, "%s\n", zimbalo::Utf8FromWide(file).c_str());
            std::fclose(out);
        }
    }
    const auto opened = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return opened > 32 ? 0 : 1;
}
