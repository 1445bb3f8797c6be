// PortalController: the main room's portal. While it is open a creature dropped into it
// goes to the portal jumper game; after such a trip it closes for a cool-down shown by its
// timer, which the player may skip with a rewarded ad (or coins while ads are off). It also
// drives the star hunt: in state SpawnStar its first start sends the stars out, later starts
// re-create the remaining ones, and once they are all found in state SpawnCoins it makes the
// dream egg's record.
//
//   portal->SetWorldObjectReferences(popups, stars, timeText);  // the main room, on load
//   portal->Init();                                              // then the room item's set-up
//   if (portal->CheckCollision(dropTarget->Name())) ...          // false during a cool-down
//
// Saved: "PortalCooldownTime", "PortalCooldownStartTime", "PortalClosedTimes" (through
// PlayerDataManager). A skipped cool-down is saved as the earliest date and the portal opens
// on the next frame.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Text.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/rooms/PortalData.h"
#include "game/framework/data/RewardsData.h"

class CollectableStarsController;
class PopupsManager;
class ScaleByZ;
class SimpleAdPopup;
class Timer;

class PortalController : public UnlockableItem {
public:
    static constexpr const char* PORTAL_TOY_KEY = "PortalToy";
    static constexpr float APPEAR_TIME = 0.3f;
    static constexpr float BUTTON_TIME = 0.5f;
    static constexpr float BUTTON_PULSE_TIME = 0.7f;
    static constexpr float BUTTON_PULSE_SCALE = 1.1f;
    static constexpr float CAMERA_MOVE_TIME = 1.5f;  // for a full room width

    static PortalController* Instance() { return instance_.Get(); }

    // --- set with the template ---
    std::shared_ptr<const PortalData> portalData;    // the game's asset when unset
    ScaleByZ* scaler = nullptr;
    Timer* timer = nullptr;
    std::shared_ptr<const RewardsData> rewardsData;  // the game's asset when unset
    engine::Collider2D* portalCollider = nullptr;
    engine::GameObject* portal = nullptr;            // the body; its name identifies drops
    engine::SkeletonAnimation* skeletonAnimation = nullptr;  // the ring, its swirl and sparkles
    engine::GameObject* adButton = nullptr;
    engine::GameObject* coinsButton = nullptr;
    engine::WorldText* txtSkipTimePriceLabel = nullptr;
    std::string idleClosedAnim = "idleClosed";
    std::string openAnim = "open";
    std::string idleOpenAnim = "idleOpen";
    std::string clickOpenAnim = "clickOpen";

    // --- run-time state ---
    bool isWaitingForPortal = false;
    engine::Ref<SimpleAdPopup> popup;
    engine::GameObject* skipTimeVisual = nullptr;
    engine::ui::Text* popupTime = nullptr;
    engine::Ref<PopupsManager> popupsManager;
    engine::Ref<CollectableStarsController> starsController;
    engine::Vector3 buttonStartSize{1.0f, 1.0f, 1.0f};
    // Track 0 of the skeleton: what plays now and what follows it (looping).
    std::string currentAnimation;
    std::string queuedAnimation;

    void SetWorldObjectReferences(PopupsManager* popups, CollectableStarsController* stars, engine::ui::Text* time);
    Timer* GetTimer() const { return timer; }
    CollectableStarsController* GetCollectableStarsController() const;
    // The games popup's portal jumper entry opens while the timer is hidden.
    bool HasCooldownTimer() const { return timer != nullptr; }
    bool CooldownTimerShowing() const;

    bool CheckCollision(const std::string& objectName) const;
    void Init() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool CameraMovementAllowed() const override { return false; }

    void OnSkipTimeClick();
    void OnAdWatched(bool success);
    void OnTimeSkip();
    int UpdateAndGetPortalCooldownTime();
    void OpenPortal(bool instant);
    void ClosePortal();
    void ShowTimer();
    void HideAdButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The timer told to answer touches, followed: at a scene's teardown it may go first.
    engine::Ref<Timer> listenedTimer_;
    const PortalData& Data();
    const RewardsData* Rewards();
    void CheckAndEnablePortal(bool firstTime);
    // The skeleton's animation state, initialised on first use; null without a skeleton.
    engine::AnimationState* Track();
    void PlayAnimation(const std::string& name, bool loop);
    void QueueAnimation(const std::string& name);

    static inline engine::Ref<PortalController> instance_;
    bool duplicate_ = false;
};
