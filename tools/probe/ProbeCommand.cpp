/*
 * Turns one command line into one answer string. AnswerLine wraps AnswerCommand, which wraps
 * Dispatch; Dispatch picks a handler by the first word and passes it the rest of the line.
 * Malformed commands come back as ordinary "error: " strings, while failures thrown by the
 * calculator core travel up as exceptions to the two outer functions. Keys builds its own
 * calculator on each call, so key presses do not carry over from one command to the next.
 */
#include "probe/ProbeCommand.h"

#include "base/Exception.h"
#include "engine/Calculator.h"
#include "engine/DisplayText.h"
#include "engine/KeySequence.h"
#include "numtext/NumberText.h"
#include "probe/Hex.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace zimbalo::probe {

namespace {

constexpr std::string_view kHelp =
    "commands: keys SEQ (keys 0-9 . + - * / = n(sign) b(backspace) c(clear)) | "
    "format HEX20 | fixed2 HEX20 | parse TEXT | store HEX20 | add|sub|mul|div HEX20 HEX20";

// Splits on runs of spaces; a stray carriage return from a CRLF line is a blank too.
std::vector<std::string_view> Arguments(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \r", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word may have no blank after it; find_first_of then gives npos, and the minimum
        // turns that into the end of the text, which also ends the loop.
        const std::size_t end = std::min(text.find_first_of(" \r", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// A character as it can be shown inside one answer line.
std::string Printable(char symbol)
{
    const auto code = static_cast<unsigned char>(symbol);
    if (code >= 0x20 && code < 0x7F) {
        return std::string(1, symbol);
    }
    std::string shown = "\\x";
    AppendHex(shown, code, 2);
    return shown;
}

std::string Keys(std::string_view sequence)
{
    // The whole sequence is checked before a calculator exists, so one unknown key means that none
    // are pressed.
    for (const char symbol : sequence) {
        if (!IsKeySymbol(symbol)) {
            return "error: unknown key '" + Printable(symbol) + "'";
        }
    }
    StringDisplay calc("0");
    Calculator engine(calc);
    engine.FormCreate();
    std::string answer;
    const std::vector<std::string> messages = ReplayKeys(engine, sequence);
    answer = calc.Caption();
    for (const std::string& message : messages) {
        answer += '\t';
        answer += message;
    }
    return answer;
}

std::string Usage(std::string_view word, std::string_view operands)
{
    return "error: usage: " + std::string(word) + " " + std::string(operands);
}

std::string OneOperand(std::string_view word, std::string_view rest)
{
    const std::vector<std::string_view> args = Arguments(rest);
    // The count is checked before the digits: "format" alone gets the usage line, "format 3FFF"
    // the complaint about 20 hex digits.
    if (args.size() != 1) {
        return Usage(word, "HEX20");
    }
    const std::optional<Extended> value = ParseHex20(args[0]);
    if (!value) {
        return "error: not 20 hex digits: '" + std::string(args[0]) + "'";
    }
    if (word == "format") {
        return FormatNumber(*value);
    }
    if (word == "fixed2") {
        return FormatTwoDecimals(*value);
    }
    // Only "store" is left here, because Dispatch sends just three words. A word added there needs
    // its own branch above, or it would be answered as a store.
    double stored = 0.0;
    StoreToDouble(*value, stored);
    return FormatHex16(stored);
}

std::string TwoOperands(std::string_view word, std::string_view rest)
{
    const std::vector<std::string_view> args = Arguments(rest);
    if (args.size() != 2) {
        return Usage(word, "HEX20 HEX20");
    }
    std::optional<Extended> operands[2];
    // Operands are read left to right, so when both are malformed the answer names the first.
    for (int i = 0; i < 2; ++i) {
        operands[i] = ParseHex20(args[i]);
        if (!operands[i]) {
            return "error: not 20 hex digits: '" + std::string(args[i]) + "'";
        }
    }
    const Extended a = *operands[0];
    const Extended b = *operands[1];
    if (word == "add") {
        return FormatHex20(Add(a, b));
    }
    if (word == "sub") {
        return FormatHex20(Sub(a, b));
    }
    if (word == "mul") {
        return FormatHex20(Mul(a, b));
    }
    // "div" is the remaining word by the same reasoning as "store" in OneOperand.
    return FormatHex20(Div(a, b));
}

std::string Dispatch(std::string_view line)
{
    // Without a space, find gives npos and substr takes the whole line as the word, leaving `rest`
    // empty. The word starts at the first column, so a leading space makes it empty and matches no
    // command.
    const std::size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

    if (word == "keys") {
        return Keys(rest);
    }
    if (word == "parse") {
        return FormatHex20(ParseNumber(rest));
    }
    if (word == "format" || word == "fixed2" || word == "store") {
        return OneOperand(word, rest);
    }
    if (word == "add" || word == "sub" || word == "mul" || word == "div") {
        return TwoOperands(word, rest);
    }
    if (word == "help" && Arguments(rest).empty()) {
        return std::string(kHelp);
    }
    // Tested on the whole line, not on `word`, since the word is also empty when a command merely
    // follows a leading space.
    if (Arguments(line).empty()) {
        return "error: empty command";
    }
    // Escaped byte by byte, so a tab inside the word shows as \x09.
    std::string shown;
    for (const char symbol : word) {
        shown += Printable(symbol);
    }
    return "error: unknown command '" + shown + "' (try help)";
}

} // namespace

std::string AnswerCommand(std::string_view line)
{
    // Only Exception is caught here; other types pass through to the caller, and AnswerLine turns
    // those derived from std::exception into text.
    try {
        return Dispatch(line);
    } catch (const Exception& failure) {
        return "error: " + failure.Message();
    }
}

std::string AnswerLine(std::string_view line)
{
    try {
        return AnswerCommand(line);
    } catch (const std::exception& failure) {
        return std::string("error: ") + failure.what();
    }
}

} // namespace zimbalo::probe
