// StaticBubble: a foam shape floating on the bath water (a bow tie, a star, a heart). It bobs
// and rocks gently; dragging the foam of its own shape over it grows it to full size,
// another foam shrinks it away. The bath enables the shapes when it starts and disables
// (hides) them when it ends or the shower washes.
//
//   shape->foamType = FoamType::Star; shape->spriteHolderGO = picture; shape->toy = tub;
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/activities/bath/BathItemData.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine
class BathItem;

namespace Activity::Bathtub {

class ToyBathtub;

class StaticBubble : public engine::Behaviour {
public:
    static constexpr const char* BATH_ITEM_TAG = "BathItem";

    // --- set with the scene ---
    engine::GameObject* spriteHolderGO = nullptr;
    engine::Collider2D* collider2D = nullptr;
    engine::Rigidbody2D* rigidbody2D = nullptr;
    ToyBathtub* toy = nullptr;
    FoamType foamType = FoamType::None;
    float lerpDuration = 0.5f;
    engine::Vector3 finalSize{1.0f, 1.0f, 1.0f};
    engine::Vector2 bobbingRange{0.05f, 0.065f};
    float bobbingSpeed = 1.0f;
    float rotationAmount = 5.0f;
    float rotationSpeed = 1.0f;

    BathItem* LastItem() const { return bathItem.Get(); }
    float BobbingHeight() const { return bobbingHeight; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A foam item over the shape: grows it when the shapes match, else shrinks it.
    void Touched(BathItem& item);
    // A dragged item at a world point: touches the shape when it comes over it.
    void ItemAt(BathItem& item, const engine::Vector3& world);

    void Enable();
    void Disable();
    // The shower: the item is forgotten and the shape shrinks to nothing over the time.
    void Shrink(float seconds);

private:
    void ScaleHolder(const engine::Vector3& to, float seconds);

    engine::Vector3 startPosition;
    float bobbingHeight = 0.0f;
    engine::Ref<BathItem> bathItem;
    bool itemOver = false;
};

}  // namespace Activity::Bathtub
