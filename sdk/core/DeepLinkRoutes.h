// Deep-link controllers and their routes. A controller names the scheme and authority it
// serves (DLControllerAttribute) and declares its route methods, each with the names of
// its parameters, which are filled from the link's query by name and converted to the
// parameters' types.
//
//   class SceneOpener : public engine::Behaviour, public DeepLinking::IDeepLinkController {
//   public:
//       std::optional<DLControllerAttribute> ControllerAttribute() const override {
//           return DLControllerAttribute{"babies", "deeplink"};
//       }
//       void DeclareRoutes(RouteTable& routes) override {
//           routes.Add({"open"}, this, &SceneOpener::OpenScene, {"sceneName"});
//       }
//       void OpenScene(std::string sceneName);
//   };
//
// Parameter types: std::string, bool, int, long long, float, double, enumerations (by
// number, or by member name where DeepLinkEnum<E> is specialised) and std::vector of
// those (the value split at ';'). A missing parameter gets its type's default.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <typeinfo>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/net/Url.h"
#include "engine/text/Invariant.h"

namespace Wrenfield::DeepLinking {

struct DLControllerAttribute {
    std::string scheme = "corvexdl";
    std::string authority;

    // The scheme and authority of a link (both arrive lower case).
    static DLControllerAttribute FromLink(const engine::Url& link);
    bool operator==(const DLControllerAttribute&) const = default;
};

struct DLControllerAttributeHash {
    std::size_t operator()(const DLControllerAttribute& attribute) const {
        return std::hash<std::string>{}(attribute.scheme) + std::hash<std::string>{}(attribute.authority);
    }
};

struct DLRouteAttribute {
    std::string route;
};

// Parameter name -> raw (still escaped) value.
using QueryMap = std::map<std::string, std::string, std::less<>>;

// Specialise for an enumeration to accept its member names:
//   template <> struct DeepLinkEnum<Pet> { static std::optional<Pet> Parse(std::string_view); };
template <typename E>
struct DeepLinkEnum {
    static std::optional<E> Parse(std::string_view) { return std::nullopt; }
};

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

std::string TypeName(const std::type_info& type);

// The name a parameter type is reported by: "String", "Int32", "Boolean[]", ...
template <typename T>
std::string ParameterTypeName() {
    if constexpr (IsVector<T>::value) {
        return ParameterTypeName<typename T::value_type>() + "[]";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "String";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_enum_v<T>) {
        return TypeName(typeid(T));
    } else if constexpr (std::is_integral_v<T>) {
        return (std::is_signed_v<T> ? "Int" : "UInt") + std::to_string(sizeof(T) * 8);
    } else if constexpr (std::is_same_v<T, float>) {
        return "Single";
    } else {
        return "Double";
    }
}

[[noreturn]] void ConversionFailure(std::string_view text, std::string_view type);
// "true" or "false" in any case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);

template <typename T>
T ConvertScalar(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto value = ParseBool(text)) return *value;
        ConversionFailure(text, "Boolean");
    } else if constexpr (std::is_enum_v<T>) {
        if (auto named = DeepLinkEnum<T>::Parse(text)) return *named;
        std::int64_t number = 0;
        if (engine::text::TryParseInt64(text, number)) return static_cast<T>(number);
        ConversionFailure(text, ParameterTypeName<T>());
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t number = 0;
        if (engine::text::TryParseInt64(text, number) &&
            number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
            number <= static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
        ConversionFailure(text, ParameterTypeName<T>());
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0;
        if (engine::text::TryParseDouble(text, number)) return static_cast<T>(number);
        ConversionFailure(text, ParameterTypeName<T>());
    } else {
        static_assert(sizeof(T) == 0, "this parameter type cannot come from a deep link");
    }
}

template <typename T>
T Convert(const std::string& raw) {
    const std::string text = engine::Url::UnescapeDataString(raw);
    if constexpr (IsVector<T>::value) {
        T values;
        std::size_t start = 0;
        for (;;) {
            const auto end = text.find(';', start);
            values.push_back(ConvertScalar<typename T::value_type>(text.substr(start, end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return values;
    } else {
        return ConvertScalar<T>(text);
    }
}

// Reports a parameter that could not be converted; it then takes its default.
void ReportConversionFailure(std::string_view parameter, std::string_view type, std::string_view message);

template <typename T>
T Parameter(const QueryMap& query, const char* name) {
    auto it = query.find(name);
    if (it == query.end()) return T{};
    try {
        return Convert<T>(it->second);
    } catch (const std::exception& failure) {
        ReportConversionFailure(name, ParameterTypeName<T>(), failure.what());
        return T{};
    }
}

}  // namespace detail

struct RouteMethodInstance {
    const void* class_instance = nullptr;
    std::function<bool()> alive;  // false once the controller object is gone
    std::function<void(const QueryMap&)> method;
    DLRouteAttribute route_attribute;
};

class RouteTable {
public:
    template <typename C, typename... P>
    void Add(DLRouteAttribute route, C* controller, void (C::*method)(P...),
             std::array<const char*, sizeof...(P)> names = {}) {
        RouteMethodInstance entry;
        entry.class_instance = controller;
        entry.alive = alive_;
        entry.route_attribute = std::move(route);
        entry.method = [controller, method, names](const QueryMap& query) {
            Invoke(controller, method, names, query, std::index_sequence_for<P...>{});
        };
        routes_.push_back(std::move(entry));
    }

    explicit RouteTable(std::function<bool()> alive) : alive_(std::move(alive)) {}
    std::vector<RouteMethodInstance>& Routes() { return routes_; }

private:
    template <typename C, typename... P, std::size_t... I>
    static void Invoke(C* controller, void (C::*method)(P...), const std::array<const char*, sizeof...(P)>& names,
                       const QueryMap& query, std::index_sequence<I...>) {
        // Arguments are built in order, so conversion failures are reported in order.
        std::tuple<std::decay_t<P>...> arguments{detail::Parameter<std::decay_t<P>>(query, names[I])...};
        (controller->*method)(std::get<I>(std::move(arguments))...);
    }

    std::function<bool()> alive_;
    std::vector<RouteMethodInstance> routes_;
};

class IDeepLinkController {
public:
    virtual ~IDeepLinkController() = default;
    // Nothing: the class carries no controller marker and cannot be registered.
    virtual std::optional<DLControllerAttribute> ControllerAttribute() const = 0;
    virtual void DeclareRoutes(RouteTable& routes) = 0;
};

}  // namespace Wrenfield::DeepLinking
