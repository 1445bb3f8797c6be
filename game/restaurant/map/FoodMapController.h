// FoodMapController: the restaurant map. Restaurants stand left to right on a sideways
// scrolling map; the chef creature stands at the current recipe, walks on after a won
// level and wears the clothes of the latest bought restaurant. On entry the map advances
// the recipe a won level came back with, pays its bonus and runs the new-content chain,
// which shows at most one announcement per run (restaurant bought, free recipe unlocked,
// new egg); closing the announcement runs the chain again. A recipe opens its serving
// scene; Home returns to the room the player came from.
//
// Map positions are the UI's world positions (screen pixels); the chef's skeleton, a
// world object, follows its place on the map (ChefFollower).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/Scenes.h"
#include "game/restaurant/EventBindings.h"
#include "game/framework/data/EggRewardsData.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class Camera;
class GameObject;
class SkeletonAnimation;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine
namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class AnimalAnimationsList;
class ClothSkinsManager;
class CoinsBar;
class EggGiftBox;
class EggRewardsCollectablesController;
class InfoPopupController;
class RestaurantMapLevelsController;
class RewardsData;
class SpineAnimationsController;
class SpineAni;
class WatchAdPopup;
struct ClothData;
struct FoodLevelsAndPrice;
struct RestaurantClothesData;
struct RestaurantData;

// Keeps a world object (the chef's skeleton) over a UI object of the map.
class ChefFollower : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> place;
    engine::Ref<engine::Camera> camera;
    float depth = 10.0f;

    void LateUpdate() override;
};

class FoodMapController : public engine::Behaviour {
public:
    static constexpr float MoveThreshold = 0.1f;

    // --- set with the scene ---
    std::vector<engine::Ref<RestaurantMapLevelsController>> restaurants;
    engine::Ref<CoinsBar> coinBar;
    engine::Ref<InfoPopupController> infoPopup;
    engine::Ref<engine::ui::Image> fader;
    engine::Ref<engine::ui::Button> homeButton;
    engine::Ref<engine::Transform> chef;  // the chef's place on the map
    engine::Ref<engine::SkeletonAnimation> skeleton;
    BabyTypes chefType = BabyTypes::strawberry;
    engine::Ref<AnimalAnimationsList> animations;
    engine::Ref<engine::Transform> finish;
    engine::Ref<engine::ui::RectTransform> mapContentRect;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> screenRect;
    engine::Ref<ClothSkinsManager> clothController;
    engine::Ref<WatchAdPopup> coinsPopup;
    engine::PlaceholderLook restaurantUnlockTextImage, receiptUnlockTextImage, masterChefLabel, newEggLabel;
    float cameraMoveSpeed = 0.00075f;
    std::shared_ptr<engine::AudioClip> ambientClip;  // looped while the map is open
    std::shared_ptr<const RewardsData> rewardsData;
    EggRewardsData eggRewardsData;
    engine::Ref<EggRewardsCollectablesController> collectablesController;

    bool IsAllLevelsCompleted() const { return isAllLevelsCompleted_; }
    bool IsShowingAd() const { return isShowingAd_; }
    EggGiftBox* LockedBox() const;
    const std::vector<std::shared_ptr<const ClothData>>& CurrentClothes() const { return currentClothes_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void CheckForNewUnlockedContent();
    void UpdateCollectablesController();
    void CheckIfGiftBoxIsOnScreen();
    void TryUnlockEggReward(BabyTypes kind, EggGiftBox& box);
    void GoToLockedAnimalStickerHint(BabyTypes kind, bool animate);
    void PlayHomeButtonPopupAnim();
    void OnHomeClick();
    void OnPlay(Scenes scene);
    void OnWatchRecipeUnlockAd(const FoodLevelsAndPrice& recipe, std::function<void()> unlock);

    void DebugUnlockAll();
    void DebugCompleteRecipe();

private:
    struct MapData {
        float width = 0.0f;
        bool allComplete = true;
        std::optional<engine::Vector3> buyPosition;
    };

    void InitDataWithAnimations();
    // Sums the restaurants' widths into the content width, marks the first unbought one after
    // complete ones for sale and gives its buy button's position.
    MapData CalculateMapData();
    bool TryGetAnimalPosition(engine::Vector3& position) const;
    // Walks the chef to its place when it is farther than MoveThreshold; true (and the
    // place in walkTarget) when a walk starts.
    bool UpdateAnimalPosition(engine::Vector3* walkTarget = nullptr);
    void WalkAnimal(const engine::Vector3& target);
    engine::Routine Walk(engine::Vector2 target, bool happyFirst);
    engine::Vector2 ChefLocal(const engine::Vector3& world) const;
    void PlayHappy(bool looping);
    void Loop(const SpineAni& animation);
    void PlaceChef(const engine::Vector3& world);
    void TryUpdateMapScrollPositionX(const engine::Vector3& focus, float totalWidth, bool animate, bool inOutQuart, float speedFactor);
    void UpdateChefClothes(ChefClothes clothes, const std::vector<std::shared_ptr<const ClothData>>& list);
    void UnlockNewClothes(const std::vector<const RestaurantClothesData*>& sets);
    void UpdateAfterPurchase(bool success, const engine::PlaceholderLook& picture, const engine::PlaceholderLook& title, float scale);
    void OnBuyRestaurant(bool success, const RestaurantData& data);
    void ShowUnlockPopup(const engine::PlaceholderLook& label, const engine::PlaceholderLook& picture,
                         const std::optional<engine::Vector3>& flyOut, float scale);
    void Leave(Scenes scene, bool releaseChef);
    void LoadScene();
    void LoadHomeScene();
    const RestaurantClothesData* LastCompleteRestaurantClothes() const;
    engine::Vector3 HomePosition() const;

    bool isAllLevelsCompleted_ = false;
    bool isNewEggUnlocked = false;
    bool isShowingAd_ = false;
    bool leaving_ = false;
    engine::Ref<EggGiftBox> unlockGiftBox;
    engine::Ref<EggGiftBox> lockedBox_;
    engine::RoutineHandle walkRoutine;
    std::vector<std::shared_ptr<const ClothData>> currentClothes_;
    Scenes sceneToLoad = Scenes::FoodGameMap;
    SoundHandle source_;  // the playing ambient sound
    SpineAnimationsController* chefAnimations_ = nullptr;
    EventBindings bindings_;
};
