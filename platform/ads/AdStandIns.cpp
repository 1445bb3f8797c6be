#include "platform/ads/AdStandIns.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/ads/StandInScheduler.h"
#include "platform/ads/tessan/TessanStandIn.h"

namespace platform::ads {

void InstallAdStandIns() {
    TessanStandIn::Install();
    // The stand-ins' delays follow the game's unscaled time, published before each frame's input.
    StandInScheduler::UseFrameClock();
    engine::Engine::Instance().AddSystem(engine::FramePhase::Input,
                                         [] { StandInScheduler::Tick(engine::Time::UnscaledTime()); }, -300);
}

}  // namespace platform::ads
