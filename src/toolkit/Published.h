#pragma once
// Published properties: the ordered table by which a class's properties are
// written to and read from a window definition by name.
//
// Each class with published properties overrides Published() to return a table
// built once from its base class's table plus its own entries, in declaration
// order:
//
//   const PropertyTable& TDane::Published() const { return StaticPublished(); }
//   const PropertyTable& TDane::StaticPublished()
//   {
//       static const PropertyTable table = Publisher<TDane>(TComponent::StaticPublished())
//           .Integer("OriginalSize", &TDane::OriginalSize, [](TDane&, std::int32_t) {})
//           .Collection("StoredItems", &TDane::StoredItems)
//           .Build();
//       return table;
//   }
//
// Kinds and how they are stored (the "stored" rule decides whether the writer
// writes a property at all; Stored::Auto() is the rule given in brackets):
//   Integer      32-bit signed, also colours          (always)
//   Enumeration  one name of an EnumType, "clMax"     (always)
//   Set          names of an EnumType, "[fsBold]"     (always)
//   Boolean                                          (always)
//   String       single-byte text                    (when not empty)
//   Object       a nested TPersistent such as Font, written as Font.Name etc. (always)
//   Collection   a TCollection, written as its items (always)
//   Event        a handler bound by name             (when it names a handler)
// Stored::Default(v) writes an ordinal only when it differs from v; Stored::Never()
// never writes it; Stored::If(f) asks f(object).
//
// Getters and setters are anything std::invoke can call with the object (and the
// value): member function pointers or lambdas. A setter may ignore its value (a
// derived figure that is written but dropped on reading). Entries hold functions
// on TPersistent&; the Publisher casts to the class it was made for, so a table
// must only be used for objects of that class or its descendants.

#include "toolkit/Collection.h"
#include "toolkit/Events.h"
#include "toolkit/Object.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace zimbalo {

// Names of an enumeration's values, by ordinal; also the element names of a set
// type (element i is bit i of the set's value).
class EnumType {
public:
    EnumType(std::string typeName, std::initializer_list<std::string_view> valueNames);

    const std::string& TypeName() const { return typeName_; }
    std::size_t Count() const { return names_.size(); }
    // The name of `ordinal`, or empty when it has none.
    std::string_view Name(std::int64_t ordinal) const;
    // The ordinal called `name` (ignoring ASCII case), if any.
    std::optional<std::int64_t> Ordinal(std::string_view name) const;

private:
    std::string typeName_;
    std::vector<std::string> names_;
};

enum class PropKind { Integer, Enumeration, Set, Boolean, String, Object, Collection, Event };

class Stored {
public:
    static Stored Auto() { return Stored(Rule::Auto); }
    static Stored Always() { return Stored(Rule::Always); }
    static Stored Never() { return Stored(Rule::Never); }
    template <class V>
    static Stored Default(V value)
    {
        Stored stored(Rule::Default);
        stored.defaultValue_ = static_cast<std::int64_t>(value);
        return stored;
    }
    template <class T, class F>
    static Stored If(F predicate)
    {
        Stored stored(Rule::Predicate);
        stored.predicate_ = [predicate](TPersistent& object) {
            return static_cast<bool>(std::invoke(predicate, static_cast<T&>(object)));
        };
        return stored;
    }

    enum class Rule { Auto, Always, Never, Default, Predicate };
    Rule GetRule() const { return rule_; }
    std::int64_t DefaultValue() const { return defaultValue_; }
    const std::function<bool(TPersistent&)>& Predicate() const { return predicate_; }

private:
    explicit Stored(Rule rule) : rule_(rule) {}

    Rule rule_;
    std::int64_t defaultValue_ = 0;
    std::function<bool(TPersistent&)> predicate_;
};

// One published property. Only the functions of its kind are set:
//   Integer, Enumeration, Set, Boolean: getOrdinal / setOrdinal (a set as a bit mask)
//   String: getString / setString
//   Object, Collection: getObject (the collection through getCollection)
//   Event: getHandlerName / setHandler (handler null: keep the name, bind nothing)
struct PropInfo {
    std::string name;
    PropKind kind = PropKind::Integer;
    const EnumType* type = nullptr; // Enumeration and Set
    std::size_t eventShape = 0;     // Event: index of its handler type in AnyHandler
    Stored stored = Stored::Auto();

    std::function<std::int64_t(TPersistent&)> getOrdinal;
    std::function<void(TPersistent&, std::int64_t)> setOrdinal;
    std::function<std::string(TPersistent&)> getString;
    std::function<void(TPersistent&, const std::string&)> setString;
    std::function<TPersistent*(TPersistent&)> getObject;
    std::function<TCollection*(TPersistent&)> getCollection;
    std::function<std::string(TPersistent&)> getHandlerName;
    std::function<void(TPersistent&, const std::string&, const AnyHandler*)> setHandler;

    // Whether the writer writes this property of `object`, by its stored rule.
    bool IsStored(TPersistent& object) const;
};

class PropertyTable {
public:
    PropertyTable() = default;

    const std::vector<PropInfo>& Entries() const { return entries_; }
    // The property called `name` (ignoring ASCII case), or null.
    const PropInfo* Find(std::string_view name) const;
    // Appends `info`; a name already in the table replaces the earlier entry in place
    // (a class re-publishing a base property with another default).
    void Append(PropInfo info);

private:
    std::vector<PropInfo> entries_;
};

namespace detail {
template <class E>
struct EventShape;
template <class... Args>
struct EventShape<TEvent<Args...>> {
    using Handler = typename TEvent<Args...>::Handler;
    static constexpr std::size_t Index() { return AnyHandler(std::in_place_type<Handler>).index(); }
};
} // namespace detail

