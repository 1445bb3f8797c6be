#include "platform/android/PlayerActivity.h"

#include <memory>
#include <string>

#include "platform/android/JavaBridge.h"

namespace platform::android {
namespace {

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

private:
    JavaObjectRef context_ = std::make_shared<ContextObject>();
};

class PlayerClass : public JavaClass {
public:
    JavaValue CallStatic(std::string_view method, JavaArgs) override {
        NoSuchMethod(PlayerActivity::CLASS_NAME, method);
    }
    JavaValue GetStatic(std::string_view field) override {
        if (field != PlayerActivity::CURRENT_ACTIVITY_FIELD) return JavaClass::GetStatic(field);
        return activity_;
    }

private:
    JavaObjectRef activity_ = std::make_shared<ActivityObject>();
};

}  // namespace

void PlayerActivity::Install() {
    try {
        JavaRuntime::FindClass(CLASS_NAME);
    } catch (const JavaException&) {
        JavaRuntime::RegisterClass(CLASS_NAME, std::make_shared<PlayerClass>());
    }
}

}  // namespace platform::android
