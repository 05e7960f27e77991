/*
 * Maintains the owner tree: construction appends a component to its owner's list, and destruction
 * frees the owned components before leaving that list. The same list serves for name lookup, for
 * the check that a new name is free, and for choosing the children to stream.
 */
#include "toolkit/Component.h"

#include "base/Errors.h"
#include "base/SameText.h"
#include "toolkit/Filer.h"
#include "toolkit/Published.h"
#include "toolkit/Reader.h"
#include "toolkit/Writer.h"

#include <algorithm>

namespace zimbalo {

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_ != nullptr) {
        owner_->components_.push_back(this);
    }
}

TComponent::~TComponent()
{
    // Set before the owned components are freed, so their destructors can see through Owner() that
    // this one is going.
    Include(csDestroying);
    // Last made, first freed; each takes itself out of this list.
    while (!components_.empty()) {
        delete components_.back();
    }
    if (owner_ != nullptr) {
        owner_->RemoveComponent(this);
    }
}

void TComponent::RemoveComponent(TComponent* component)
{
    const auto found = std::find(components_.begin(), components_.end(), component);
    if (found != components_.end()) {
        components_.erase(found);
    }
}

TComponent* TComponent::Components(std::int32_t index) const
{
    if (index < 0 || index >= ComponentCount()) {
        throw ListIndexError(index);
    }
    return components_[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    // Unnamed components hold an empty name_, so an empty search would otherwise return the first
    // of them.
    if (name.empty()) {
        return nullptr;
    }
    for (TComponent* component : components_) {
        if (SameText(component->name_, name)) {
            return component;
        }
    }
    return nullptr;
}

void TComponent::SetName(const std::string& name)
{
    // The comparison is exact, so changing "ok" to "OK" goes on; the lookup below then finds this
    // very component, which the test against this lets pass. Both checks come before the
    // assignment, so a throw leaves the old name in place.
    if (name == name_) {
        return;
    }
    if (!name.empty() && !IsValidIdent(name)) {
        throw EComponentError("'" + name + "' is not a valid component name");
    }
    if (owner_ != nullptr && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other != nullptr && other != this) {
            throw EComponentError("A component named " + name + " already exists");
        }
    }
    name_ = name;
}

void TComponent::SetDesignPosition(std::int32_t left, std::int32_t top)
{
    designLeft_ = left;
    designTop_ = top;
}

void TComponent::GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root)
{
    if (&root != this) {
        return;
    }
    for (TComponent* component : components_) {
        TComponent* parent = component->GetParentComponent();
        // Being owned is not enough: a component whose parent is some other component is skipped
        // here.
        if (parent == nullptr || parent == this) {
            proc(*component);
        }
    }
}

const AnyHandler* TComponent::FindMethod(std::string_view name) const
{
    return methods_.Find(name);
}

void TComponent::PublishMethod(std::string name, AnyHandler handler)
{
    methods_.Add(std::move(name), std::move(handler));
}

const PropertyTable& TComponent::Published() const
{
    return StaticPublished();
}

const PropertyTable& TComponent::StaticPublished()
{
    // Built once, on the first call, starting from the inherited table; later calls return the
    // same object.
    static const PropertyTable table =
        Publisher<TComponent>(TPersistent::StaticPublished())
            .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, Stored::Default(0))
            .Build();
    return table;
}

void TComponent::DefineProperties(TFiler& filer)
{
    TPersistent::DefineProperties(filer);
    // The last argument says whether there is a value to write. Leaving out a 0 loses nothing,
    // since designLeft_ starts at 0 in a new component.
    filer.DefineProperty(
        "Left", [this](TReader& reader) { designLeft_ = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(designLeft_); }, designLeft_ != 0);
    filer.DefineProperty(
        "Top", [this](TReader& reader) { designTop_ = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(designTop_); }, designTop_ != 0);
}

} // namespace zimbalo
