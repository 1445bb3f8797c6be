// ATTRequest: the tracking-permission request. This platform has no such permission,
// so the callbacks are stored and never invoked.
//
//   ATTRequest::Request([](const std::string& status) { ... });
#pragma once

#include <functional>
#include <string>

namespace Wrenfield {

class ATTRequest {
public:
    using Callback = std::function<void(const std::string& status)>;

    static constexpr const char* PERMISSION_MESSAGE =
        "Your data will be used to provide you a better and personalized ad experience.";
    static constexpr const char* STATUS_NOT_DETERMINED = "not_determined";
    static constexpr const char* STATUS_RESTRICTED = "restricted";
    static constexpr const char* STATUS_DENIED = "denied";
    static constexpr const char* STATUS_AUTHORIZED = "authorized";
    static constexpr const char* STATUS_UNKNOWN = "unknown";
    static constexpr const char* STATUS_NOT_SUPPORTED = "not_supported";

    static void Request(Callback callback) { att_request_response = std::move(callback); }
    static void GetStatus(Callback callback) { att_status_response = std::move(callback); }

    static inline Callback att_request_response;
    static inline Callback att_status_response;
};

}  // namespace Wrenfield
