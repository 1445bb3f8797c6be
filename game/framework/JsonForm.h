// JsonForm: the saved JSON shape of records and collections.
//
//   json_form::Json j = json_form::Write(record);       // members in declaration order
//   std::string text = json_form::Dump(j);              // compact: {"SpawnId":3,...}
//   json_form::Read(json_form::Parse(text), record);    // throws json_form::Error
//
// The shape every record of the game's data layer keeps:
// - a record (a type with WriteJson / ReadJson members) is an object of its fields, named
//   like them, in declaration order; reading takes members in any order and leaves fields
//   whose member is absent at the values the constructor gave;
// - enumeration values are numbers; maps keyed by an enumeration use the value names as
//   member names, maps keyed by an int the decimal text, maps keyed by text the text;
// - lists are arrays, flags true / false, absent texts null;
// - floats are written with the shortest digits that read back as the same float.
// Reading text of the wrong shape (a text where a number belongs, an unknown map key)
// throws json_form::Error; the caller decides what a damaged value gives.
#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/text/Invariant.h"
#include "game/framework/EnumNames.h"
#include "game/framework/OrderedMap.h"

namespace json_form {

using Json = nlohmann::ordered_json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
concept Record = requires(const T& c, T& m, Json& out, const Json& in) {
    c.WriteJson(out);
    m.ReadJson(in);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<OrderedMap<K, V>> : std::true_type {};
template <class K, class V, class C>
struct IsMap<std::map<K, V, C>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A float widened by its shortest text, so 0.1f is written 0.1 and not 0.10000000149.
inline double WidenFloat(float value) {
    double widened = value;
    engine::text::TryParseDouble(engine::text::ToString(value), widened);
    return widened;
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return EnumName(key);
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        return std::string(key);
    }
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_enum_v<K>) {
        if (auto value = ParseEnum<K>(text)) return *value;
        int number = 0;
        if (engine::text::TryParseInt(text, number)) return static_cast<K>(number);
        throw Error("unknown name \"" + text + "\"");
    } else if constexpr (std::is_integral_v<K>) {
        int number = 0;
        if (!engine::text::TryParseInt(text, number)) throw Error("\"" + text + "\" is not a whole number");
        return static_cast<K>(number);
    } else {
        return K(text);
    }
}

template <class T>
Json Write(const T& value) {
    if constexpr (Record<T>) {
        Json out = Json::object();
        value.WriteJson(out);
        return out;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(WidenFloat(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(Write(item));
        return out;
    } else if constexpr (IsMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, item] : value) out[KeyText(key)] = Write(item);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "no saved JSON form for this type");
    }
}

template <class T>
void Read(const Json& in, T& value) {
    if constexpr (Record<T>) {
        if (!in.is_object()) throw Error("expected an object");
        value.ReadJson(in);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) throw Error("expected true or false");
        value = in.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) throw Error("expected a text");
        value = in.get<std::string>();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if (!in.is_number_integer()) throw Error("expected a whole number");
        using Int = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        const auto number = in.get<long long>();
        using I = typename Int::type;
        if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max()) {
            throw Error("number out of range");
        }
        value = static_cast<T>(static_cast<I>(number));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) throw Error("expected a number");
        value = static_cast<T>(in.get<double>());
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
        } else {
            typename T::value_type item{};
            Read(in, item);
            value = std::move(item);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) throw Error("expected an array");
        T items;
        for (const auto& element : in) {
            typename T::value_type item{};
            Read(element, item);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        if (!in.is_object()) throw Error("expected an object");
        T items;
        for (const auto& [keyText, element] : in.items()) {
            typename T::mapped_type item{};
            Read(element, item);
            items.insert_or_assign(KeyFromText<typename T::key_type>(keyText), std::move(item));
        }
        value = std::move(items);
    } else {
        static_assert(sizeof(T) == 0, "no saved JSON form for this type");
    }
}

// For records' WriteJson / ReadJson: one member each.
template <class T>
void Field(Json& out, const char* name, const T& value) {
    out[name] = Write(value);
}

template <class T>
void ReadField(const Json& in, const char* name, T& value) {
    auto it = in.find(name);
    if (it == in.end()) return;
    try {
        Read(*it, value);
    } catch (const Error& error) {
        throw Error(std::string(name) + ": " + error.what());
    }
}

// Compact text; text that is not valid UTF-8 is written with replacement characters.
inline std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Throws Error on text that is not JSON.
inline Json Parse(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw Error(error.what());
    }
}

template <class T>
std::string ToText(const T& value) {
    return Dump(Write(value));
}

}  // namespace json_form
