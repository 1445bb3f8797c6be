#include "sdk/core/ICorvexListener.h"

#include "sdk/core/MainThreadExecutor.h"
#include "sdk/core/WrenToolsUtils.h"

namespace Wrenfield {

void ICorvexListener::sendToCorvex(const std::string& message) {
    // The action holds its own copy of the listener, so it may outlive this proxy.
    auto action = [receiver = listener, message] {
        if (receiver) receiver(message);
    };
    // Both queues keep order among the actions of one thread.
    MainThreadExecutor::ExecuteOrPost(std::move(action));
}

platform::android::JavaValue ICorvexListener::Call(std::string_view method, platform::android::JavaArgs args) {
    if (method != "sendToCorvex") platform::android::NoSuchMethod(Utils::CORVEX_LISTENER_INTERFACE, method);
    sendToCorvex(platform::android::StringArg(args, 0, method));
    return {};
}

}  // namespace Wrenfield
