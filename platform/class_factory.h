#pragma once
// Creation by class name: "Library.Class" -> a new object, the way the
// suite's programs and libraries create each other's public classes.
//
// Static libraries do not keep self-registering initialisers, so every
// library offers RegisterClasses() and each program calls those it ships.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace plat {

// Base of every class that can be created by name.
class ComObject {
public:
    virtual ~ComObject() = default;
};

using ClassFactory = std::function<std::unique_ptr<ComObject>()>;

// Registers (or replaces) the factory of a class name; names ignore case.
void RegisterClass(std::string_view class_name, ClassFactory factory);
// Forgets a class name, as when its library is not installed.
void UnregisterClass(std::string_view class_name);
bool IsClassRegistered(std::string_view class_name);

// A new object of the named class. A name not registered raises 429, saying that the
// component is not installed; a factory's own error passes on.
std::unique_ptr<ComObject> CreateObject(std::string_view class_name);

// The description of error 429: the component, and that this installation does not have it.
std::string not_installed_text(std::string_view component);
[[noreturn]] void raise_not_installed(std::string_view component);

// Raises 438 "Object doesn't support this property or method".
[[noreturn]] void raise_not_supported(std::string_view class_name);

// CreateObject, typed: the object must be a T.
template <class T>
std::unique_ptr<T> CreateObjectAs(std::string_view class_name) {
    std::unique_ptr<ComObject> obj = CreateObject(class_name);
    if (auto* typed = dynamic_cast<T*>(obj.get())) {
        obj.release();
        return std::unique_ptr<T>(typed);
    }
    raise_not_supported(class_name);
}

// Registers a default-constructible class.
template <class T>
void RegisterClassOf(std::string_view class_name) {
    RegisterClass(class_name, [] { return std::unique_ptr<ComObject>(new T()); });
}

// Registers the platform's own classes (the central error logger).
void RegisterClasses();

}  // namespace plat
