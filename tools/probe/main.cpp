// zimbalo-probe: the calculator core without a window. Reads one command a line
// from standard input and answers each with exactly one line, flushed at once, so
// that a script can hold a conversation with it. See probe/ProbeCommand.h.
#include "common/BinaryOutput.h"
#include "numtext/NumberText.h"
#include "probe/ProbeCommand.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    // As the window's creation handler does before any number is converted.
    zimbalo::SetDecimalSeparator('.');
    // Every line ends in "\n" alone, on Windows too: the same bytes everywhere.
    zimbalo::tools::UseBinaryStandardOutput();

    // A person at a terminal gets a prompt; it goes to stderr so that the answers
    // on stdout stay one line per command.
    const bool interactive = isatty(STDIN_FILENO) != 0 && isatty(STDERR_FILENO) != 0;
    std::string line;
    for (;;) {
        if (interactive) {
            std::fputs("> ", stderr);
            std::fflush(stderr);
        }
        if (!std::getline(std::cin, line)) {
            break;
        }
        std::string answer = zimbalo::probe::AnswerLine(line) + '\n';
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fflush(stdout);
    }
    if (interactive) {
        std::fputs("\n", stderr);
    }
    return 0;
}