template <class T>
class Publisher {
public:
    explicit Publisher(const PropertyTable& base) : table_(base) {}

    template <class Get, class Set>
    Publisher& Integer(std::string name, Get get, Set set, Stored stored = Stored::Auto())
    {
        return Ordinal(std::move(name), PropKind::Integer, nullptr, get, set, std::move(stored));
    }

    template <class Get, class Set>
    Publisher& Boolean(std::string name, Get get, Set set, Stored stored = Stored::Auto())
    {
        return Ordinal(std::move(name), PropKind::Boolean, nullptr, get, set, std::move(stored));
    }

    template <class Get, class Set>
    Publisher& Enumeration(std::string name, const EnumType& type, Get get, Set set,
                           Stored stored = Stored::Auto())
    {
        return Ordinal(std::move(name), PropKind::Enumeration, &type, get, set, std::move(stored));
    }

    // `get` returns the set as a bit mask (element i is bit i); `set` takes one.
    template <class Get, class Set>
    Publisher& SetOf(std::string name, const EnumType& elements, Get get, Set set,
                     Stored stored = Stored::Auto())
    {
        return Ordinal(std::move(name), PropKind::Set, &elements, get, set, std::move(stored));
    }

    template <class Get, class Set>
    Publisher& String(std::string name, Get get, Set set, Stored stored = Stored::Auto())
    {
        PropInfo info = Start(std::move(name), PropKind::String, std::move(stored));
        info.getString = [get](TPersistent& object) {
            return std::string(std::invoke(get, static_cast<T&>(object)));
        };
        info.setString = [set](TPersistent& object, const std::string& value) {
            std::invoke(set, static_cast<T&>(object), value);
        };
        table_.Append(std::move(info));
        return *this;
    }

    // A nested object, owned by the object itself; `get` returns a pointer to it.
    template <class Get>
    Publisher& Object(std::string name, Get get, Stored stored = Stored::Auto())
    {
        PropInfo info = Start(std::move(name), PropKind::Object, std::move(stored));
        info.getObject = [get](TPersistent& object) -> TPersistent* {
            return std::invoke(get, static_cast<T&>(object));
        };
        table_.Append(std::move(info));
        return *this;
    }

    // A collection owned by the object; `get` returns a pointer to it. Reading
    // fills this collection in place.
    template <class Get>
    Publisher& Collection(std::string name, Get get, Stored stored = Stored::Auto())
    {
        PropInfo info = Start(std::move(name), PropKind::Collection, std::move(stored));
        info.getCollection = [get](TPersistent& object) -> TCollection* {
            return std::invoke(get, static_cast<T&>(object));
        };
        info.getObject = [get](TPersistent& object) -> TPersistent* {
            return std::invoke(get, static_cast<T&>(object));
        };
        table_.Append(std::move(info));
        return *this;
    }

    // An event held in the data member `field` (a TEvent of one of the shapes of
    // Events.h) of T or of one of its bases.
    template <class E, class C>
    Publisher& Event(std::string name, E C::*field, Stored stored = Stored::Auto())
    {
        static_assert(std::is_base_of_v<C, T>, "the event must be a member of the class or a base");
        using Handler = typename detail::EventShape<E>::Handler;
        PropInfo info = Start(std::move(name), PropKind::Event, std::move(stored));
        info.eventShape = detail::EventShape<E>::Index();
        info.getHandlerName = [field](TPersistent& object) {
            return (static_cast<T&>(object).*field).HandlerName();
        };
        info.setHandler = [field](TPersistent& object, const std::string& handlerName,
                                  const AnyHandler* handler) {
            Handler bound;
            if (handler != nullptr) {
                bound = std::get<Handler>(*handler);
            }
            static_cast<T&>(object).*field = E(handlerName, std::move(bound));
        };
        table_.Append(std::move(info));
        return *this;
    }

    PropertyTable Build() { return std::move(table_); }

private:
    PropInfo Start(std::string name, PropKind kind, Stored stored)
    {
        PropInfo info;
        info.name = std::move(name);
        info.kind = kind;
        info.stored = std::move(stored);
        return info;
    }

    template <class Get, class Set>
    Publisher& Ordinal(std::string name, PropKind kind, const EnumType* type, Get get, Set set,
                       Stored stored)
    {
        PropInfo info = Start(std::move(name), kind, std::move(stored));
        info.type = type;
        info.getOrdinal = [get](TPersistent& object) {
            return static_cast<std::int64_t>(std::invoke(get, static_cast<T&>(object)));
        };
        info.setOrdinal = [set](TPersistent& object, std::int64_t value) {
            using Value = SetterArgument<Set>;
            std::invoke(set, static_cast<T&>(object), static_cast<Value>(value));
        };
        table_.Append(std::move(info));
        return *this;
    }

    // The value type a setter takes: the parameter of a member function pointer,
    // or, for a lambda, its second parameter.
    template <class S>
    struct Argument;
    template <class C, class V>
    struct Argument<void (C::*)(V)> {
        using Type = std::remove_cvref_t<V>;
    };
    template <class L, class C, class V>
    struct Argument<void (L::*)(C&, V) const> {
        using Type = std::remove_cvref_t<V>;
    };
    template <class S>
    struct Lambda {
        using Type = typename Argument<decltype(&S::operator())>::Type;
    };
    template <class S>
    using SetterArgument = typename std::conditional_t<std::is_member_function_pointer_v<S>,
                                                       Argument<S>, Lambda<S>>::Type;

    PropertyTable table_;
};

} // namespace zimbalo
