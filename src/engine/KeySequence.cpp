/*
 * Drives a Calculator from characters. ReplayKeys checks the whole text with IsKeySymbol, then
 * passes each character to PressKey, which calls the matching handler. Calculator failures become
 * messages, and the engine carries its state on to the next key.
 */
#include "engine/KeySequence.h"

#include "base/Exception.h"

#include <stdexcept>

namespace zimbalo {

// Must accept the same characters PressKey handles: one missing here makes ReplayKeys reject the
// whole sequence.
bool IsKeySymbol(char symbol)
{
    switch (symbol) {
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
    case '.':
    case '+':
    case '-':
    case '*':
    case '/':
    case '=':
    case 'n':
    case 'b':
    case 'c':
    case ' ':
        return true;
    default:
        return false;
    }
}

void PressKey(Calculator& engine, char symbol)
{
    switch (symbol) {
    case '+':
        engine.PkPlusClick();
        return;
    case '-':
        engine.PkMinusClick();
        return;
    case '*':
        engine.PkMnozClick();
        return;
    case '/':
        engine.PkDzielClick();
        return;
    case '=':
        engine.PkWynikClick();
        return;
    case 'n':
        engine.PkZnakClick();
        return;
    case 'b':
        engine.PkUsunClick();
        return;
    case 'c':
        engine.PkWyczyscClick();
        return;
    case ' ':
        return;
    default:
        break;
    }
    // Only digits and the point pass this check, since the switch has already returned for the
    // other keys.
    if (!IsKeySymbol(symbol)) {
        throw std::invalid_argument(std::string("unknown key '") + symbol + "'");
    }
    // The digit keys and the point share one handler, told apart by their text.
    engine.Pk0Click(std::string_view(&symbol, 1));
}

std::vector<std::string> ReplayKeys(Calculator& engine, std::string_view keys)
{
    // A separate pass, so that a bad character late in the text leaves the engine untouched.
    for (const char symbol : keys) {
        if (!IsKeySymbol(symbol)) {
            throw std::invalid_argument(std::string("unknown key '") + symbol + "'");
        }
    }
    std::vector<std::string> messages;
    for (const char symbol : keys) {
        try {
            // With "5nb+7", "+" fails to parse the lone "-"; its message is kept, and 7 then
            // starts a fresh entry because NewEntry is already 1.
            PressKey(engine, symbol);
        } catch (const Exception& failure) {
            messages.push_back(failure.Message());
        }
    }
    return messages;
}

} // namespace zimbalo
