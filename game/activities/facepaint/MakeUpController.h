// MakeUpController: the face-paint scene ("MakeUp"). The room's mirror hands one creature
// kind over through TempDataManager::SelectedAnimalForActivity; the scene shows that
// creature without clothes, a panel of tools by make-up type, Home, a cancel button and
// the coins bar. Dragging an unlocked tool starts a face-paint event: the tool's paint
// skin goes on with empty masks, the type's areas of the first side activate, and once a
// second the controller checks them; when every area of a pass is covered the creature
// turns its other cheek for the next pass, and after the last pass the tool's make-up
// becomes the creature's make-up of that type. Locked tools are bought with coins or
// unlocked by a rewarded ad. Home saves the make-up ("AnimalMakeUp") and goes back to
// the main room by the shared way home.
//
// States: idle (tools shown) -> painting (home hidden, cancel ends the event) -> idle;
// idle -> removing (cancel: the make-up comes off after makeUpRemoveDelay) -> idle.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/activities/facepaint/MakeUpAnimationController.h"
#include "game/activities/facepaint/MakeUpCamera.h"
#include "game/activities/facepaint/MakeUpPanelController.h"
#include "game/activities/facepaint/MakeUpTool.h"
#include "game/appearance/clothes/AnimalClothesManager.h"
#include "game/appearance/makeup/AnimalMakeUpsManager.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/framework/data/RewardsData.h"

class CoinsBar;
class GlitterParticleController;
class WatchAdPopup;

class MakeUpController : public engine::Behaviour {
public:
    static constexpr float UPDATE_AREAS_INVOKE_TIME = 1.0f;
    static constexpr const char* FIRST_TIME_MAKE_UP_KEY = "FirstTimeMakeUp";
    static constexpr const char* MAKEUP_CATEGORY = "Make-Up";

    static MakeUpController* Instance();

    // --- scene references ----------------------------------------------------------------
    engine::SkeletonAnimation* animal = nullptr;
    AnimalMakeUpsManager* animalMakeUpsManager = nullptr;
    AnimalClothesManager* animalClothesManager = nullptr;
    std::shared_ptr<const RewardsData> rewards;
    MakeUpCamera* makeUpCamera = nullptr;
    MakeUpPanelController* makeupPanelController = nullptr;
    MakeUpAnimationController* animController = nullptr;
    MakeUpSoundController* soundsController = nullptr;
    engine::ui::Image* fade = nullptr;
    engine::ui::Button* homeButton = nullptr;
    engine::ui::Button* cancelButton = nullptr;
    GlitterParticleController* glitterParticleController = nullptr;
    CoinsBar* coinsBar = nullptr;
    WatchAdPopup* getCoinsPopup = nullptr;
    std::string headbandSkin;
    float makeUpRemoveDelay = 3.0f;

    // --- state ---------------------------------------------------------------------------
    MakeUpTool* activeTool = nullptr;
    int makeUpApplyIterations = 0;
    FaceDirection currentDir = FaceDirection::Front;
    std::vector<std::shared_ptr<MakeUpPaintArea>> activeAreas;
    bool isShowingAd = false;

    // --- operations --------------------------------------------------------------------
    void OnToolClickEvent(MakeUpTool& tool, bool isUnlocked);
    void StartFacePaintEvent(MakeUpTool& tool);
    void TryEndFacePaintEvent();
    void EndFacePaintEvent();
    void OnAreaComplete(const std::shared_ptr<MakeUpPaintArea>& area);
    void ActivatePaintAreas(MakeUpType type, bool isEnabled, const std::vector<FaceDirection>& faceDirection);
    void ActivatePaintArea(const std::shared_ptr<MakeUpPaintArea>& area, bool isEnabled);
    void ClearCompletedPaintAreas(MakeUpType type);
    bool IsMakeUpBeingApplied(MakeUpType type);
    void RemoveAllMakeup();
    void RemoveUnfinishedMakeUp();
    void RemoveCurrentMakeUp();
    void TryBuyMakeUpTool(MakeUpTool& tool);
    void TryShowAd(MakeUpTool& tool);
    void OnCoinsBarClick();
    void OnHomeClick();
    void SetSkin(BabyTypes kind, engine::SkeletonComponent& skeleton);
    void RefreshFakeSkin();
    void UpdateAssets(BabyTypes kind);
    void RefreshAnimalSkeleton();
    void UpdateSkeletonSkinSlots(engine::SkeletonComponent& skeleton);
    void ToggleCancelButton(bool isEnabled, const AnimalMakeUpsManager::ItemMap* animalMakeUpData);
    void ToggleHomeButton(bool isEnabled);
    // One pass of the once-a-second check (the timed sequence runs it).
    void CheckActiveAreas();
    bool AreaCheckRunning() const { return static_cast<bool>(updateAreasRoutine_); }
    bool RemovalRunning() const { return static_cast<bool>(removeRoutine_); }
    bool Leaving() const { return wayHome_ && wayHome_->Requested(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    const std::vector<std::shared_ptr<MakeUpPaintArea>>* AreasOf(MakeUpType type) const;
    void StartUpdateAreasRoutine();
    engine::Routine UpdateActivePaintingAreas();
    engine::Routine WaitAndRemoveMakeup(float delay, bool removeAllMakeUp);
    void StartRemoval(float delay, bool removeAllMakeUp);
    void ShowToolsAndPanel();
    void HideToolsAndPanel();
    void FadeTo(float alpha, float seconds, bool deactivateAfter);
    void UpdateGlitter();
    void AdaptCamera();
    void SetCancelAction(bool endsEvent);
    void ToggleButton(engine::ui::Button* button, bool isEnabled);
    bool EnteredWithoutCreature() const;

    BabyTypes kind_ = BabyTypes::None;
    engine::RoutineHandle updateAreasRoutine_;
    engine::RoutineHandle removeRoutine_;
    bool cancelEndsEvent_ = false;
    // The events this controller listens to, each with the component that holds it: when a
    // scene is torn down that component may go first, and its event with it.
    struct Wire {
        engine::Ref<engine::Component> holder;
        engine::Event<>* event = nullptr;
        engine::SubscriptionId id = 0;
    };
    std::vector<Wire> wiring_;
    engine::Ref<MakeUpPanelController> listenedPanel_;
    engine::SubscriptionId panelSubscription_ = 0;
    std::unique_ptr<MinigameWayHome> wayHome_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
