/*
 * Leaves bubble groups on the bubble areas that a sponge or foam item covers, and runs the item's
 * own particles alongside. SetOn switches both; while on, FixedUpdate calls SpawnStep, which works
 * out isSpawning afresh each time. SetBubbles and UseOwnBubbles only change the particle look.
 */
#include "game/activities/bath/BubbleSpawner.h"

#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/bath/effects/BathBubbles.h"
#include "game/activities/bath/BathItem.h"

void BubbleSpawner::Awake() {
    // The mask has one bit set, so the query sees a single layer: 13 gives 1 << 13 = 8192.
    areaMask = 1u << engine::layers::Clamped(bubbleAreaLayer);
    UseOwnBubbles();
}

void BubbleSpawner::Apply(const engine::PlaceholderLook& look) {
    current_ = look;
    if (particles != nullptr) particles->ParticleLook() = look;
}

void BubbleSpawner::SetBubbles(const std::vector<engine::PlaceholderLook>& itemBubbles, const engine::PlaceholderLook& itemSprite) {
    // An item without bubble looks of its own uses its sprite as the bubble.
    if (itemBubbles.empty()) {
        Apply(itemSprite);
        return;
    }
    Apply(itemBubbles.front());
}

void BubbleSpawner::UseOwnBubbles() { Apply(bubbles.empty() ? bubbleSprite : bubbles.front()); }

void BubbleSpawner::SetOn(bool on) {
    on_ = on;
    if (!on) isSpawning = false;
    if (particles == nullptr) return;
    if (on) {
        particles->Play();
    } else {
        particles->Stop();
    }
}

void BubbleSpawner::FixedUpdate() {
    if (on_) SpawnStep();
}

void BubbleSpawner::SpawnStep() {
    const BathItemData* data = item != nullptr ? item->Data().get() : nullptr;
    const bool leavesBubbles = data != nullptr && (data->bathItemType == BathItemType::Sponge || data->bathItemType == BathItemType::Foam);
    isSpawning = false;
    if (!leavesBubbles || spawnArea == nullptr || groupTemplates.empty()) return;
    const engine::Bounds box = spawnArea->GetBounds();
    std::array<engine::Collider2D*, MAX_AREAS> found{};
    // The search circle uses only the box's half width, and at most MAX_AREAS colliders fit in the
    // buffer.
    const int n = engine::Physics2D::OverlapCircleNonAlloc({box.center.x, box.center.y}, box.extents.x, std::span(found), areaMask);
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* collider = found[static_cast<std::size_t>(i)];
        if (collider == nullptr) continue;
        auto* area = collider->GetGameObject().GetComponent<Activity::Bathtub::BubbleArea>();
        if (area == nullptr) continue;
        isSpawning = true;
        const engine::Bounds bounds = collider->GetBounds();
        // Touching an area is enough for isSpawning, but bubbles need it wholly covered. With a
        // box from -0.45 to 0.45, an area from 0.05 to 0.35 passes and one from 0.2 to 0.5
        // doesn't.
        const bool inside = bounds.Min().x >= box.Min().x && bounds.Min().y >= box.Min().y && bounds.Max().x <= box.Max().x &&
                            bounds.Max().y <= box.Max().y;
        if (!inside) continue;
        const std::string& group = groupTemplates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(groupTemplates.size())))];
        if (area->isOccupied) {
            area->ResetBubbles(bubbleSprite, data->bubbleType);
        } else {
            area->SpawnBubbles(engine::Color::White(), group, data->bubbleType);
        }
    }
}
