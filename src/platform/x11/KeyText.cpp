/*
 * Turns a key press into a character in two steps: ChooseKeysym picks one keysym from the key's
 * row under Shift, Lock and Num Lock, then KeyText maps that keysym to a character and applies
 * Control. Both are pure functions, so the caller supplies the modifier state and the Num Lock bit
 * each time.
 */
#include "platform/x11/KeyText.h"

namespace zimbalo {

namespace {

constexpr Keysym kNoSymbol = 0;

bool IsKeypad(Keysym keysym)
{
    return keysym >= 0xFF80 && keysym <= 0xFFBD;
}

bool IsLowerLatin1(Keysym keysym)
{
    // 0xF7 is the division sign, not a letter. 0xFF is left out because its capital is not 0x20
    // below it in Latin-1.
    return (keysym >= 'a' && keysym <= 'z') || (keysym >= 0xE0 && keysym <= 0xFE && keysym != 0xF7);
}

bool IsUpperLatin1(Keysym keysym)
{
    return (keysym >= 'A' && keysym <= 'Z') || (keysym >= 0xC0 && keysym <= 0xDE && keysym != 0xD7);
}

Keysym Upper(Keysym keysym)
{
    return IsLowerLatin1(keysym) ? keysym - 0x20 : keysym;
}

Keysym Lower(Keysym keysym)
{
    return IsUpperLatin1(keysym) ? keysym + 0x20 : keysym;
}

std::optional<char> FunctionKeyText(Keysym keysym)
{
    switch (keysym) {
    case 0xFF08: // BackSpace
        return '\b';
    case 0xFF09: // Tab
    case 0xFF89: // KP_Tab
        return '\t';
    case 0xFF0D: // Return
    case 0xFF8D: // KP_Enter
        return '\r';
    case 0xFF1B: // Escape
        return '\x1B';
    case 0xFFFF: // Delete
        return '\x7F';
    case 0xFF80: // KP_Space
        return ' ';
    case 0xFFAA: // KP_Multiply
        return '*';
    case 0xFFAB: // KP_Add
        return '+';
    case 0xFFAC: // KP_Separator
        return ',';
    case 0xFFAD: // KP_Subtract
        return '-';
    case 0xFFAE: // KP_Decimal
        return '.';
    case 0xFFAF: // KP_Divide
        return '/';
    case 0xFFBD: // KP_Equal
        return '=';
    default:
        break;
    }
    if (keysym >= 0xFFB0 && keysym <= 0xFFB9) { // KP_0 .. KP_9
        return static_cast<char>('0' + (keysym - 0xFFB0));
    }
    return std::nullopt;
}

} // namespace

Keysym ChooseKeysym(std::span<const Keysym> row, std::uint16_t state, std::uint16_t numLockMask)
{
    Keysym first = row.empty() ? kNoSymbol : row[0];
    Keysym second = row.size() < 2 ? kNoSymbol : row[1];
    // A key with one keysym that is a letter has its two cases.
    if (second == kNoSymbol) {
        // A row of just 'a' or just 'A' becomes 'a' and 'A'; a keysym without case fills both
        // places, and an empty row leaves both at 0.
        second = Upper(first);
        first = Lower(first);
    }
    const bool shift = (state & kShiftMask) != 0;
    const bool lock = (state & kLockMask) != 0;
    // The shifted keysym decides whether this is a keypad key: for a row of 0xFF95 (KP_Home) and
    // 0xFFB7 (KP_7), Num Lock alone gives KP_7, and with Shift KP_Home.
    if (numLockMask != 0 && (state & numLockMask) != 0 && IsKeypad(second)) {
        return shift || lock ? first : second; // Shift undoes Num Lock
    }
    if (!shift && !lock) {
        return first;
    }
    if (!shift) {
        return Upper(first); // Caps Lock capitalises letters only
    }
    return lock ? Upper(second) : second;
}

std::optional<char> KeyText(Keysym keysym, std::uint16_t state)
{
    std::optional<char> text;
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
        text = static_cast<char>(static_cast<unsigned char>(keysym));
    } else {
        text = FunctionKeyText(keysym);
    }
    // 'a' (0x61) and 'A' (0x41) both become 0x01. Digits, Delete and the Latin-1 characters above
    // 0x7F lie outside the range and stay as they are.
    if (text && (state & kControlMask) != 0 && *text >= '@' && *text <= '~') {
        text = static_cast<char>(*text & 0x1F);
    }
    return text;
}

} // namespace zimbalo
