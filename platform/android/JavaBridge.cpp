#include "platform/android/JavaBridge.h"

#include <map>
#include <mutex>

namespace platform::android {
namespace {

// Guards the map returned by Registry(); callers lock it before asking for the map.
std::mutex registryMutex;
// std::less<> lets find take a string_view without building a std::string first.
std::map<std::string, std::shared_ptr<JavaClass>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<JavaClass>, std::less<>> classes;
    return classes;
}

}  // namespace

// Serves classes that declare no fields, and overrides pass names they do not know on to it.
JavaValue JavaClass::GetStatic(std::string_view field) {
    throw JavaException("java.lang.NoSuchFieldError: " + std::string(field));
}

void JavaObject::SetField(std::string_view field, JavaValue) {
    throw JavaException("java.lang.NoSuchFieldError: " + std::string(field));
}

JavaObjectRef JavaClass::New(JavaArgs) {
    throw JavaException("java.lang.NoSuchMethodException: no matching constructor");
}

void JavaRuntime::RegisterClass(std::string name, std::shared_ptr<JavaClass> javaClass) {
    std::lock_guard lock(registryMutex);
    // A second registration under the same name replaces the first. Handles made earlier keep the
    // class they found.
    Registry()[std::move(name)] = std::move(javaClass);
}

void JavaRuntime::UnregisterClass(std::string_view name) {
    std::lock_guard lock(registryMutex);
    // An unknown name is ignored.
    if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

std::shared_ptr<JavaClass> JavaRuntime::FindClass(std::string_view name) {
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(name);
    if (it == Registry().end()) throw JavaException("java.lang.ClassNotFoundException: " + std::string(name));
    // The shared pointer keeps the class alive for its user even if it is unregistered meanwhile.
    return it->second;
}

std::string StringArg(JavaArgs args, std::size_t index, std::string_view method) {
    // Only a null that was passed reads as empty text. A missing argument falls through to Arg and
    // throws.
    if (index < args.size() && std::holds_alternative<std::monostate>(args[index])) return {};
    return Arg<std::string>(args, index, method);
}

std::string ValueText(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(const std::string& s) const { return s; }
        // An empty reference reads like a plain null, so recorded text cannot tell the two apart.
        std::string operator()(const JavaObjectRef& o) const { return o ? "object" : "null"; }
    };
    return std::visit(Visitor{}, value);
}

// The array answers no calls; its texts are read through StringArrayOf.
JavaValue JavaStringArray::Call(std::string_view method, JavaArgs) { NoSuchMethod("java.lang.String[]", method); }

std::optional<std::vector<std::string>> StringArrayOf(const JavaValue& value) {
    const auto* object = std::get_if<JavaObjectRef>(&value);
    // Covers both a value that is no object and an object reference that is empty.
    if (!object || !*object) return std::nullopt;
    const auto* array = dynamic_cast<const JavaStringArray*>(object->get());
    if (!array) return std::nullopt;
    return array->items;
}

void NoSuchMethod(std::string_view owner, std::string_view method) {
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(owner) + "." + std::string(method));
}

}  // namespace platform::android
