// PlayerActivity: the stand-in of the engine's Android player class, whose class-level
// field "currentActivity" holds the running activity. The activity answers
// "getApplicationContext" with a context object; the native library stand-ins read it
// as a phone's libraries do.
//
//   PlayerActivity::Install();   // idempotent: every stand-in that needs it may call it
#pragma once
#include "platform/android/JavaBridge.h"

namespace platform::android {

class PlayerActivity {
public:
    static constexpr const char* CLASS_NAME = "com.wrenfield.engine.player.PlayerActivity";
    static constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";

    // Registers the class unless one is registered already.
    static void Install();
    // The objects the installed class hands out (none before Install), so that a
    // stand-in can tell which one it was given.
    static JavaObjectRef CurrentActivity();
    static JavaObjectRef ApplicationContext();
};

}  // namespace platform::android
