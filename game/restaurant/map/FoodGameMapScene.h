// FoodGameMap, until the restaurant map is built: a stand-in scene with one play button
// per serving scene (from data/restaurant/scenes/FoodGameMap), a scrolling strip with each
// reward kind's egg gift box and clickable stickers, the shared sticker bar and a Home
// button. The stand-in FoodMapController opens a serving scene through the transition with
// no level selected, so the scene's own level plays; Home returns to the room the player
// came from. Every reward's restaurant counts as open: its gift box stands ready until its
// egg is unlocked, and then the kind's stickers lie on the strip until all are collected.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/Scenes.h"
#include "game/world/eggrewards/EggRewardsData.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class EggGiftBox;
class EggRewardsCollectablesController;

class FoodMapController : public engine::Behaviour {
public:
    // --- set with the scene ---
    EggRewardsData rewardsData;
    engine::Ref<EggRewardsCollectablesController> collectables;
    std::map<BabyTypes, engine::Ref<EggGiftBox>> giftBoxes;
    engine::Ref<engine::Transform> homeButton;
    engine::Ref<engine::ui::RectTransform> stripViewport;
    engine::Ref<engine::ui::RectTransform> stripContent;
    engine::Ref<engine::GameObject> unlockPopup;
    engine::Ref<engine::ui::Image> unlockPopupEgg;

    BabyTypes ScrolledTo() const { return scrolledTo_; }
    EggGiftBox* NextLockedBox() const;

    void Start() override;
    void OpenScene(Scenes scene);

    // The bar's and the hint's click: scrolls to the kind's first sticker still shown,
    // else to its gift box.
    void GoToLockedAnimalStickerHint(BabyTypes kind, bool animate);
    // The flying egg reached Home: Home pulses and the egg-appear sound plays.
    void PlayHomeButtonPopupAnim();
    // A tap on a ready gift box: the egg is unlocked and its unlock popup shown.
    void TryUnlockEggReward(BabyTypes kind, EggGiftBox& box);
    // The unlock popup's OK: the kind's stickers fly out of the box and the box opens.
    void CloseUnlockPopup();
    // The bar and the unlocked-egg hint after a change.
    void UpdateCollectablesController();

private:
    void ScrollTo(float contentX, bool animate);

    bool leaving_ = false;
    engine::Ref<EggGiftBox> unlockingBox_;
    engine::Ref<EggGiftBox> nextLockedBox_;
    BabyTypes scrolledTo_ = BabyTypes::None;
};

void BuildFoodGameMap(engine::Scene& scene);
