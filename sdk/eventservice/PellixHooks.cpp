/*
 * Keeps five replaceable functions in one static object that is filled with defaults on first use.
 * The public accessors return references into that object, so assigning through them changes the
 * hook for later callers. The web defaults report through Complete, while the referrer and device
 * id defaults subscribe to a WrenTools event, send the request and unsubscribe when the answer
 * arrives.
 */
#include "sdk/eventservice/PellixHooks.h"

#include "engine/app/BuildSettings.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "sdk/core/WrenTools.h"

namespace Wrenfield::EventService {

namespace {

struct Hooks {
    PellixHooks::GetFunction get;
    PellixHooks::PostFunction post;
    PellixHooks::ReferrerFunction referrer;
    PellixHooks::DeviceIdFunction deviceId;
    std::function<bool()> pointerPressed;
};

// An empty callback is allowed. The text is passed on after a failed request too, so the receiver
// has to look at the flag before using it.
void Complete(const PellixHooks::Completion& done, engine::HttpRequest& request) {
    if (done) done(request.Result() == engine::HttpResult::Success, request.Text());
}

Hooks& State();

Hooks MakeDefaults() {
    Hooks hooks;
    hooks.get = [](const std::string& url, PellixHooks::Completion done) {
        engine::HttpRequest::Get(url)->Send([done](engine::HttpRequest& r) { Complete(done, r); });
    };
    hooks.post = [](const std::string& url, const std::string& body, PellixHooks::Completion done) {
        engine::HttpRequest::PostJson(url, body)->Send([done](engine::HttpRequest& r) { Complete(done, r); });
    };
    hooks.referrer = [](std::function<void(std::optional<InstallRefererData>)> answer) {
        WrenTools* tools = WrenTools::instance();
        if (tools == nullptr) {
            InstallRefererData saved;
            answer(InstallRefererData::TryGetFromSavedData(saved) ? std::optional(saved) : std::nullopt);
            return;
        }
        // The handler needs its own subscription id to remove itself, but that id exists only once
        // += has returned. Both sides share it through this pointer, which is filled in after the
        // handler was created.
        auto id = std::make_shared<engine::SubscriptionId>();
        *id = WrenTools::onReceivedInstallReferer += [id, answer](const InstallRefererData& referrer) {
            WrenTools::onReceivedInstallReferer -= *id;
            answer(referrer);
        };
        // The request follows the subscription, since an answer raised during this call would
        // otherwise find no listener.
        tools->RequestInstallReferer();
    };
    hooks.deviceId = [](std::function<void(const std::string&)> answer) {
        WrenTools* tools = WrenTools::instance();
        if (tools == nullptr) {
            answer(engine::BuildSettings::Get("device_id"));
            return;
        }
        auto id = std::make_shared<engine::SubscriptionId>();
        *id = WrenTools::onReceivedDeviceAppSetId += [id, answer](const std::string& deviceId) {
            WrenTools::onReceivedDeviceAppSetId -= *id;
            answer(deviceId);
        };
        // As with the referrer, the listener and its id must be in place before the request is
        // sent.
        tools->RequestDeviceId();
    };
    hooks.pointerPressed = [] { return engine::Input::GetMouseButtonDown(0); };
    return hooks;
}

// Building the object on the first call, not as a global, makes the defaults ready even for code
// that runs during static initialisation.
Hooks& State() {
    static Hooks hooks = MakeDefaults();
    return hooks;
}

}  // namespace

PellixHooks::GetFunction& PellixHooks::Get() { return State().get; }
PellixHooks::PostFunction& PellixHooks::Post() { return State().post; }
PellixHooks::ReferrerFunction& PellixHooks::RequestInstallReferrer() { return State().referrer; }
PellixHooks::DeviceIdFunction& PellixHooks::RequestDeviceId() { return State().deviceId; }
std::function<bool()>& PellixHooks::PrimaryPointerPressed() { return State().pointerPressed; }

// Assigns into the same object, so a reference taken earlier from an accessor stays valid and now
// reaches the default. Replacements in all five hooks are lost together.
void PellixHooks::ResetToDefaults() { State() = MakeDefaults(); }

}  // namespace Wrenfield::EventService
