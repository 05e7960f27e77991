// zimbalo-probe.js: the probe compiled to WebAssembly for node. Standard input
// is read by node itself (NodeDriver.js): emscripten's C library reads a pipe
// without waiting and takes "no data yet" for its end. The driver splits the
// bytes into lines as std::getline does in main.cpp and hands each one here;
// the answer is the same line main.cpp writes, without its line break.
#include "numtext/NumberText.h"
#include "probe/ProbeCommand.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::string answer;

} // namespace

// The exported names are the driver's; kept in C so that their names stay as written.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {

// The answer to the `length` bytes at `line`; valid until the next call.
const char* zimbalo_probe_answer(const char* line, std::size_t length)
{
    // As the window's creation handler does before any number is converted.
    static const bool separatorSet = (zimbalo::SetDecimalSeparator('.'), true);
    (void)separatorSet;
    answer = zimbalo::probe::AnswerLine(std::string_view(line, length));
    return answer.data();
}

std::size_t zimbalo_probe_answer_length()
{
    return answer.size();
}
} // extern "C"
// NOLINTEND(readability-identifier-naming)
