// ICorvexListener: the object the native tools library calls back on, from any of its
// threads, with "sendToCorvex"(message). Each message is moved onto the main thread
// (the main-thread executor, or the engine's queue before the executor exists) and
// handed to `listener` there, in the order the messages were sent.
#pragma once
#include <functional>
#include <string>

#include "platform/android/JavaBridge.h"

namespace Wrenfield {

class ICorvexListener : public platform::android::JavaObject {
public:
    using Listener = std::function<void(const std::string&)>;

    explicit ICorvexListener(Listener listener) : listener(std::move(listener)) {}

    void sendToCorvex(const std::string& message);
    platform::android::JavaValue Call(std::string_view method, platform::android::JavaArgs args) override;

    Listener listener;
};

}  // namespace Wrenfield
