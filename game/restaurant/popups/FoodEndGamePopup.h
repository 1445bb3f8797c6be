// FoodEndGamePopup: the result of a serving level: won or lost, the tips earned, Home and
// Replay (a won level hides Replay).
//
//   popup->Init(animations);
//   popup->Show(true, totalCoins);          // coins text "<sprite=0> 27"
//   popup->OnHomeClick() += [] { ... };
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
namespace ui {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace ui
}  // namespace engine

class AnimalAnimationsList;
class SpineAnimationsController;

class FoodEndGamePopup : public engine::Behaviour {
public:
    static constexpr float AnimationsSpeed = 0.8f;

    engine::ui::Image* fade = nullptr;
    engine::ui::Text* txtCoins = nullptr;
    engine::GameObject* winLabel = nullptr;
    engine::GameObject* loseLabel = nullptr;
    std::vector<engine::ui::Image*> rays;
    engine::GameObject* tipsBucket = nullptr;
    engine::SkeletonGraphic* skeleton = nullptr;  // a UI skeleton standing on the panel
    engine::GameObject* skeletonCamera = nullptr;  // what shows the creatures with the popup
    engine::ui::Button* btnReplay = nullptr;
    engine::ui::Button* btnHome = nullptr;
    engine::ui::RectTransform* thisRect = nullptr;
    // The popup creature's own list; Init gives it the scene's animation data.
    AnimalAnimationsList* animations = nullptr;

    engine::Event<>& OnHomeClick();
    engine::Event<>& OnReplayClick();

    void Init(const AnimalAnimationsList& animationSet);
    void Show(bool won, int coins);

private:
    SpineAnimationsController* controller_ = nullptr;
};
