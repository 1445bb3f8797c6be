/*
 * Converts between JSON text and the AppConfigData records by walking each record's Visit list
 * with one of two visitors. Parse checks the nesting depth, builds a JSON tree and lets Reader
 * recurse through records, optionals and lists, extending a key path as it goes for error
 * messages. A wrong type throws from any depth and ends in Parse's catch, so the partly filled
 * document is dropped. ToJson runs Writer over the same Visit lists, so both directions share one
 * set of keys.
 */
#include "sdk/core/AppConfigData.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/io/BoundedJson.h"

namespace Wrenfield {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Does nothing when called; it exists so that the Record concept has a visitor with which to test
// for a Visit method.
struct AnyVisitor {
    template <typename T>
    void operator()(const char*, T&) {}
};

// The records of the document: types that list their keys through Visit.
template <typename T>
concept Record = requires(T record, AnyVisitor visitor) { record.Visit(visitor); };

// Derives from std::runtime_error so that the catch in Parse turns it into the error text, just as
// it does the JSON library's own exceptions.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Mismatch(const std::string& path, const char* expected, const Json& value) {
    throw DocumentError("AppConfig key '" + path + "' should be " + expected + ", not " +
                        std::string(value.type_name()));
}

// Fills a record from a JSON object; visits the record's keys, so unknown keys are skipped.
class Reader {
public:
    Reader(const Json& object, const std::string& path) : object_(object), path_(path) {}

    template <typename T>
    void operator()(const char* key, T& field) {
        auto it = object_.find(key);
        // Returning early leaves the field's initialiser in force, for example -1 for
        // max_banner_attempts.
        if (it == object_.end() || it->is_null()) return;
        // The root has an empty path, so its keys get no leading dot; deeper ones read like
        // "ads[2].ad[0].key".
        Read(*it, field, path_.empty() ? std::string(key) : path_ + "." + key);
    }

    static void Read(const Json& value, bool& out, const std::string& path) {
        if (!value.is_boolean()) Mismatch(path, "a boolean", value);
        out = value.get<bool>();
    }

    static void Read(const Json& value, std::string& out, const std::string& path) {
        if (!value.is_string()) Mismatch(path, "a text", value);
        out = value.get<std::string>();
    }

    // bool is arithmetic too, but the plain overload above wins for it, so true and false never
    // pass as numbers here.
    template <typename T>
        requires std::is_arithmetic_v<T>
    static void Read(const Json& value, T& out, const std::string& path) {
        if (!value.is_number()) Mismatch(path, "a number", value);
        if constexpr (std::is_integral_v<T>) {
            constexpr auto low = std::numeric_limits<T>::min();
            constexpr auto high = std::numeric_limits<T>::max();
            bool fits;
            if (value.is_number_float()) {
                const double number = value.get<double>();
                // A float is accepted for an integer field if it has no fraction: 3.0 is read as
                // 3, 3.5 is refused.
                fits = std::floor(number) == number && number >= low && number <= high;
            } else if (value.is_number_unsigned()) {
                // The parser stores non-negative integers as unsigned. Comparing them unsigned
                // refuses 3000000000 for an int instead of letting it wrap to a negative value.
                fits = value.get<unsigned long long>() <= static_cast<unsigned long long>(high);
            } else {
                const long long number = value.get<long long>();
                fits = number >= low && number <= high;
            }
            if (!fits) Mismatch(path, "a whole number in range", value);
        }
        out = value.get<T>();
    }

    template <Record R>
    static void Read(const Json& value, R& out, const std::string& path) {
        if (!value.is_object()) Mismatch(path, "an object", value);
        Reader reader(value, path);
        out.Visit(reader);
    }

    template <typename T>
    static void Read(const Json& value, std::optional<T>& out, const std::string& path) {
        // The item starts from its own defaults and reaches the optional only once it has been
        // read without a throw.
        T item{};
        Read(value, item, path);
        out = std::move(item);
    }

    template <typename T>
    static void Read(const Json& value, std::vector<T>& out, const std::string& path) {
        if (!value.is_array()) Mismatch(path, "a list", value);
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            T item{};
            // A null entry still takes its place, so later indexes do not shift: it becomes an
            // empty optional, or 0 in a list of int.
            if (!value[i].is_null()) Read(value[i], item, path + "[" + std::to_string(i) + "]");
            out.push_back(std::move(item));
        }
    }

private:
    // Both references stay valid because a Reader lives only inside the Read call that created it,
    // whose arguments outlast it.
    const Json& object_;
    const std::string& path_;
};

// The counterpart of Reader. It builds ordered JSON, which keeps keys in the order Visit names
// them instead of sorting them.
class Writer {
public:
    explicit Writer(OrderedJson& object) : object_(object) {}

    template <typename T>
    void operator()(const char* key, const T& field) {
        object_[key] = Write(field);
    }

    template <typename T>
    static OrderedJson Write(const T& value) {
        // An empty optional is written as null, which Reader takes for a missing value, so it
        // comes back empty.
        if constexpr (requires { value.has_value(); *value; }) {
            return value ? Write(*value) : OrderedJson(nullptr);
        } else if constexpr (Record<T>) {
            OrderedJson object = OrderedJson::object();
            Writer writer(object);
            const_cast<T&>(value).Visit(writer);  // Visit only reads through a Writer
            // Strings also have begin(), so they are excluded from this branch; otherwise a text
            // would be written as a list of characters.
            return object;
        } else if constexpr (requires { value.begin(); } && !std::is_same_v<T, std::string>) {
            OrderedJson list = OrderedJson::array();
            for (const auto& item : value) list.push_back(Write(item));
            return list;
        } else {
            return OrderedJson(value);
        }
    }

private:
    OrderedJson& object_;
};

}  // namespace

std::optional<AppConfigData> AppConfigData::Parse(std::string_view text, std::string& error) {
    try {
        // An answer from the network: its nesting is bounded before anything walks it.
        if (!engine::JsonNestingWithin(text)) throw engine::JsonTooDeep(engine::MAX_JSON_NESTING);
        const Json root = Json::parse(text);
        AppConfigData document;
        Reader::Read(root, document, std::string());
        // Clears any message left by an earlier call that used the same string.
        error.clear();
        return document;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

// dump throws if a string field is not valid UTF-8, and that exception reaches the caller.
std::string AppConfigData::ToJson(int indent) const { return Writer::Write(*this).dump(indent); }

}  // namespace Wrenfield
