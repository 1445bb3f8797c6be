/*
 * Runs the portal's cycle of standing open, cooling down and opening again. Init chooses the skip
 * button, lets CheckAndEnablePortal derive the open or closed state from the saved end time, and
 * then hands out what the player's portal state calls for. While isWaitingForPortal is set, taps
 * and collisions are refused and Update watches the timer. A tap on the timer shows a popup; its
 * success finishes the timer, and Update then opens the portal by the same path as a normal
 * expiry.
 */
#include "game/world/portal/PortalController.h"

#include "engine/core/Log.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/timers/Timer.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/ScaleByZ.h"
#include "game/world/stars/CollectableStarsController.h"
#include "sdk/ads/AdServices.h"

using engine::DateTime;

// Loaded on first use and then kept. The result is dereferenced, so PortalData must be available;
// Rewards below may return null, and its callers check for that.
const PortalData& PortalController::Data() {
    if (!portalData) portalData = PortalData::Instance();
    return *portalData;
}

const RewardsData* PortalController::Rewards() {
    if (!rewardsData) rewardsData = RewardsData::Instance();
    return rewardsData.get();
}

// --- creation and references --------------------------------------------------------------------

void PortalController::Awake() {
    UnlockableItem::Awake();
    if (PortalController* live = instance_.Get(); live != nullptr && live != this) {
        // Marks the object so that OnEnable does not hook the timer for a controller that is about
        // to be destroyed.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
}

void PortalController::OnDestroy() {
    // Only the registered controller clears the reference, so destroying a duplicate leaves the
    // live one in place.
    if (instance_.Get() == this) instance_ = nullptr;
}

void PortalController::OnEnable() {
    if (duplicate_ || timer == nullptr) return;
    // Remembered so that OnDisable unhooks the timer that was hooked here, even if the timer field
    // has changed since.
    listenedTimer_ = timer;
    engine::Ref<PortalController> self(this);
    timer->OnTouched = [self] {
        if (self) self->OnSkipTimeClick();
    };
}

void PortalController::OnDisable() {
    if (Timer* touched = listenedTimer_.Get()) touched->OnTouched = nullptr;
}

// Belongs before Init, which spawns or restores stars only if starsController is already set.
void PortalController::SetWorldObjectReferences(PopupsManager* popups, CollectableStarsController* stars,
                                                engine::ui::Text* time) {
    popupsManager = popups;
    starsController = stars;
    popupTime = time;
}

CollectableStarsController* PortalController::GetCollectableStarsController() const { return starsController.Get(); }

bool PortalController::CooldownTimerShowing() const { return timer != nullptr && timer->IsShowing; }

bool PortalController::CheckCollision(const std::string& objectName) const {
    if (isWaitingForPortal) return false;
    return portal != nullptr && objectName == portal->Name();
}

// --- set-up -----------------------------------------------------------------------------------

void PortalController::Init() {
    UnlockableItem::Init();
    const bool adsOn = Wrenfield::AdServices::RewardedAdsEnabled();
    if (!adsOn) {
        skipTimeVisual = coinsButton;
        if (adButton != nullptr) adButton->SetActive(false);
        if (txtSkipTimePriceLabel != nullptr && Rewards() != nullptr) {
            txtSkipTimePriceLabel->SetText(std::to_string(Rewards()->skipPortalCoins()));
        }
    } else {
        skipTimeVisual = adButton;
        if (coinsButton != nullptr) coinsButton->SetActive(false);
    }
    // The size is read before CheckAndEnablePortal, because showing and hiding the button tween
    // its scale and ShowTimer needs the original as its goal.
    if (skipTimeVisual != nullptr) buttonStartSize = skipTimeVisual->GetTransform().LocalScale();

    auto& player = PlayerDataManager::Instance();
    const PortalData& data = Data();
    // The saved times are checked and repaired before CheckAndEnablePortal decides by them.
    player.LoadAndTryFixPortalCooldownTimes(data.portalCooldownTime);
    CheckAndEnablePortal(!SavedDataHelper::GetBool(PORTAL_TOY_KEY, false));

    CollectableStarsController* stars = starsController.Get();
    const PortalStates state = player.PortalState();
    // The first branch runs once, as it sets the flag it tests. Later calls restore the stars
    // while some are left. The egg comes only in the SpawnCoins state, when no stars remain and it
    // does not exist yet.
    if (state == PortalStates::SpawnStar && !player.SpawnedPortalLockedEgg()) {
        player.SetSpawnedPortalLockedEgg(true);
        if (stars != nullptr) stars->SpawnStars();
        if (RoomBase* room = RoomBase::instance()) room->ExtendRoom(false);
        player.SetPortalMinigameLevel(data.initialPortalJumperStarDifficultyLevel);
    } else if ((state == PortalStates::SpawnStar || state == PortalStates::SpawnCoins) && player.HasStars()) {
        if (stars != nullptr) stars->Init();
    } else if (state == PortalStates::SpawnCoins && !AnimalDataManager::AnimalExists(data.spawnEgg)) {
        AnimalDataManager::Instance().AddNewAnimalData(
            data.spawnEgg, AnimalData(AnimalsManager::GetSpecialSpawnId(data.spawnEgg), data.spawnEgg, BabyLifeTypes::Egg));
        AnalyticsTracker::TrackEggSpawned(data.spawnEgg);
        RoomBase* room = RoomBase::instance();
        AnimalsManager* animals = room ? room->animalsManager.Get() : nullptr;
        if (CameraMovement* camera = CameraMovement::Instance(); camera && animals) {
            camera->MoveCameraTo(animals->GetSpecialSpawnPosition().x, CAMERA_MOVE_TIME);
        }
    }
    // Level 0 stands for not yet set, so a level given by the star branch above is kept unless it
    // is 0.
    if (player.PortalMinigameLevel() == 0) player.SetPortalMinigameLevel(data.initialPortalJumperDifficultyLevel);
}

void PortalController::CheckAndEnablePortal(bool firstTime) {
    if (portalCollider != nullptr) portalCollider->GetGameObject().SetActive(true);
    if (portal != nullptr) portal->SetActive(true);
    if (firstTime && portal != nullptr) {
        // The scaler is off while the tween drives the scale from zero to full, and comes back on
        // at the end.
        if (scaler != nullptr) scaler->SetEnabled(false);
        const engine::Vector3 full = portal->GetTransform().LocalScale();
        portal->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        ScaleByZ* depthScaler = scaler;
        engine::Ref<PortalController> self(this);
        engine::Tweens::Scale(portal->GetTransform(), full, APPEAR_TIME).OnComplete([self, depthScaler] {
            if (self && depthScaler != nullptr) depthScaler->SetEnabled(true);
        });
    }
    auto& player = PlayerDataManager::Instance();
    auto& temp = TempDataManager::instance();
    const DateTime now = DateTime::Now();
    // A one-time request to start a new cool-down; it is cleared at once so that the next call
    // goes by the saved times.
    if (temp.ClosePortal) {
        temp.ClosePortal = false;
        const DateTime end = now.AddSeconds(UpdateAndGetPortalCooldownTime());
        // Start and end are both saved, so that a later call can set the timer again with the same
        // span.
        player.SetPortalCooldownTime(end);
        player.SetPortalCooldownStartTime(now);
        if (timer != nullptr) timer->SetTime(end, now);
        if (RoomBase* room = RoomBase::instance()) {
            room->ExtendRoomWidth(GetTransform().Position().x);
            room->SetCameraX(GetTransform().Position().x, true);
        }
        // ClosePortal has to come last: OpenPortal hides the timer and queues the open idle, and
        // ClosePortal then replaces that animation and shows the timer again.
        OpenPortal(true);
        ClosePortal();
    } else if (player.PortalCooldownTime() > now) {
        if (timer != nullptr) timer->SetTime(player.PortalCooldownTime(), player.PortalCooldownStartTime());
        ClosePortal();
    } else {
        // The end is set to the same now that is compared below, and the comparison is strict, so
        // an open portal never counts as waiting.
        player.SetPortalCooldownTime(now);
        OpenPortal(false);
    }
    isWaitingForPortal = player.PortalCooldownTime() > now;
}

int PortalController::UpdateAndGetPortalCooldownTime() {
    auto& player = PlayerDataManager::Instance();
    const PortalData& data = Data();
    // The short cool-down is used while the count plus one stays below the limit. With a limit of
    // 3, counts 0 and 1 give the initial time and become 1 and 2; at 2 the regular time applies
    // and the count stays.
    if (player.PortalClosedTimes() + 1 >= data.timesInitialPortalCooldown) return data.portalCooldownTime;
    player.SetPortalClosedTimes(player.PortalClosedTimes() + 1);
    return data.initialPortalCooldownTime;
}

// --- every frame ------------------------------------------------------------------------------

void PortalController::Update() {
    if (!isWaitingForPortal || timer == nullptr || !timer->IsDone()) return;
    // Cleared first, so the opening runs once per cool-down although Update is called every frame.
    isWaitingForPortal = false;
    HideAdButton();
    PlayerDataManager::Instance().SetPortalCooldownTime(DateTime::Now());
    OpenPortal(false);
}

// --- open and closed --------------------------------------------------------------------------

engine::AnimationState* PortalController::Track() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation;
    if (skeleton == nullptr) return nullptr;
    // The skeleton is initialised on demand. The result can still be null, and callers then only
    // record the animation names.
    if (!skeleton->IsValid()) skeleton->Initialize(false);
    return skeleton->IsValid() ? skeleton->GetAnimationState() : nullptr;
}

