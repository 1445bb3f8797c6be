/*
 * Carries a message from a native library to the components of a scene object. Send only queues
 * it, and Deliver later looks the object up by name and offers the message to its receivers.
 */
#include "platform/android/NativeMessages.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/threads/MainThreadQueue.h"

namespace platform::android {

void NativeMessages::Send(std::string objectName, std::string method, std::string text) {
    // The closure owns its texts, since the sender's may be gone when it runs. Deliver's result is
    // dropped here, so a sender never learns whether anyone took the message.
    engine::MainThreadQueue::Post([objectName = std::move(objectName), method = std::move(method),
                                   text = std::move(text)] { Deliver(objectName, method, text); });
}

bool NativeMessages::Deliver(std::string_view objectName, std::string_view method, const std::string& text) {
    engine::GameObject* target = engine::GameObject::Find(objectName);
    if (!target) {
        engine::Log::Warning("Native message " + std::string(method) + ": no object named '" + std::string(objectName) +
                             "'");
        return false;
    }
    // A receiver may add or remove components while it runs: walk a copy.
    std::vector<engine::Ref<engine::Component>> components;
    // Each component is held through a Ref, not a bare pointer, because a receiver may remove one
    // that is still to come.
    for (const auto& component : target->Components()) components.emplace_back(component.get());
    bool taken = false;
    for (auto& ref : components) {
        // A null from Get() casts to null and is skipped, as is a component that does not receive
        // messages.
        auto* receiver = dynamic_cast<INativeMessageReceiver*>(ref.Get());
        // The walk goes on after a receiver has taken the message, so several components may
        // handle the same one.
        if (receiver && receiver->ReceiveNativeMessage(method, text)) taken = true;
    }
    return taken;
}

}  // namespace platform::android
