// BirthdayCandy: a small physical sweet the piñata throws out; a tap makes it vanish in a puff.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

class BirthdayCandy : public Touchable {
public:
    static constexpr const char* PREFAB = "PartyCandy";

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Fling(const engine::Vector3& direction);
    void SetSprite(const engine::PlaceholderLook& look);
    void OnClick();
    void OnTouch(const std::shared_ptr<WrenTouch>&) override { OnClick(); }

    static void RegisterPrefab();
};
