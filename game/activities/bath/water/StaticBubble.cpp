/*
 * Moves a shape along two sine waves each frame and scales its picture object when foam reaches
 * it. Items arrive through a physics trigger or a polled world point, and both paths end in
 * Touched, which filters them and gives ScaleHolder a target size. Bobbing writes this object's
 * own transform, growth that of spriteHolderGO.
 */
#include "game/activities/bath/water/StaticBubble.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/activities/bath/ToyBathtub.h"
#include "game/activities/bath/BathItem.h"

namespace Activity::Bathtub {

void StaticBubble::Start() {
    startPosition = GetTransform().LocalPosition();
    bobbingHeight = engine::Random::Range(bobbingRange.x, bobbingRange.y);
}

void StaticBubble::Update() {
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // The offset is added to the position stored by Start, never to the current one, so the
    // bobbing cannot drift.
    GetTransform().SetLocalPosition({startPosition.x, startPosition.y + bobbingHeight * std::sin(time * bobbingSpeed), startPosition.z});
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, rotationAmount * std::sin(time * rotationSpeed)});
}

void StaticBubble::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& go = other.GetGameObject();
    if (!go.CompareTag(BATH_ITEM_TAG)) return;
    BathItem* item = go.GetComponentInParent<BathItem>();
    if (item != nullptr) Touched(*item);
}

void StaticBubble::ItemAt(BathItem& item, const engine::Vector3& world) {
    const bool over = collider2D != nullptr && collider2D->IsActiveAndEnabled() && collider2D->OverlapPoint({world.x, world.y});
    // Only the step from outside to inside counts, so an item held still over the shape does not
    // restart the tween on every call.
    if (over && !itemOver) Touched(item);
    itemOver = over;
}

void StaticBubble::Touched(BathItem& item) {
    // The item is remembered before the filters below, so LastItem can return one that did not
    // change the size.
    bathItem = &item;
    const BathItemData* data = item.Data().get();
    if (data == nullptr || data->bathItemType != BathItemType::Foam) return;
    const BathItemManager* tray = toy != nullptr ? toy->bathItemManager.Get() : nullptr;
    if (tray == nullptr || tray->CurrentDraggedItem() != &item) return;
    ScaleHolder(foamType == data->foamType ? finalSize : engine::Vector3{0.0f, 0.0f, 0.0f}, lerpDuration);
}

void StaticBubble::ScaleHolder(const engine::Vector3& to, float seconds) {
    if (spriteHolderGO == nullptr) return;
    engine::Transform& holder = spriteHolderGO->GetTransform();
    // A tween still running would go on writing the same scale against the new one.
    engine::Tweens::Kill(holder);
    engine::Tweens::Scale(holder, to, seconds).SetEase(engine::Ease::InOutQuad);
}

void StaticBubble::Enable() {
    if (collider2D != nullptr) collider2D->SetEnabled(true);
    if (rigidbody2D != nullptr) rigidbody2D->WakeUp();
    bathItem.Reset();
}

void StaticBubble::Disable() {
    // Without this, an item held over the shape across Disable and Enable would not count as
    // coming over it again.
    itemOver = false;
    if (collider2D != nullptr) collider2D->SetEnabled(false);
    if (rigidbody2D != nullptr) rigidbody2D->Sleep();
    bathItem.Reset();
    if (spriteHolderGO != nullptr) {
        engine::Tweens::Kill(spriteHolderGO->GetTransform());
        spriteHolderGO->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void StaticBubble::Shrink(float seconds) {
    bathItem.Reset();
    ScaleHolder({0.0f, 0.0f, 0.0f}, seconds);
}

}  // namespace Activity::Bathtub
