/*
 * Builds the place texts for InContext(), quoting names that could break the line.
 */
#include "form/FailureContext.h"

#include "textform/TextForm.h"
#include "toolkit/Ident.h"

namespace zimbalo::form {

std::string StoreContext(std::string_view objectName)
{
    if (objectName.empty()) {
        return "store (unnamed)";
    }
    return "store " +
           (IsValidIdent(objectName) ? std::string(objectName) : QuotedString(objectName));
}

std::string ItemContext(std::string_view store, std::size_t index, std::string_view name)
{
    std::string context = std::string(store) + ", item " + std::to_string(index);
    // The index is written in either case, so an item without a name can still be found.
    if (!name.empty()) {
        context += " " + QuotedString(name);
    }
    return context;
}

} // namespace zimbalo::form
