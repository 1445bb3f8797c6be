/*
 * Turns a runtime type into a short class name for log messages.
 */
#include "game/world/states/StateBehaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string StateTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer releases it with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
