// OnClickParticlePlayer: the bath's tap effect: a tap plays its particles and sound, but
// only while a creature sits in the bathtub.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/sound/SoundTypes.h"

namespace engine {
class ParticleSystem;
}
class ToyBase;

class OnClickParticlePlayer : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::ParticleSystem* ps = nullptr;
    engine::Ref<ToyBase> toyBathtub;
    MinigameSounds soundToPlay = MinigameSounds::JumpPlatform;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
};
