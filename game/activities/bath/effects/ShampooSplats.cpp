/*
 * Times and places the splats, then leaves each one to run its own life. The controller adds up
 * frame time and, once the interval has passed, instantiates the template inside the box and gives
 * the new splat the colour listed for the item's shampoo type. A chain of tweens then ends by
 * destroying the splat's object, so the controller keeps no list of live splats.
 */
#include "game/activities/bath/effects/ShampooSplats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Activity::Bathtub {

void BathSplat::Initialize(const engine::Color& color) {
    if (spriteRenderer != nullptr) {
        if (!splatSprites.empty()) {
            spriteRenderer->SetLook(splatSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(splatSprites.size())))]);
        }
        spriteRenderer->SetColor(color);
    }
    finalScale = engine::Random::Range(scaleRange.x, scaleRange.y);
    // Only the alpha differs from the start colour, so the fade keeps the hue.
    finalColor = color.WithAlpha(0.0f);
    engine::Transform& t = GetTransform();
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Ref<BathSplat> self(this);
    const engine::Color from = color;
    // The callbacks check a Ref, since the splat can be destroyed before they run. With the
    // default times it grows for 0.5 s, then fades and slides together for 1 s.
    engine::Tweens::Scale(t, {finalScale, finalScale, 1.0f}, scaleAnimTime).OnComplete([self, from] {
        BathSplat* splat = self.Get();
        if (splat == nullptr) return;
        engine::Tweens::Value(from, splat->finalColor, splat->fadeAndMoveTime, [self](const engine::Color& c) {
            if (self && self->spriteRenderer != nullptr) self->spriteRenderer->SetColor(c);
        }).SetTarget(splat);
        engine::Tweens::LocalMoveY(splat->GetTransform(), splat->GetTransform().LocalPosition().y - splat->moveDownAmount,
                                   splat->fadeAndMoveTime)
            .OnComplete([self] {
                if (self) engine::Object::Destroy(&self->GetGameObject());
            });
    });
}

void ShampooSplatsController::TrySpawningSplats(const BathItemData& item) {
    // Time counts only on frames that call this, so a pause in pouring keeps the progress made.
    // The reset drops any surplus: a frame of 2 s still makes a single splat.
    splatSpawnTimer += engine::Time::DeltaTime();
    if (splatSpawnTimer <= splatSpawnInterval) return;
    splatSpawnTimer = 0.0f;
    if (splatBounds == nullptr) return;
    const engine::Bounds bounds = splatBounds->GetBounds();
    const engine::Vector3 at{engine::Random::Range(bounds.Min().x, bounds.Max().x), engine::Random::Range(bounds.Min().y, bounds.Max().y),
                             splatBounds->GetTransform().Position().z};
    engine::GameObject* go = engine::Prefabs::Instantiate(splatTemplate, at, engine::Quaternion::Identity(), &splatBounds->GetTransform());
    BathSplat* splat = go != nullptr ? go->GetComponent<BathSplat>() : nullptr;
    if (splat == nullptr) {
        engine::Log::Error("ShampooSplatsController: splat template \"" + splatTemplate + "\" makes no splat");
        if (go != nullptr) engine::Object::Destroy(go);
        return;
    }
    // White stays when no entry matches; the first match wins.
    engine::Color color = engine::Color::White();
    for (const ShampooSplatColorData& entry : shampooSplatColorData) {
        if (entry.shampooType == item.bathShampooType) {
            color = entry.splatColor;
            break;
        }
    }
    splat->Initialize(color);
}

}  // namespace Activity::Bathtub
