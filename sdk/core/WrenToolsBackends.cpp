/*
 * Supplies the simulated answers that need more than a one-line default. Events go through the
 * live WrenTools instance, the device id from a delayed coroutine and the referrer directly within
 * the request. Memory figures come from the engine, and install records go to the log.
 */
#include "sdk/core/WrenToolsBackends.h"

#include "engine/app/Application.h"
#include "engine/core/Routine.h"
#include "sdk/core/SystemUtils.h"
#include "sdk/core/WrenLogger.h"
#include "sdk/core/WrenTools.h"

namespace Wrenfield {
namespace {

engine::Routine DeliverDeviceIdLater() {
    co_await engine::WaitForSecondsRealtime(WrenToolsDummy::DEVICE_ID_DELAY_SECONDS);
    // Looked up after the wait, because the instance that started the routine may be gone by then.
    if (auto* tools = WrenTools::instance()) {
        tools->TryInvokeEvent(WrenTools::EVENT_ON_RECEIVED_DEVICE_APP_SET_ID, WrenToolsDummy::DUMMY_DEVICE_ID);
    }
}

}  // namespace

void WrenToolsDummy::RequestDeviceId() {
    // The answer comes a second later on the main thread, never inside the request.
    if (auto* tools = WrenTools::instance()) tools->StartCoroutine(DeliverDeviceIdLater());
}

void WrenToolsDummy::RequestInstallReferer() {
    // Runs inside the request, so subscribers must be in place before asking.
    if (auto* tools = WrenTools::instance()) tools->TryInvokeEvent(WrenTools::EVENT_ON_RECEIVED_INSTALL_REFERER, {});
}

std::string WrenToolsDummy::GetInstalledAppsString() {
    // This game's own bundle id in its free-edition form.
    std::string bundleId = SystemUtils::GetBundleID();
    constexpr std::string_view FULL_POSTFIX = ".full";
    // For example "com.wrenfield.game.full" has 23 characters and the postfix 5, so erasing from
    // 18 leaves "com.wrenfield.game". An id without the postfix is returned unchanged.
    if (bundleId.ends_with(FULL_POSTFIX)) bundleId.erase(bundleId.size() - FULL_POSTFIX.size());
    return bundleId;
}

// Gives 0, not -1, when the engine has no figure.
std::int32_t WrenToolsDummy::GetCurrentlyUsedMemory() { return engine::Application::UsedMemoryMB().value_or(0); }

std::int32_t WrenToolsDummy::GetTotalAvailableMemory() { return engine::Application::DeviceMemoryMB(); }

void WrenToolsDummy::SaveInstallTracker(const InstallTrackerData& record) {
    Logging::WrenLogger::Log("Saving Install tracker data:\n" + record.ToJson());
}

}  // namespace Wrenfield
