// PellixHooks: the narrow seams through which the analytics client reaches what lives
// outside it: the web, the native tools (install referrer, device id) and the pointer.
// Each hook has a default that works on this machine; tests replace it.
//
//   PellixHooks::Get() = [](const std::string& url, PellixHooks::Completion done) { ... };
//   PellixHooks::ResetToDefaults();
//
// Hooks are called on the main thread, and their completions must be called there too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/InstallRefererData.h"

namespace Wrenfield::EventService {

class PellixHooks {
public:
    // (the request succeeded, the answer text)
    using Completion = std::function<void(bool success, const std::string& text)>;
    using GetFunction = std::function<void(const std::string& url, Completion done)>;
    using PostFunction = std::function<void(const std::string& url, const std::string& jsonBody, Completion done)>;
    using ReferrerFunction = std::function<void(std::function<void(std::optional<InstallRefererData>)> answer)>;
    using DeviceIdFunction = std::function<void(std::function<void(const std::string&)> answer)>;

    // HTTP GET with no extra headers / POST with "Content-Type: application/json".
    // Default: the engine's HTTP client, no time-out, success exactly on its "success".
    static GetFunction& Get();
    static PostFunction& Post();
    // Default: the native tools' answer (WrenTools); without the tools object, the saved
    // referrer or none, at once.
    static ReferrerFunction& RequestInstallReferrer();
    // Default: the native tools' answer; without the tools object, the build setting
    // "device_id" (empty when absent), at once.
    static DeviceIdFunction& RequestDeviceId();
    // A press of the primary pointer in this frame. Default: the engine's input.
    static std::function<bool()>& PrimaryPointerPressed();

    static void ResetToDefaults();
};

}  // namespace Wrenfield::EventService
