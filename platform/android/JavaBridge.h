// JavaBridge: the desktop stand-in for calls into Android classes. A class is reached by
// its full Java name; its class-level methods and fields, and the methods of objects it
// hands out, are called by name with a list of values, as the engine's Android bridge
// does on a phone.
//
//   AndroidJavaClass bridge("com.example.Bridge");
//   AndroidJavaObject instance = bridge.CallStatic<AndroidJavaObject>("getInstance", activity);
//   instance.Call<void>("setValue", std::string("k"), std::string("v"));
//   int used = instance.Call<int>("getUsedMemory");
//   auto options = AndroidJavaObject::New("com.example.Options");   // no-argument constructor
//   options.Set("enabled", true);                                    // a public field
//
// Classes exist once something registers them (JavaRuntime::RegisterClass); a class that
// does not exist, a method it does not have or an argument of the wrong kind throws
// JavaException, as the real bridge would.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::android {

class JavaObject;
using JavaObjectRef = std::shared_ptr<JavaObject>;

// Null, boolean, int, long, String or object: the kinds our native peers exchange.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaObjectRef>;
using JavaArgs = std::span<const JavaValue>;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object on the Java side: a class instance or a proxy implementing a Java interface.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual JavaValue Call(std::string_view method, JavaArgs args) = 0;
    // Public fields; objects without them throw NoSuchFieldError.
    virtual void SetField(std::string_view field, JavaValue value);
};

// A Java class: its class-level methods and fields.
// A String[] on the Java side (a library's answer holding several texts).
class JavaStringArray : public JavaObject {
public:
    explicit JavaStringArray(std::vector<std::string> items) : items(std::move(items)) {}
    JavaValue Call(std::string_view method, JavaArgs args) override;
    const std::vector<std::string> items;
};

class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual JavaValue CallStatic(std::string_view method, JavaArgs args) = 0;
    virtual JavaValue GetStatic(std::string_view field);
    // A new instance made by the constructor taking `args`; classes without one throw.
    virtual JavaObjectRef New(JavaArgs args);
};

class JavaRuntime {
public:
    static void RegisterClass(std::string name, std::shared_ptr<JavaClass> javaClass);
    static void UnregisterClass(std::string_view name);
    // Throws JavaException when no such class is registered.
    static std::shared_ptr<JavaClass> FindClass(std::string_view name);
};

// Argument checks for implementations: the value at `index` as the kind asked, or JavaException.
template <typename T>
const T& Arg(JavaArgs args, std::size_t index, std::string_view method) {
    if (index >= args.size()) throw JavaException(std::string(method) + ": missing argument " + std::to_string(index));
    if (const T* value = std::get_if<T>(&args[index])) return *value;
    throw JavaException(std::string(method) + ": argument " + std::to_string(index) + " has the wrong type");
}
std::string StringArg(JavaArgs args, std::size_t index, std::string_view method);  // null reads as ""
// A value as text: "null", "true"/"false", the number, the text itself, or "object".
std::string ValueText(const JavaValue& value);
// The texts of a String[] answer; nothing for null or another kind of value.
std::optional<std::vector<std::string>> StringArrayOf(const JavaValue& value);
[[noreturn]] void NoSuchMethod(std::string_view owner, std::string_view method);

class AndroidJavaObject;

namespace detail {
template <typename T>
T Convert(JavaValue value, std::string_view method) {
    if constexpr (std::is_void_v<T>) {
        return;
    } else if constexpr (std::is_same_v<T, JavaValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (std::holds_alternative<std::monostate>(value)) return {};
        if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
        throw JavaException(std::string(method) + " did not return a String");
    } else {
        if (auto* result = std::get_if<T>(&value)) return std::move(*result);
        throw JavaException(std::string(method) + " returned another type");
    }
}
inline JavaValue ToValue(JavaValue value) { return value; }
inline JavaValue ToValue(bool value) { return value; }
JavaValue ToValue(const AndroidJavaObject& object);
inline JavaValue ToValue(const char* text) { return std::string(text); }
inline JavaValue ToValue(int value) { return static_cast<std::int32_t>(value); }
inline JavaValue ToValue(long long value) { return static_cast<std::int64_t>(value); }
inline JavaValue ToValue(long value) { return static_cast<std::int64_t>(value); }
}  // namespace detail

// The caller's handle on a Java object (null until set).
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaObjectRef object) : object_(std::move(object)) {}
    explicit operator bool() const { return object_ != nullptr; }
    const JavaObjectRef& Raw() const { return object_; }

    // A new object of the named class; throws as FindClass and the constructor do.
    template <typename... Args>
    static AndroidJavaObject New(std::string_view className, Args&&... args) {
        const JavaValue values[] = {JavaValue{}, detail::ToValue(std::forward<Args>(args))...};
        return AndroidJavaObject(JavaRuntime::FindClass(className)->New(JavaArgs(values).subspan(1)));
    }

    template <typename T>
    void Set(std::string_view field, T&& value) {
        if (!object_) throw JavaException(std::string(field) + " set on a null object");
        object_->SetField(field, detail::ToValue(std::forward<T>(value)));
    }

    template <typename T, typename... Args>
    T Call(std::string_view method, Args&&... args) {
        if (!object_) throw JavaException(std::string(method) + " called on a null object");
        const JavaValue values[] = {JavaValue{}, detail::ToValue(std::forward<Args>(args))...};
        return Finish<T>(object_->Call(method, JavaArgs(values).subspan(1)), method);
    }

private:
    template <typename T>
    static T Finish(JavaValue value, std::string_view method) {
        if constexpr (std::is_same_v<T, AndroidJavaObject>) {
            return AndroidJavaObject(detail::Convert<JavaObjectRef>(std::move(value), method));
        } else {
            return detail::Convert<T>(std::move(value), method);
        }
    }
    friend class AndroidJavaClass;
    JavaObjectRef object_;
};

// A handle on a Java class; looking the class up throws when it does not exist.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string_view name) : class_(JavaRuntime::FindClass(name)) {}

    template <typename T, typename... Args>
    T CallStatic(std::string_view method, Args&&... args) {
        const JavaValue values[] = {JavaValue{}, detail::ToValue(std::forward<Args>(args))...};
        return AndroidJavaObject::Finish<T>(class_->CallStatic(method, JavaArgs(values).subspan(1)), method);
    }
    template <typename T>
    T GetStatic(std::string_view field) {
        return AndroidJavaObject::Finish<T>(class_->GetStatic(field), field);
    }

private:
    std::shared_ptr<JavaClass> class_;
};

inline JavaValue detail::ToValue(const AndroidJavaObject& object) { return object.Raw(); }

}  // namespace platform::android
