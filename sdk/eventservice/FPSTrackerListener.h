// FPSTrackerListener: receives the SDK's once-a-minute frame-rate reports and sends
// "fps" at the moments the "fps" rule lists in its parameter "tracked_on" (seconds
// since start, separated by ";").
//
//   auto listener = std::make_shared<FPSTrackerListener>();
//   if (listener->CanSendEvent()) listener->Track(120, 58, 60);
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/FPSTrackerController.h"

namespace Wrenfield::EventService {

class FPSTrackerListener : public IFPSTrackerListener {
public:
    // Reads the moments now when the client is initialised, else when it becomes so.
    FPSTrackerListener();
    ~FPSTrackerListener() override;
    FPSTrackerListener(const FPSTrackerListener&) = delete;
    FPSTrackerListener& operator=(const FPSTrackerListener&) = delete;

    bool CanSendEvent() const override;
    void Track(int seconds, int totalFps, int lastMinuteFps) override;

    const std::optional<std::vector<std::int32_t>>& tracked_on() const { return trackedOn; }

private:
    void LoadTrackedOn();

    std::optional<std::vector<std::int32_t>> trackedOn;
    std::size_t currently_tracked_index = 0;
    engine::SubscriptionId subscription = 0;
};

}  // namespace Wrenfield::EventService
