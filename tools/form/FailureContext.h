#pragma once
// Where a zimbalo-form failure happened, put in front of its message so that one
// line says what it concerns: "store Grafika, item 0 'menu': error".
//
// InContext(context, step) runs `step`; an Exception it raises is raised again as
// EPlacedError "<context>: <message>". A failure that is already an EPlacedError
// passes unchanged, so the innermost place, which knows most, names it in full.
// Names from a definition are shown as the text form writes strings (QuotedString),
// so a zero byte or a line break in them cannot cut or split the line.

#include "base/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zimbalo::form {

ZIMBALO_EXCEPTION_CLASS(EPlacedError, Exception);

// "store Grafika"; an object name that is not an identifier is quoted, none is "(unnamed)".
std::string StoreContext(std::string_view objectName);
// "store Grafika, item 0 'menu'", or "store Grafika, item 5" for an item without a name.
std::string ItemContext(std::string_view store, std::size_t index, std::string_view name);

template <class Step>
auto InContext(const std::string& context, Step step)
{
    try {
        return step();
    } catch (const EPlacedError&) {
        throw;
    } catch (const Exception& failure) {
        throw EPlacedError(context + ": " + failure.Message());
    }
}

} // namespace zimbalo::form
