#include "platform/class_factory.h"

#include <map>
#include <string>

#include "platform/name_case.h"
#include "platform/central_error_logger.h"

namespace plat {
namespace {

std::map<std::string, ClassFactory>& factories() {
    // The central error logger is installed on the machine, not by the programs: every
    // process can create it from the start (a test takes it away to see its absence).
    static std::map<std::string, ClassFactory> table = [] {
        std::map<std::string, ClassFactory> installed;
        installed[name_key(kCentralLoggerClass)] = [] { return std::unique_ptr<ComObject>(new CentralErrorLogger()); };
        return installed;
    }();
    return table;
}

}  // namespace

void RegisterClass(std::string_view class_name, ClassFactory factory) {
    factories()[name_key(class_name)] = std::move(factory);
}

void UnregisterClass(std::string_view class_name) { factories().erase(name_key(class_name)); }

bool IsClassRegistered(std::string_view class_name) {
    return factories().count(name_key(class_name)) != 0;
}

std::unique_ptr<ComObject> CreateObject(std::string_view class_name) {
    const auto it = factories().find(name_key(class_name));
    if (it == factories().end()) raise_not_installed(class_name);
    std::unique_ptr<ComObject> obj = it->second();
    if (!obj) raise_not_installed(class_name);
    return obj;
}

std::string not_installed_text(std::string_view component) {
    return "The component '" + std::string(component) + "' is not installed.";
}

void raise_not_installed(std::string_view component) {
    throw rt::Error(429, std::string(component), not_installed_text(component));
}

void raise_not_supported(std::string_view class_name) {
    throw rt::Error(438, std::string(class_name), "Object doesn't support this property or method");
}

void RegisterClasses() { RegisterCentralErrorLogger(); }

}  // namespace plat
