/*
 * Provides a player class with one activity and one application context, reached through the Java
 * bridge like any registered class. Install puts the class in the registry; CurrentActivity and
 * ApplicationContext look it up there again and return the very objects that bridge callers
 * receive, so pointers can be compared.
 */
#include "platform/android/PlayerActivity.h"

#include <memory>
#include <string>

#include "platform/android/JavaBridge.h"

namespace platform::android {
namespace {

// Answers no methods; it serves as an object that can be passed on and recognised.
class ContextObject : public JavaObject {
public:
    JavaValue Call(std::string_view method, JavaArgs) override { NoSuchMethod("android.content.Context", method); }
};

class ActivityObject : public JavaObject {
public:
    JavaValue Call(std::string_view method, JavaArgs) override {
        if (method == "getApplicationContext") return context_;
        NoSuchMethod("android.app.Activity", method);
    }

    // Made once with the activity, so repeated getApplicationContext calls give the same object.
    JavaObjectRef context_ = std::make_shared<ContextObject>();
};

class PlayerClass : public JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs) override {
        NoSuchMethod(PlayerActivity::CLASS_NAME, method);
    }
    JavaValue GetStatic(std::string_view field) override {
        // Other names go to the base class, which throws NoSuchFieldError.
        if (field != PlayerActivity::CURRENT_ACTIVITY_FIELD) return JavaClass::GetStatic(field);
        return activity_;
    }

    // Kept under its concrete type so that ApplicationContext can reach context_ without a call by
    // name.
    std::shared_ptr<ActivityObject> activity_ = std::make_shared<ActivityObject>();
};

// Null in two cases: nothing is registered and FindClass throws, or another kind of class holds
// the name and the cast fails.
std::shared_ptr<PlayerClass> Installed() {
    try {
        return std::dynamic_pointer_cast<PlayerClass>(JavaRuntime::FindClass(PlayerActivity::CLASS_NAME));
    } catch (const JavaException&) {
        return nullptr;
    }
}

}  // namespace

JavaObjectRef PlayerActivity::CurrentActivity() {
    auto player = Installed();
    return player ? player->activity_ : nullptr;
}

JavaObjectRef PlayerActivity::ApplicationContext() {
    auto player = Installed();
    return player ? player->activity_->context_ : nullptr;
}

void PlayerActivity::Install() {
    try {
        // The lookup is the test, and its exception means the name is free. Registering again
        // would replace the class and with it the activity that others may already hold.
        JavaRuntime::FindClass(CLASS_NAME);
    } catch (const JavaException&) {
        JavaRuntime::RegisterClass(CLASS_NAME, std::make_shared<PlayerClass>());
    }
}

}  // namespace platform::android
