// DressUpController: the one controller of the DressUp scene. It owns the visit: the
// creature chosen in the wardrobe (TempDataManager::SelectedAnimalForActivity) with its
// worn clothes and face paint, the entry fade with the wave, the intro, putting items and
// outfits on and taking them off, coin purchases and ad unlocks, the first-visit bonus,
// and the way home: the bye and happy animations, then, with the screen covered, the
// outfit to analytics and into "AnimalClothes", and the interstitial before the main room.
//
//   controller->ChangeCloth(*cap);              // the panel, for an unlocked item
//   controller->TryBuyCloth(cap);               // coins: unlocks and puts it on
//   controller->OnHomeClick();                  // once per visit
//
// A visit without a creature (a deep link straight to the scene) has nothing to dress: it
// logs an error and goes home at once, writing nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TrackEntry;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class AnimalAnimationsList;
class AnimalClothesManager;
class AnimalMakeUpsManager;
class ClothesPanelController;
class ClothSkinsManager;
class CoinsBar;
class DefaultClothesDisplay;
class DressUpAnimationsController;
class DressUpParticlesController;
class GlitterParticleController;
class MakeUpSkinsManager;
class MinigameWayHome;
class SpineAnimationsController;
class WatchAdPopup;

class DressUpController : public engine::Behaviour {
public:
    static constexpr const char* FIRST_TIME_DRESS_UP_KEY = "FirstDressUp";
    static constexpr float FADE_IN_OUT_DURATION = 0.8f;

    std::string dressupSceneId = "RegularDressup";
    engine::SkeletonAnimation* animal = nullptr;
    AnimalAnimationsList* animalAnimations = nullptr;
    AnimalClothesManager* animalClothesManager = nullptr;
    AnimalMakeUpsManager* makeUpSkinsManager = nullptr;
    ClothSkinsManager* clothSkins = nullptr;
    MakeUpSkinsManager* makeUpSkins = nullptr;
    DressUpAnimationsController* dressUpAnimationsController = nullptr;
    DressUpParticlesController* particlesController = nullptr;
    int firstDressUpBonusCoins = 0;
    engine::ui::Image* fade = nullptr;
    std::vector<engine::GameObject*> uiObjects;
    engine::ui::Button* btnHome = nullptr;
    engine::ui::Button* btnRemoveAllClothes = nullptr;
    ClothesPanelController* clothesPanel = nullptr;
    CoinsBar* coinsBar = nullptr;
    WatchAdPopup* getCoinsPopup = nullptr;
    DefaultClothesDisplay* defaultClothesDisplay = nullptr;
    GlitterParticleController* glitterParticleController = nullptr;

    DressUpController();
    ~DressUpController() override;

    const std::string& DressupSceneId() const { return dressupSceneId; }
    AnimalClothesManager* GetAnimalClothesManager() const { return animalClothesManager; }
    BabyTypes CurrentBaby() const { return currentBaby_; }
    ClothStyleType LastClothStyle() const { return lastClothStyle_; }
    bool IsShowingAd() const { return isShowingAd_; }

    void ChangeCloth(const ClothData& item);
    void ApplySet(const ClothSetData& set);
    void RemoveCloth();
    void RemoveAllClothes(bool isRemoveBtnHidden);
    void ChangeClothType();
    void OnSetButtonClick();
    bool TryBuyCloth(const std::shared_ptr<const ClothData>& item);
    bool TryBuyClothSet(const ClothSetData& set, int price);
    void TryShowAd(const std::shared_ptr<const ClothData>& item);
    void AddDefaultClothes();
    void OnAnimalTap();
    void OnRemoveAllClothesClick();
    void OnCoinsBarClick();
    void OnHomeClick();
    std::shared_ptr<engine::TrackEntry> PlayDressUpBye(bool loop);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void GiveFirstVisitBonus();
    void Intro();
    void ApplyChanges();
    void ToggleAnimatedButton(bool show);
    void ToggleUI(bool show);
    void Dim(void (DressUpController::*load)());
    void LoadSelectedType();
    void LoadSets();
    void SaveAndExit();
    void LeaveWithoutCreature();
    engine::Routine JumpToExit(float byeDuration);
    engine::Skin* CurrentSkin() const;

    BabyTypes currentBaby_ = BabyTypes::None;
    SpineAnimationsController* animalController_ = nullptr;
    bool isShowingAd_ = false;
    ClothStyleType lastClothStyle_ = ClothStyleType::Neutral;
    engine::Transform* btnRemoveTransform_ = nullptr;
    engine::GameObject* btnRemoveObject_ = nullptr;
    engine::Tween fadeTween_;
    std::unique_ptr<MinigameWayHome> wayHome_;
    engine::SubscriptionId coinsClick_ = 0, homeClick_ = 0, removeAllClick_ = 0;
    // What the three subscriptions went to, followed: at a scene's teardown they may go first.
    engine::Ref<CoinsBar> coinsListened_;
    engine::Ref<engine::ui::Button> homeListened_, removeAllListened_;
};
