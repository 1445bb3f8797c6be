// CollectableStar: a star placed in a room for the player to tap once. While it waits its
// glow breathes and turns, and every ten seconds (the first time after a random part of
// that) it sparkles and wiggles. The first tap shows its trail, plays the egg-appear sound,
// sparkles, fades the glow away and reports OnTouched; later taps do nothing. A star never
// keeps the touch, so it takes no part in a drag.
//
//   star->OnTouched = [this, id] { OnStarClick(id); };
//   star->EnableAnimations();                 // once it stands at its spot
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Touchable.h"

class CollectableStar : public Touchable {
public:
    static constexpr float WIGGLE_PERIOD = 10.0f;
    static constexpr float WIGGLE_ANGLE = 45.0f;

    // --- set with the template ---
    std::string fxPrefab;                        // the sparkle, by prefab name
    engine::SpriteRenderer* glow = nullptr;
    engine::GameObject* trail = nullptr;
    bool isInteractable = true;
    std::function<void()> OnTouched;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    void EnableAnimations();

private:
    void SpawnFx(engine::Transform* parent);
    engine::Routine WiggleRoutine();
    engine::RoutineHandle wiggle_;
};
