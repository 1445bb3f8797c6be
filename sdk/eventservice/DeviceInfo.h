// DeviceInfo: which kind of device the player uses, written into every analytics
// record as "phone", "tablet" or "desktop".
//
//   DeviceType type = DeviceInfo::Instance().GetDeviceType();
//
// The Android implementation works the type out once, from the device model and the
// screen: emulators count as desktops, handhelds with a diagonal over 6.5 inches as
// tablets, everything else as a phone. On this machine the device facts come from the
// build settings "device_model", "screen_width", "screen_height", "screen_dpi" and
// "device_handheld" (defaults: a 1080 x 1920 phone at 420 dpi); tests hand in their own.
#pragma once

#include <memory>
#include <string>

#include "sdk/eventservice/SendResult.h"

namespace Wrenfield::EventService {

struct DeviceDescription {
    std::string model;
    int screenWidth = 0;   // pixels
    int screenHeight = 0;  // pixels
    float dpi = 0.0f;
    bool handheld = true;

    static DeviceDescription FromBuildSettings();
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual void Parse() = 0;
    virtual DeviceType GetDeviceType() const = 0;
};

class AndroidDeviceInfo : public IDeviceInfo {
public:
    static constexpr double TABLET_MIN_DIAGONAL_INCHES = 6.5;

    explicit AndroidDeviceInfo(DeviceDescription device);
    void Parse() override;
    DeviceType GetDeviceType() const override { return type_; }

private:
    DeviceDescription device_;
    DeviceType type_ = DeviceType::phone;
};

class DeviceInfo {
public:
    explicit DeviceInfo(std::unique_ptr<IDeviceInfo> platform) : platform_(std::move(platform)) {}

    // Created on first use with the Android implementation.
    static DeviceInfo& Instance();
    DeviceType GetDeviceType() const { return platform_->GetDeviceType(); }

    // Replaces the implementation (tests); nullptr goes back to the default on next use.
    static void SetPlatform(std::unique_ptr<IDeviceInfo> platform);

private:
    static std::unique_ptr<DeviceInfo>& Slot();

    std::unique_ptr<IDeviceInfo> platform_;
};

}  // namespace Wrenfield::EventService
