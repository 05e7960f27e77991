#pragma once
// The failure classes of the toolkit and the readers, and their message texts:
//
//   Exception ─┬─ EConvertError   "Cannot assign a %s to a %s" (and the number parse's own texts)
//              ├─ EListError      "List index out of bounds (%d)"
//              ├─ EComponentError "A component named %s already exists", "'%s' is not a valid
//              component name" ├─ EParserError    a syntax error in the text form of a definition,
//              with its line └─ EStreamError ─┬─ EFilerError ─┬─ EReadError   "Stream read error",
//              "Invalid property value", ...
//                               │               ├─ EWriteError  "Stream write error"
//                               │               └─ EClassNotFound "Class %s not found"
//                               └─ (memory stream growth failures)
//
// The helpers below build the messages that more than one file raises, so the
// texts live in one place. Nothing here knows of streams or components.

#include "base/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zimbalo {

ZIMBALO_EXCEPTION_CLASS(EConvertError, Exception);
ZIMBALO_EXCEPTION_CLASS(EListError, Exception);
ZIMBALO_EXCEPTION_CLASS(EComponentError, Exception);
ZIMBALO_EXCEPTION_CLASS(EParserError, Exception);
ZIMBALO_EXCEPTION_CLASS(EStreamError, Exception);
ZIMBALO_EXCEPTION_CLASS(EFilerError, EStreamError);
ZIMBALO_EXCEPTION_CLASS(EReadError, EFilerError);
ZIMBALO_EXCEPTION_CLASS(EWriteError, EFilerError);
ZIMBALO_EXCEPTION_CLASS(EClassNotFound, EFilerError);

// "Cannot assign a TFoo to a TBar": `source` is the class being copied from
// ("nil" when there is none), `destination` the class being copied into.
inline EConvertError AssignError(std::string_view source, std::string_view destination)
{
    return EConvertError("Cannot assign a " + std::string(source) + " to a " +
                         std::string(destination));
}

// "List index out of bounds (-1)".
inline EListError ListIndexError(std::int64_t index)
{
    return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// A read that found fewer bytes than it needed.
inline EReadError StreamReadError()
{
    return EReadError("Stream read error");
}

// A write that could not place all its bytes.
inline EWriteError StreamWriteError()
{
    return EWriteError("Stream write error");
}

// A stored value of the wrong kind for its property, or a name a type does not know.
inline EReadError InvalidPropertyValue()
{
    return EReadError("Invalid property value");
}

} // namespace zimbalo
