// BubbleSpawner: bubbles that rise from a bath item while it is switched on. Its own bubble
// look is kept; an item may lend it others (foams and sponges bring their own bubbles).
//
//   spawner->SetBubbles(foam.bubbleParticles, foam.bubbleSprite);
//   spawner->SetOn(true);
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class ParticleSystem;
}

class BubbleSpawner : public engine::Behaviour {
public:
    engine::ParticleSystem* particles = nullptr;
    std::vector<engine::PlaceholderLook> bubbles;  // its own
    engine::PlaceholderLook bubbleSprite;

    // The item's bubbles, or its own again with an empty list.
    void SetBubbles(const std::vector<engine::PlaceholderLook>& itemBubbles, const engine::PlaceholderLook& itemSprite);
    void UseOwnBubbles();
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    const engine::PlaceholderLook& CurrentLook() const { return current_; }

    void Awake() override;

private:
    void Apply(const engine::PlaceholderLook& look);
    bool on_ = false;
    engine::PlaceholderLook current_;
};
