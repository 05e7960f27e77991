#pragma once
// The class registry: component class names and how to make one, for the reader
// of window definitions. Each library registers the classes it provides, once,
// before a definition naming them is read:
//
//   RegisterClass<TDane>();
//
// Names compare ignoring ASCII case. Registering a name again replaces its
// factory. There is one registry per process, used from the one user-interface
// thread only.

#include "toolkit/Component.h"

#include <functional>
#include <string_view>

namespace zimbalo {

using TComponentClass = std::function<TComponent*(TComponent* owner)>;

void RegisterClass(std::string_view className, TComponentClass factory);

template <class T>
void RegisterClass()
{
    RegisterClass(T::StaticClassName(),
                  [](TComponent* owner) -> TComponent* { return new T(owner); });
}

// The factory registered under `className`, or null.
const TComponentClass* FindClass(std::string_view className);

// Makes a component of the class `className` owned by `owner`; an unknown class is
// EClassNotFound "Class %s not found".
TComponent* CreateComponent(std::string_view className, TComponent* owner);

} // namespace zimbalo
