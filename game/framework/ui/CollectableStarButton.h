// CollectableStarButton: the star that appears when a star can be collected. It grows in,
// pulses and glows while it waits; a tap plays its effect, reports OnClick and shrinks it
// away, then the object goes inactive half a second later.
//
//   star->OnClick = [] { CollectStar(); };
//   star->GetGameObject().SetActive(true);
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class CollectableStarButton : public engine::Behaviour {
public:
    static constexpr float SCALE_ANIM_DURATION = 0.4f;
    static constexpr float FADE_ANIM_DURATION = 0.5f;
    static constexpr float FADE_ALPHA = 0.7f;

    engine::ui::Button* starButton = nullptr;
    engine::ui::Image* glow = nullptr;
    engine::ui::Image* sunEffect = nullptr;
    std::string clickFxPrefab;  // the effect's prefab name
    engine::Camera* mainCamera = nullptr;
    engine::ui::Image* fade = nullptr;
    std::function<void()> OnClick;

    void OnEnable() override;
    void OnDisable() override;
    // The star's tap.
    void Collect();
};
