/*
 * Reads native messages in two steps: ParseObject turns text into JSON or throws, and Member picks
 * out texts leniently.
 */
#include "sdk/core/WrenToolsUtils.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Wrenfield::Utils {
namespace {

nlohmann::json ParseObject(const std::string& text, const char* what) {
    // The false argument stops the parser from throwing; it returns a discarded value, which
    // becomes an exception naming the message.
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) throw std::invalid_argument(std::string(what) + " is not JSON");
    return value;
}

std::optional<std::string> Member(const nlohmann::json& object, const char* name) {
    // Valid JSON need not be an object: for "[1]" each member is simply absent, as is the key in
    // {"key": 5}.
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

WrenToolsEventData WrenToolsEventData::Parse(const std::string& text) {
    const auto object = ParseObject(text, "the native event message");
    // The order must match the fields declared in the struct.
    return {Member(object, "key"), Member(object, "value")};
}

WrenToolsAsyncData WrenToolsAsyncData::Parse(const std::string& text) {
    const auto object = ParseObject(text, "the native asynchronous answer");
    return {Member(object, "operation"), Member(object, "key"), Member(object, "value")};
}

}  // namespace Wrenfield::Utils
