#pragma once
// The roots of the class tree: TObject, which names its class, and TPersistent,
// which can be copied into another object and published for the window
// definition.
//
// TPersistent gives three hooks. Assign(source) copies `source` into this object
// by asking the source (AssignTo); a class that knows how to copy itself overrides
// AssignTo, and the base raises EConvertError "Cannot assign a %s to a %s" (source
// class, then destination class). Published() returns the class's ordered table of
// published properties (Published.h); DefineProperties(filer) adds properties
// that are not in the table, such as a block of binary data (Filer.h).
//
// Class names: every class that can appear in a definition or an error text puts
// ZIMBALO_CLASS_NAME(TName) in its public section, which gives both the virtual
// ClassName() and a static StaticClassName() for the class registry.

#include <string_view>

namespace zimbalo {

class PropertyTable;
class TFiler;

#define ZIMBALO_CLASS_NAME(Name)                                                                   \
    static constexpr std::string_view StaticClassName() noexcept                                   \
    {                                                                                              \
        return #Name;                                                                              \
    }                                                                                              \
    std::string_view ClassName() const noexcept override                                           \
    {                                                                                              \
        return StaticClassName();                                                                  \
    }

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    static constexpr std::string_view StaticClassName() noexcept { return "TObject"; }
    virtual std::string_view ClassName() const noexcept { return StaticClassName(); }
};

class TPersistent : public TObject {
public:
    ZIMBALO_CLASS_NAME(TPersistent)

    // Copies `source` into this object through source->AssignTo(*this). A null
    // source is the assignment error "Cannot assign a nil to a <this class>".
    virtual void Assign(TPersistent* source);

    // Copies this object into `destination`. The base knows no copy and raises
    // "Cannot assign a <this class> to a <destination class>".
    virtual void AssignTo(TPersistent& destination);

    // The object that owns this one in the component model (a collection's store,
    // an item's collection), or null.
    virtual TPersistent* GetOwner() const { return nullptr; }

    // The class's published properties, base class's first. The base has none.
    virtual const PropertyTable& Published() const;
    static const PropertyTable& StaticPublished();

    // Declares properties beyond the published ones; the base declares none.
    virtual void DefineProperties(TFiler& filer);
};

} // namespace zimbalo
