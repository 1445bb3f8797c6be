// HoldButton: shrinks to 0.7 while pressed and springs back to 1 when let go (absolute
// scales, 0.35 s with a bounce), calling WhilePointerDown every frame it is held; the
// dress-up and map level buttons derive from it. UIClickDisabled plays the refusal sound
// when its canvas group is tapped while not interactable.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

class HoldButton : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    static constexpr float PRESSED_SCALE = 0.7f;
    static constexpr float SCALE_SECONDS = 0.35f;

    engine::GameObject* customScalingObject = nullptr;  // the own object when unset

    bool IsPointerDown() const { return isPointerDown_; }
    void SetIsPointerDown(bool down) { isPointerDown_ = down; }
    const std::function<void()>& WhilePointerDown() const { return whilePointerDown_; }
    void SetWhilePointerDown(std::function<void()> action) { whilePointerDown_ = std::move(action); }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void Update() override;

private:
    void ScaleTo(float scale);

    bool isPointerDown_ = false;
    std::function<void()> whilePointerDown_;
};

class UIClickDisabled : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData& e) override;
};
