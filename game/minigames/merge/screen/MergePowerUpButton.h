// MergePowerUpButton: the rewarded power-up's button on the merge screen. Activated, it
// bounces in with a burst of stars at its place in the world and the creature's call;
// deactivated, it shrinks away. A click raises OnButtonClick.
//
//   button->Activate(true, camera->ScreenToWorldPoint(buttonScreenPoint), &controller->GetTransform());
//   button->Activate(false, {}, nullptr);
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine
class HoldButton;

class MergePowerUpButton : public engine::Behaviour {
public:
    static constexpr float SHOW_SECONDS = 0.7f;
    static constexpr float HIDE_SECONDS = 0.5f;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<HoldButton> hold;
    nlohmann::json starParticlesTemplate;  // the burst's settings (MergeObjectParticles)
    engine::Event<> OnButtonClick;

    void OnEnable() override;
    void OnDisable() override;
    void Activate(bool isEnabled, engine::Vector3 buttonWorldPoint, engine::Transform* particlesParent);

private:
    engine::SubscriptionId listening_ = 0;
};
