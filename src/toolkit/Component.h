#pragma once
// TComponent: a named part of a window (a control, a data store) in an owner tree.
//
// Ownership: a component made with an owner is freed by it. Make owned components
// with new and never free them yourself; the owner frees its components in reverse
// order of creation, before it is gone itself. Freeing an owned component directly
// (delete) takes it out of its owner first. A component without an owner belongs to
// whoever made it.
//
// Names: Name is empty or an identifier (letter or "_", then letters, digits, "_");
// another text is EComponentError "'%s' is not a valid component name". Names are
// unique among the components of one owner, ignoring ASCII case: "A component named
// %s already exists". FindComponent looks a name up among the owned components.
//
// Loading: while a window definition is read into a component tree, the root and
// every component made from the definition carry csLoading (ComponentState). When
// the whole definition has been read the reader clears csLoading on all of them and
// then calls Loaded() on each, the root first, then the others in the order they
// were made. If reading fails, the components made so far are freed and the root
// leaves the loading state; Loaded() is not called.
//
// Streaming hooks: GetChildren lists the components written inside this one's
// entry (the root lists the owned components whose parent component is none or
// itself); SetParentComponent is told, before its properties are read, inside whose
// entry a component was found; FindMethod gives the handler that an event names
// (the root's table, filled with PublishMethod). The design position (DesignLeft,
// DesignTop) is stored as "Left" and "Top" when not 0, after the published
// properties; a control that publishes Left and Top of its own keeps it at 0.
//
// Published: Tag (integer, default 0).

#include "toolkit/Events.h"
#include "toolkit/Ident.h"
#include "toolkit/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

enum TComponentStateFlag : std::uint8_t {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csDestroying = 1u << 2,
};

class TReader;

class TComponent : public TPersistent {
public:
    ZIMBALO_CLASS_NAME(TComponent)

    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    TPersistent* GetOwner() const override { return owner_; }
    std::int32_t ComponentCount() const { return static_cast<std::int32_t>(components_.size()); }
    TComponent* Components(std::int32_t index) const;
    // The owned component called `name` (ignoring ASCII case), or null.
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name);
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t tag) { tag_ = tag; }

    std::uint8_t ComponentState() const { return state_; }
    bool InState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }

    std::int32_t DesignLeft() const { return designLeft_; }
    std::int32_t DesignTop() const { return designTop_; }
    void SetDesignPosition(std::int32_t left, std::int32_t top);

    // Runs once the whole definition has been read (see the header comment).
    virtual void Loaded() {}

    virtual void GetChildren(const std::function<void(TComponent&)>& proc, TComponent& root);
    virtual void SetParentComponent(TComponent* /*parent*/) {}
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // The handler called `name`, or null; the base looks in the PublishMethod table.
    virtual const AnyHandler* FindMethod(std::string_view name) const;

    const PropertyTable& Published() const override;
    static const PropertyTable& StaticPublished();
    void DefineProperties(TFiler& filer) override;

protected:
    // Offers `handler` under `name` to definitions read into this component.
    void PublishMethod(std::string name, AnyHandler handler);

private:
    friend class TReader;
    void Include(TComponentStateFlag flag) { state_ = static_cast<std::uint8_t>(state_ | flag); }
    void Exclude(TComponentStateFlag flag) { state_ = static_cast<std::uint8_t>(state_ & ~flag); }
    void RemoveComponent(TComponent* component);

    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
    std::int32_t tag_ = 0;
    std::int32_t designLeft_ = 0;
    std::int32_t designTop_ = 0;
    std::uint8_t state_ = 0;
    TMethodTable methods_;
};

} // namespace zimbalo
