/*
 * Works out the device type from the model name and the physical screen size, and holds the one
 * shared instance that answers for it. The Android description is classified in the constructor,
 * so later queries only read the stored result.
 */
#include "sdk/eventservice/DeviceInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/app/BuildSettings.h"
#include "engine/text/Invariant.h"

namespace Wrenfield::EventService {

namespace {

int IntSetting(const char* key, int fallback) {
    int value = 0;
    return engine::text::TryParseInt(engine::BuildSettings::Get(key), value) ? value : fallback;
}

}  // namespace

DeviceDescription DeviceDescription::FromBuildSettings() {
    DeviceDescription device;
    device.model = engine::BuildSettings::Get("device_model", "Bibbles Desktop Phone");
    device.screenWidth = IntSetting("screen_width", 1080);
    device.screenHeight = IntSetting("screen_height", 1920);
    device.dpi = static_cast<float>(IntSetting("screen_dpi", 420));
    const std::string handheld = engine::BuildSettings::Get("device_handheld", "true");
    device.handheld = handheld == "true" || handheld == "1";
    return device;
}

AndroidDeviceInfo::AndroidDeviceInfo(DeviceDescription device) : device_(std::move(device)) { Parse(); }

void AndroidDeviceInfo::Parse() {
    const std::string model = engine::text::ToLowerInvariant(device_.model);
    // Checked before the screen, whose size then plays no part; a match anywhere in the
    // lower-cased model name is enough.
    for (const char* marker : {"sdk", "emulator", "genymotion"}) {
        if (model.find(marker) != std::string::npos) {
            type_ = DeviceType::desktop;
            return;
        }
    }
    const double width = device_.screenWidth;
    const double height = device_.screenHeight;
    // Pixels divided by dots per inch give inches: 1080 x 1920 at 420 dpi is about 2203 / 420 =
    // 5.2, a phone. A dpi of 0 or less gives diagonal 0, so a phone too.
    const double diagonal = device_.dpi > 0 ? std::sqrt(width * width + height * height) / device_.dpi : 0.0;
    type_ = diagonal > TABLET_MIN_DIAGONAL_INCHES && device_.handheld ? DeviceType::tablet : DeviceType::phone;
}

std::unique_ptr<DeviceInfo>& DeviceInfo::Slot() {
    static std::unique_ptr<DeviceInfo> instance;
    return instance;
}

DeviceInfo& DeviceInfo::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<DeviceInfo>(std::make_unique<AndroidDeviceInfo>(DeviceDescription::FromBuildSettings()));
    }
    return *slot;
}

// Either branch destroys the current instance, so references taken from Instance() before this
// call must not be used afterwards.
void DeviceInfo::SetPlatform(std::unique_ptr<IDeviceInfo> platform) {
    auto& slot = Slot();
    if (platform) {
        slot = std::make_unique<DeviceInfo>(std::move(platform));
    } else {
        slot.reset();
    }
}

}  // namespace Wrenfield::EventService
