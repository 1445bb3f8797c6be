// NativeMessages: how a native library talks back to the game on a phone: a message
// naming a scene object, a method and one text. Any thread may send; the message is
// delivered on the main thread, in sending order, to every component of the active
// object of that name that receives native messages.
//
//   class Client : public engine::Behaviour, public platform::android::INativeMessageReceiver {
//       bool ReceiveNativeMessage(std::string_view method, const std::string& text) override;
//   };
//   NativeMessages::Send("Wrenfield", "OnInterstitialLoadedCallback", "");   // from a library thread
//
// A message to an object that does not exist is logged as a warning and dropped; one
// that no component of the object takes is dropped silently (a library may send
// messages the game has no method for).
#pragma once
#include <string>
#include <string_view>

namespace platform::android {

class INativeMessageReceiver {
public:
    virtual ~INativeMessageReceiver() = default;
    // True when this component has a method of that name (and ran it).
    virtual bool ReceiveNativeMessage(std::string_view method, const std::string& text) = 0;
};

class NativeMessages {
public:
    // Any thread: queued for the main thread's next drain.
    static void Send(std::string objectName, std::string method, std::string text);
    // Main thread: delivers now; true when some component took it.
    static bool Deliver(std::string_view objectName, std::string_view method, const std::string& text);
};

}  // namespace platform::android
