/*
 * Keeps named handlers in a list searched from the front. Adding a name that differs only in ASCII
 * case swaps the handler but keeps the first spelling.
 */
#include "toolkit/Events.h"

#include "base/SameText.h"

namespace zimbalo {

void TMethodTable::Add(std::string name, AnyHandler handler)
{
    for (auto& entry : entries_) {
        if (SameText(entry.first, name)) {
            entry.second = std::move(handler);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(handler));
}

const AnyHandler* TMethodTable::Find(std::string_view name) const
{
    for (const auto& entry : entries_) {
        if (SameText(entry.first, name)) {
            // Stays valid only until a new name is added, which may move the entries.
            return &entry.second;
        }
    }
    return nullptr;
}

} // namespace zimbalo