void PortalController::PlayAnimation(const std::string& name, bool loop) {
    currentAnimation = name;
    // A looping animation counts as its own successor; after a single play nothing is queued until
    // QueueAnimation is called.
    queuedAnimation = loop ? name : std::string();
    if (engine::AnimationState* state = Track()) state->SetAnimation(0, name, loop);
}

void PortalController::QueueAnimation(const std::string& name) {
    queuedAnimation = name;
    engine::AnimationState* state = Track();
    // With nothing played before there is nothing to wait for, so the animation starts directly.
    // This happens when the first opening is instant.
    if (currentAnimation.empty()) {
        currentAnimation = name;
        if (state != nullptr) state->SetAnimation(0, name, true);
        return;
    }
    if (state != nullptr) state->AddAnimation(0, name, true, 0.0f);
}

void PortalController::OpenPortal(bool instant) {
    if (timer != nullptr) timer->Hide(false);
    HideAdButton();
    // An instant opening leaves out the opening animation and its sound and only queues the open
    // idle.
    if (!instant) {
        PlayAnimation(openAnim, false);
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayMainRoomToySound(MainRoomToysSounds::PortalOpen,
                                         {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
        }
    }
    QueueAnimation(idleOpenAnim);
}

void PortalController::ClosePortal() {
    PlayAnimation(idleClosedAnim, true);
    ShowTimer();
}

void PortalController::ShowTimer() {
    if (timer != nullptr) timer->Show();
    if (skipTimeVisual == nullptr) return;
    skipTimeVisual->SetActive(true);
    engine::Transform& button = skipTimeVisual->GetTransform();
    // A pulse from an earlier showing never ends by itself and would fight the new tween over the
    // scale.
    engine::Tweens::Kill(button);
    const engine::Vector3 size = buttonStartSize;
    engine::Ref<engine::GameObject> visual(skipTimeVisual);
    engine::Tweens::Scale(button, size, BUTTON_TIME).OnComplete([visual, size] {
        // The button may be destroyed before it has grown, so the reference is checked before the
        // endless pulse starts.
        if (!visual) return;
        engine::Tweens::Scale(visual->GetTransform(), size * BUTTON_PULSE_SCALE, BUTTON_PULSE_TIME)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void PortalController::HideAdButton() {
    if (skipTimeVisual == nullptr) return;
    // Stops the endless pulse, which would otherwise keep writing the scale.
    engine::Tweens::Kill(skipTimeVisual->GetTransform());
    engine::Tweens::Scale(skipTimeVisual->GetTransform(), 0.0f, BUTTON_TIME);
    skipTimeVisual->SetActive(false);
}

void PortalController::OnTouch(const std::shared_ptr<WrenTouch>&) {
    if (isWaitingForPortal) return;
    // The click animation plays once and the open idle is queued behind it, so the portal returns
    // to its loop.
    PlayAnimation(clickOpenAnim, false);
    QueueAnimation(idleOpenAnim);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMainRoomToySound(MainRoomToysSounds::PortalClick,
                                     {.volume = 1.0f, .isSpatial = true, .positionX = GetTransform().Position().x});
    }
}

// --- skipping the cool-down -------------------------------------------------------------------------

void PortalController::OnSkipTimeClick() {
    // While the last popup is still active and enabled, further taps on the timer are ignored.
    if (SimpleAdPopup* open = popup.Get(); open != nullptr && open->GetGameObject().ActiveInHierarchy() && open->Enabled()) {
        return;
    }
    PopupsManager* popups = popupsManager.Get();
    SimpleAdPopup* shown = nullptr;
    if (popups == nullptr || !popups->TryShowPopup(Popups::Portal, shown) || shown == nullptr) return;
    // Stored before the callback is handed over, because OnAdWatched closes the popup through this
    // reference.
    popup = shown;
    engine::Ref<PortalController> self(this);
    shown->Initialize(
        [self](bool success) {
            if (self) self->OnAdWatched(success);
        },
        Rewards() ? Rewards()->skipPortalCoins() : 0);
    // The remaining time is copied once, as the popup opens.
    if (popupTime != nullptr && timer != nullptr && timer->timerText != nullptr) popupTime->SetText(timer->timerText->GetText());
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

// The popup closes on success and failure alike; only success skips the cool-down.
void PortalController::OnAdWatched(bool success) {
    if (success) OnTimeSkip();
    if (SimpleAdPopup* open = popup.Get()) open->Close();
    popup = nullptr;
}

// Does not open the portal itself: Update does so once the timer reports that it is done. The
// saved end moves to the earliest date, so a check of the saved times before then also finds the
// cool-down over.
void PortalController::OnTimeSkip() {
    if (timer != nullptr) timer->Skip();
    PlayerDataManager::Instance().SetPortalCooldownTime(DateTime::MinValue());
}
