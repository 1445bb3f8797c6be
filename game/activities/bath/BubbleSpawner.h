// BubbleSpawner: the bubbles of a bath item. While the item is picked up its particles rise
// from it (its own bubble look, or the bubbles a foam or a sponge lends it). A foam or a
// sponge also leaves groups of bubbles on the creature: every physics step it is on, each
// bubble area (a 2D collider on the bubble layer) lying wholly inside the item's spawn
// area gets a group, or has its hidden bubbles popped back in.
//
//   spawner->SetBubbles(foam.bubbleParticles, foam.bubbleSprite);
//   spawner->item = bathItem; spawner->spawnArea = itemCollider;
//   spawner->groupTemplates = {"BathBubbleGroup0", "BathBubbleGroup1"};
//   spawner->SetOn(true);
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/LayerCollisionMatrix.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine
class BathItem;

class BubbleSpawner : public engine::Behaviour {
public:
    static constexpr const char* LAYER_BUBBLE_AREA = "BubbleArea";
    static constexpr int MAX_AREAS = 100;

    engine::ParticleSystem* particles = nullptr;
    std::vector<engine::PlaceholderLook> bubbles;  // its own
    engine::PlaceholderLook bubbleSprite;
    BathItem* item = nullptr;
    std::vector<std::string> groupTemplates;  // prefab names of bubble groups
    engine::Collider2D* spawnArea = nullptr;
    int bubbleAreaLayer = 13;                 // the layer named LAYER_BUBBLE_AREA
    engine::LayerMask areaMask = 0;

    // The item's bubbles, or its own again with an empty list.
    void SetBubbles(const std::vector<engine::PlaceholderLook>& itemBubbles, const engine::PlaceholderLook& itemSprite);
    void UseOwnBubbles();
    void SetOn(bool on);
    bool IsOn() const { return on_; }
    bool IsSpawning() const { return isSpawning; }
    const engine::PlaceholderLook& CurrentLook() const { return current_; }

    void Awake() override;
    void FixedUpdate() override;
    // One spawning step over the bubble areas under the spawn area.
    void SpawnStep();

private:
    void Apply(const engine::PlaceholderLook& look);
    bool on_ = false;
    bool isSpawning = false;
    engine::PlaceholderLook current_;
};
