// FoodWatchAdPopup: the rewind offer after a lost level: watch a rewarded ad, or, when
// rewarded ads are unavailable, pay the rewind price in coins (the offer button then
// shows the price and is 400 x 206 instead of 300 x 206).
//
//   offer->Init(BabyTypes::strawberry, animations, rewards->rewindCoins());
//   offer->Show();
//   offer->OnWatchAdClick() += [] { ... };
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/BabyTypes.h"
#include "game/restaurant/EventBindings.h"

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

class FoodWatchAdPopup : public engine::Behaviour {
public:
    static constexpr float AnimationsSpeed = 0.8f;
    static constexpr float REWIND_COINS_BUTTON_WIDTH = 400.0f;
    static constexpr float REWIND_AD_BUTTON_WIDTH = 300.0f;
    static constexpr float REWIND_BUTTON_HEIGHT = 206.0f;

    engine::ui::Image* fade = nullptr;
    engine::ui::Text* txtRewindPrice = nullptr;
    engine::GameObject* watchAdImage = nullptr;
    engine::GameObject* useCoinsImage = nullptr;
    engine::GameObject* adIcon = nullptr;
    engine::GameObject* priceIcon = nullptr;
    engine::SkeletonGraphic* skeleton = nullptr;  // a UI skeleton standing on the panel
    engine::SkeletonGraphic* secondSkeleton = nullptr;
    engine::GameObject* skeletonCamera = nullptr;  // what shows the creatures with the popup
    engine::ui::Button* watchAd = nullptr;
    engine::ui::Button* closeBtn = nullptr;
    engine::ui::RectTransform* thisRect = nullptr;
    AnimalAnimationsList* animations = nullptr;
    AnimalAnimationsList* secondAnimations = nullptr;

    engine::Event<>& OnCloseClick();
    engine::Event<>& OnWatchAdClick();

    void Init(BabyTypes kind, const AnimalAnimationsList& animationSet, int rewindPrice);
    void Show();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;

private:
    SpineAnimationsController* first_ = nullptr;
    SpineAnimationsController* second_ = nullptr;
    EventBindings bindings_;
};
