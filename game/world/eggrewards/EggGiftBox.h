// EggGiftBox: the box on the restaurant map that holds one reward kind's egg. While its
// restaurant is closed it waits at its locked place and refuses taps; Unlock sends it along
// a curve to its place, where it hops and becomes ready. A tap on a ready box reports
// OnGiftBoxClick once; PlayUnlockAnimation opens it and flies the egg to the home button.
//
//   box->OnGiftBoxClick = [map](BabyTypes kind, EggGiftBox& box) { map->TryUnlockEggReward(kind, box); };
//   box->Init(entry, restaurantOpen, homeButton);
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/data/EggRewardsData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine
class HoldButton;

class EggGiftBox : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    static constexpr float HIDE_ANIM_DURATION = 0.4f;
    static constexpr float MOVE_DELAY = 1.25f;

    // --- set with the scene ---
    engine::Ref<HoldButton> giftHoldButton;
    engine::Ref<engine::ui::Image> eggImage;
    engine::Ref<engine::ui::Image> giftBoxTop;
    engine::Ref<engine::ui::Image> giftBoxFront;
    engine::Ref<engine::ui::Image> giftBoxBack;
    engine::Ref<engine::ui::Image> lockImage;
    std::string fxTemplate = "StickerBurst";
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::Transform> lockedPosition;

    std::function<void(BabyTypes, EggGiftBox&)> OnGiftBoxClick;
    std::function<void()> OnHomeButtonReach;
    LockedEggRewardAnimal LockedEggAnimal;

    engine::Vector3 eggImageMovePos{10.3f, 130.0f, 0.0f};
    engine::Vector3 eggImageExitPos{10.3f, 200.0f, 0.0f};
    engine::Vector3 eggImageScalePos{0.8f, 1.0f, 0.0f};
    engine::Vector3 giftBoxTopMovePos{4.4f, 157.0f, 0.0f};
    engine::Vector3 giftBoxTopExitPos{-116.0f, 156.0f, 0.0f};
    engine::Vector3 giftBoxFrontScale{1.2f, 1.1f, 0.0f};

    int CurrentState() const { return currentState_; }
    engine::Transform& BoxTransform();
    const engine::PlaceholderLook& EggImage() const { return eggLook_; }

    void Init(const LockedEggRewardAnimal& lockedAnimal, bool isUnlocked, const engine::Vector3& homeBtnPosition);
    void Unlock();
    void PlayUnlockAnimation();
    void PlayIdleAnimation();
    void MoveToInitialPosition();

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void Awake() override;

private:
    void SpawnFx(const engine::Vector3& at, engine::Transform* parent);

    engine::PlaceholderLook eggLook_;
    engine::Vector3 homeBtnPosition_;
    engine::Vector3 initialPosition_;
    std::vector<engine::Vector3> moveToInitPosPath;  // from the locked place to the box's own, a cubic curve
    int currentState_ = 0;
    bool awoken_ = false;
};
