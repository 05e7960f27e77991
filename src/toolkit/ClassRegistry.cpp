/*
 * Turns a class name into a new component by way of one list of name and factory pairs.
 * Registration fills the list; creation scans it from the front and calls the factory it finds.
 */
#include "toolkit/ClassRegistry.h"

#include "base/Errors.h"
#include "base/SameText.h"

#include <string>
#include <utility>
#include <vector>

namespace zimbalo {

namespace {

std::vector<std::pair<std::string, TComponentClass>>& Registry()
{
    // Built on the first call, so a registration made during static initialisation still finds a
    // constructed list.
    static std::vector<std::pair<std::string, TComponentClass>> registry;
    return registry;
}

} // namespace

void RegisterClass(std::string_view className, TComponentClass factory)
{
    for (auto& entry : Registry()) {
        if (SameText(entry.first, className)) {
            entry.second = std::move(factory);
            return;
        }
    }
    Registry().emplace_back(std::string(className), std::move(factory));
}

const TComponentClass* FindClass(std::string_view className)
{
    for (const auto& entry : Registry()) {
        if (SameText(entry.first, className)) {
            // Points into the vector: registering a further new name can move the entries, so use
            // the pointer before that.
            return &entry.second;
        }
    }
    return nullptr;
}

TComponent* CreateComponent(std::string_view className, TComponent* owner)
{
    const TComponentClass* factory = FindClass(className);
    if (factory == nullptr) {
        throw EClassNotFound("Class " + std::string(className) + " not found");
    }
    return (*factory)(owner);
}

} // namespace zimbalo
