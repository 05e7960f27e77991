/*
 * Answers the lookups that writing and reading published properties depend on: enumeration names
 * to ordinals and back, property names to table entries, and whether a property is written. Name
 * searches are linear and ignore ASCII case.
 */
#include "toolkit/Published.h"

#include "base/SameText.h"

namespace zimbalo {

EnumType::EnumType(std::string typeName, std::initializer_list<std::string_view> valueNames)
    : typeName_(std::move(typeName))
{
    for (std::string_view name : valueNames) {
        names_.emplace_back(name);
    }
}

std::string_view EnumType::Name(std::int64_t ordinal) const
{
    if (ordinal < 0 || static_cast<std::uint64_t>(ordinal) >= names_.size()) {
        return {};
    }
    return names_[static_cast<std::size_t>(ordinal)];
}

std::optional<std::int64_t> EnumType::Ordinal(std::string_view name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (SameText(names_[i], name)) {
            return static_cast<std::int64_t>(i);
        }
    }
    return std::nullopt;
}

bool PropInfo::IsStored(TPersistent& object) const
{
    switch (stored.GetRule()) {
    case Stored::Rule::Always:
        return true;
    case Stored::Rule::Never:
        return false;
    case Stored::Rule::Default:
        // With Default(3), a value of 3 is left out and 4 is written; a kind without getOrdinal is
        // left out too.
        return getOrdinal && getOrdinal(object) != stored.DefaultValue();
    case Stored::Rule::Predicate:
        return stored.Predicate()(object);
    case Stored::Rule::Auto:
        break;
    }
    // Only Auto gets here; the other rules have already returned.
    switch (kind) {
    case PropKind::String:
        return !getString(object).empty();
    case PropKind::Event:
        return !getHandlerName(object).empty();
    default:
        return true;
    }
}

const PropInfo* PropertyTable::Find(std::string_view name) const
{
    for (const PropInfo& info : entries_) {
        if (SameText(info.name, name)) {
            return &info;
        }
    }
    return nullptr;
}

void PropertyTable::Append(PropInfo info)
{
    for (PropInfo& existing : entries_) {
        if (SameText(existing.name, info.name)) {
            // Overwriting in place keeps the base's order: A, B, C with B published again stays A,
            // B, C.
            existing = std::move(info);
            return;
        }
    }
    entries_.push_back(std::move(info));
}

} // namespace zimbalo
