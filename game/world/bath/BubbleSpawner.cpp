/*
 * Switches a particle system on and off and sets the look of its bubbles, either the spawner's own
 * or one lent by an item.
 */
#include "game/world/bath/BubbleSpawner.h"

#include "engine/render/ParticleSystem.h"

void BubbleSpawner::Awake() { UseOwnBubbles(); }

void BubbleSpawner::Apply(const engine::PlaceholderLook& look) {
    current_ = look;
    if (particles != nullptr) particles->ParticleLook() = look;
}

void BubbleSpawner::SetBubbles(const std::vector<engine::PlaceholderLook>& itemBubbles, const engine::PlaceholderLook& itemSprite) {
    // An empty list selects itemSprite; otherwise only the first entry is used.
    if (itemBubbles.empty()) {
        Apply(itemSprite);
        return;
    }
    Apply(itemBubbles.front());
}

void BubbleSpawner::UseOwnBubbles() { Apply(bubbles.empty() ? bubbleSprite : bubbles.front()); }

void BubbleSpawner::SetOn(bool on) {
    // The state is recorded even without a particle system.
    on_ = on;
    if (particles == nullptr) return;
    if (on) {
        particles->Play();
    } else {
        particles->Stop();
    }
}
