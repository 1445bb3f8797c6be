// SimpleTypeName<T>(): the unqualified name of a class, without namespaces or template
// arguments ("AdViewer" for Wrenfield::Ads::AdViewer), taken from the compiler's
// signature of this function so that no registration is needed.
#pragma once

#include <string_view>

namespace single_instance {

template <typename T>
constexpr std::string_view SimpleTypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    // GCC and Clang: "... SimpleTypeName() [with T = ns::Name; ...]" / "[T = ns::Name]".
    const auto start = name.find("T = ") + 4;
    name = name.substr(start);
    name = name.substr(0, name.find_first_of(";]"));
    if (const auto angle = name.find('<'); angle != std::string_view::npos) name = name.substr(0, angle);
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos) name = name.substr(colons + 2);
    if (name.starts_with("class ")) name.remove_prefix(6);
    if (name.starts_with("struct ")) name.remove_prefix(7);
    return name;
}

}  // namespace single_instance
