/*
 * Carries one creature from egg through newborn, then has an adult spawned in its place and
 * destroys its own object. Start copies progress from the saved record and calls Init, which shows
 * the skeleton for the record's life type. From then on Update runs the clocks and OnTouch brings
 * the taps, and both move the creature on through ChangeState and ChangeStatus. A new life type
 * goes to AnimalDataManager before Init runs again, because Init takes it from the record.
 * SetAnimalData has to come before Start, or no record is found and set-up stops.
 */
#include "game/world/creatures/AnimalBabyBehaviour.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/text/Invariant.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/timers/Timer.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/rooms/MainRoom.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

namespace {

// Does nothing when there is no sound controller. The egg crack is the one call that passes an
// index, the number of earlier taps; the others leave it at -1.
void PlayCreatureSound(AnimalSounds sound, float x = 0.0f, int index = -1) {
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params;
        params.positionX = x;
        sounds->PlayAnimalSound(sound, params, index);
    }
}

// Toys given when the first creature of an empty room grows up.
constexpr int BED1_GIFT = 0;
constexpr int TRAMPOLINE_GIFT = 1;

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SpineAnimationsController, and a unique_ptr needs the complete type to destroy it.
AnimalBabyBehaviour::AnimalBabyBehaviour() = default;
AnimalBabyBehaviour::~AnimalBabyBehaviour() = default;

// The record is looked up anew on each call, so no pointer to it is kept between frames. The
// result is null until SetAnimalData has run, which is why callers test it.
AnimalData* AnimalBabyBehaviour::Record() const {
    return hasData_ ? AnimalDataManager::Instance().GetAnimalData(animalType_) : nullptr;
}

void AnimalBabyBehaviour::Save() {
    if (hasData_) AnimalDataManager::Instance().SaveAnimalData(animalType_);
}

SpineAnimationsController* AnimalBabyBehaviour::Shown() const {
    return lifeType_ == BabyLifeTypes::Egg ? eggAnimator.get() : newbornAnimator.get();
}

// --- set-up ------------------------------------------------------------------------------

void AnimalBabyBehaviour::SetAnimalData(const AnimalData& record) {
    // Only the key and the spawn id are copied; the progress is read later, in Start, from the
    // manager's own record.
    animalType_ = record.Type;
    spawnId_ = record.SpawnId;
    hasData_ = true;
}

// A value below 1 makes Update grow the creature to full size; 1 or more is left as it is.
void AnimalBabyBehaviour::SetScale(float initialScale) {
    scale_ = initialScale;
    GetTransform().SetLocalScale({scale_, scale_, scale_});
}

void AnimalBabyBehaviour::Awake() { GetGameObject().SetTag(TAG_FILTER); }

void AnimalBabyBehaviour::Start() {
    status_ = AnimalBabyStatus::Idle;
    // Both skeletons get their controllers whatever the life type, so hatching later needs only
    // another Init.
    if (auto* egg = eggSpine.Get()) {
        egg->Initialize(false);
        eggAnimator = std::make_unique<SpineAnimationsController>(*egg);
        eggSpineMesh = egg->GetGameObject().GetComponent<engine::SkeletonRenderer>();
    }
    if (auto* newborn = newbornSpine.Get()) {
        newborn->Initialize(false);
        newbornAnimator = std::make_unique<SpineAnimationsController>(*newborn);
        newbornSpineMesh = newborn->GetGameObject().GetComponent<engine::SkeletonRenderer>();
    }
    AnimalData* record = Record();
    if (record == nullptr) {
        engine::Log::Error("AnimalBabyBehaviour: no record for " + std::string(EnumName(animalType_)));
        return;
    }
    // These must be restored before Init: the egg's idle is chosen by the tap count, and a resumed
    // newborn passes the saved status and state on.
    tapToHatchCounter_ = record->HatchCounter;
    feedToGrowCounter_ = record->FeedToGrowCounter;
    state_ = record->BabyState;
    status_ = record->BabyStatus;
    Init(*record);
}

void AnimalBabyBehaviour::OnEnable() {
    if (auto* countdown = timer.Get()) {
        // The callback keeps a Ref and tests it at touch time together with the room, so a touch
        // after either has gone does nothing.
        engine::Ref<AnimalBabyBehaviour> self(this);
        countdown->OnTouched = [self] {
            if (self && RoomBase::instance()) RoomBase::instance()->OpenWatchAdToSpeedUpPopUp(*self);
        };
    }
}

void AnimalBabyBehaviour::OnDisable() {
    if (auto* countdown = timer.Get()) countdown->OnTouched = nullptr;
}

void AnimalBabyBehaviour::OnDestroy() {
    // Listeners are told first, while the creature is still listed among the babies.
    OnAnimalDestroy();
    if (auto* animals = AnimalsManager::Instance()) {
        auto& babies = animals->BabyAnimals;
        // Entries whose object is already gone are dropped along with this one, so the list does
        // not gather empty references.
        babies.erase(std::remove_if(babies.begin(), babies.end(),
                                    [this](const auto& baby) { return !baby || baby.Get() == &GetGameObject(); }),
                     babies.end());
    }
}

// Called for the first set-up, after hatching and when a newborn grows. Both skeletons are
// switched off first, so that at most the one chosen below is visible.
void AnimalBabyBehaviour::Init(AnimalData& record) {
    lifeType_ = record.LifeType;
    if (auto* egg = eggSpine.Get()) egg->GetGameObject().SetActive(false);
    if (auto* newborn = newbornSpine.Get()) newborn->GetGameObject().SetActive(false);
    const std::string kind(EnumName(animalType_));
    if (lifeType_ == BabyLifeTypes::Egg) {
        SpawnEggEffect();
        PlayCreatureSound(AnimalSounds::AnimalEggAppear, GetTransform().Position().x);
    }
    engine::SkeletonAnimation* shown = nullptr;
    switch (lifeType_) {
        case BabyLifeTypes::Egg:
            skinName_ = kind + " egg";
            shown = eggSpine.Get();
            if (shown) shown->GetGameObject().SetActive(true);
            eggJump = PlayEggIdleAnim();
            break;
        case BabyLifeTypes::Newborn:
            skinName_ = "newborn/baby " + kind + " newborn";
            // BabyLifeType still holds the value from the last ChangeType. If it is already
            // Newborn, the creature hatched on an earlier visit and resumes; if it is still Egg,
            // it has just hatched and shows affection first. ChangeType at the end of Init then
            // stores Newborn, so that call has to stay after this test.
            if (record.BabyLifeType == BabyLifeTypes::Newborn) {
                // Passing the current status on means no waking animation is played. The state
                // follows the status so that, for a creature ready to grow, the ready animation is
                // requested after the idle one.
                ChangeStatus(status_);
                ChangeState(state_);
            } else {
                ChangeState(AnimalBabyState::ShowAffection);
                if (auto* bubble = mindBubble.Get()) bubble->Show(MindBubbleState::Heart, 1.5f);
                PlayStarEffect();
                ChangeStatus(AnimalBabyStatus::Idle);
            }
            shown = newbornSpine.Get();
            if (shown) shown->GetGameObject().SetActive(true);
            break;
        case BabyLifeTypes::Adult:
        case BabyLifeTypes::Baby:
            // BecomeAdult asks for this object's destruction, so the skin and timer set-up below
            // is left out.
            BecomeAdult();
            return;
        default:
            return;
    }
    currentSpineObj = shown;
    if (shown != nullptr && shown->IsValid()) {
        if (!shown->GetSkeleton()->SetSkin(skinName_)) {
            engine::Log::Error("AnimalBabyBehaviour: no skin \"" + skinName_ + "\"; the plain shape stands in");
        }
        // Slots keep the attachments of the previous skin until they are reset. Applying the
        // animation state right after puts the current animation's pose back over the setup pose.
        shown->GetSkeleton()->SetSlotsToSetupPose();
        shown->GetAnimationState()->Apply(*shown->GetSkeleton());
    }
    ChangeType(lifeType_, false);
}

// --- the egg -------------------------------------------------------------------------------

float AnimalBabyBehaviour::GetHatchTime() const {
    // The result is in seconds. The debug flag wins over the manager, and the constant serves only
    // when there is no manager.
    if (TempDataManager::instance().SkipTimesDebug) return 0.0f;
    if (auto* animals = AnimalsManager::Instance()) return animals->GetHatchTime(animalType_, spawnId_);
    return DEFAULT_EGG_HATCH_SECONDS;
}

// The argument chooses the branch, but lifeType_ is what goes into the record, so a caller has to
// set lifeType_ first, as Init does.
void AnimalBabyBehaviour::ChangeType(BabyLifeTypes type, bool) {
    AnimalData* record = Record();
    if (record == nullptr) return;
    record->BabyLifeType = lifeType_;
    ::Timer* countdown = timer.Get();
    if (type == BabyLifeTypes::Newborn) {
        if (countdown) countdown->Hide();
        if (auto* ui = RoomUIManager::Instance(); ui && ui->FoodItems()) ui->FoodItems()->ActivateMilkBottleUI();
    } else if (type == BabyLifeTypes::Egg) {
        const float hatchTime = GetHatchTime();
        const engine::TimeSpan hatchSpan = engine::TimeSpan::FromSeconds(hatchTime);
        // A placed egg already has its dates in the record, so its wait is resumed and not started
        // again.
        if (record->IsEggPlaced) {
            engine::DateTime start;
            engine::DateTime end;
            int skipMinutes = 0;
            if (!AnimalDataManager::Instance().TryGetAnimalStartAndEndEggTimes(animalType_, start, end, skipMinutes)) {
                engine::Log::Error("Error while trying to get egg start end hatch times. Animal type: " +
                                   std::string(EnumName(animalType_)));
                // An egg whose dates cannot be read would never hatch: it is placed anew.
                record->IsEggPlaced = false;
            } else {
                if (countdown) {
                    countdown->Show();
                    countdown->SetSkipMinutes(skipMinutes);
                    // Without rewarded ads the wait is cut to the current hatch time. If the saved
                    // dates lie 600 seconds apart and the hatch time is 120, the end becomes start
                    // plus 120, and an egg started 200 seconds ago is already past it. The dates
                    // in the record stay unchanged.
                    if (!Wrenfield::AdServices::RewardedAdsEnabled() && end - start > hatchSpan) end = start + hatchSpan;
                    countdown->SetTime(end, start);
                }
                // Returning here keeps the stored dates; falling through would start the wait
                // again from now.
                Save();
                return;
            }
        }
        // The dates are in UTC, so a change of time zone does not move the end. With a hatch time
        // of 90 seconds, an egg placed at 12:00:00 ends at 12:01:30.
        const engine::DateTime start = engine::Clock::UtcNow();
        const engine::DateTime end = start + hatchSpan;
        if (countdown) {
            countdown->Show();
            countdown->SetTime(end, start);
        }
        // The dates are stored even when there is no countdown to show, so a later visit can pick
        // up the same wait.
        record->EggStartTime = engine::text::FormatRoundTrip(start);
        record->EggHatchTime = engine::text::FormatRoundTrip(end);
        record->IsEggPlaced = true;
    }
    Save();
}

// A call after hatching is ignored. The egg's state does not change here; Update sets CanGrow once
// the timer reports that it is done.
void AnimalBabyBehaviour::SkipEggTimer() {
    if (lifeType_ == BabyLifeTypes::Egg && timer) timer->Skip();
}

void AnimalBabyBehaviour::SpawnEggEffect() {
    if (engine::Prefabs::Has(eggEffectPrefab)) {
        engine::Prefabs::Instantiate(eggEffectPrefab, GetTransform().Position(), engine::Quaternion::Identity());
    }
}

std::shared_ptr<engine::TrackEntry> AnimalBabyBehaviour::PlayEggIdleAnim() {
    if (!eggAnimator) return nullptr;
    // With four taps to hatch, counts 1, 2 and 3 loop the idles at 0, 1 and 2, and a shorter list
    // repeats its last entry. No taps yet, or all of them made, gives the plain waiting animation.
    if (tapToHatchCounter_ > 0 && tapToHatchCounter_ < tapToHatchCount && !eggIdle.empty()) {
        return eggAnimator->PlayAnimation(eggIdle[std::min<std::size_t>(tapToHatchCounter_ - 1, eggIdle.size() - 1)], true);
    }
    return eggAnimator->PlayAnimation(eggWait, true);
}

void AnimalBabyBehaviour::PlayClickAnim() {
    if (!eggAnimator || eggClick.empty()) return;
    const auto clicks = static_cast<int>(eggClick.size());
    // This runs before the counter is raised, so the first tap plays the click at 0 and queues the
    // idle at 0. A reload with the count at 1 picks that same idle.
    clickAnim = eggAnimator->PlayAnimation(eggClick[std::clamp(tapToHatchCounter_, 0, clicks - 1)], false);
    // The last tap queues nothing: with the count at 3, 3 + 1 is not below 4. The click then runs
    // out by itself, and CheckForHatch waits for that.
    if (tapToHatchCounter_ + 1 < tapToHatchCount && !eggIdle.empty()) {
        const auto idles = static_cast<int>(eggIdle.size());
        eggAnimator->AddToPlaySequence(eggIdle[std::clamp(tapToHatchCounter_, 0, idles - 1)], true, 0.0f);
    }
}

void AnimalBabyBehaviour::CheckForHatch() {
    if (tapToHatchCounter_ < tapToHatchCount) return;
    // The last click is allowed to finish first. After a reload there is no click entry, so an egg
    // that already has all its taps hatches without another one.
    if (clickAnim && !clickAnim->IsComplete()) return;
    AnimalData* record = Record();
    if (record == nullptr) return;
    // Leaving Egg takes Update out of its egg branch, so hatching happens once.
    lifeType_ = BabyLifeTypes::Newborn;
    // The new life type has to be stored before Hatch, which tests the record for the reward and
    // hands it to Init. A record still saying Egg would bring the egg back.
    AnimalDataManager::Instance().SetAnimalLifeType(animalType_, BabyLifeTypes::Newborn);
    AnalyticsTracker::TrackHatchedCharacter(animalType_);
    Hatch(*record);
}

void AnimalBabyBehaviour::Hatch(AnimalData& record) {
    if (!Wrenfield::AdServices::RewardedAdsEnabled() && record.LifeType == BabyLifeTypes::Newborn) {
        if (RoomBase* room = RoomBase::instance()) room->AddHatchReward(GetTransform().Position());
    }
    PlayCreatureSound(AnimalSounds::EggHatch, GetTransform().Position().x);
    Init(record);
}

// --- the newborn ---------------------------------------------------------------------------

void AnimalBabyBehaviour::ChangeState(AnimalBabyState state) {
    state_ = state;
    AnimalDataManager::Instance().SetAnimalBabyState(animalType_, state);
    // CanGrow serves both stages: an egg may then be tapped open, a newborn tapped into an adult.
    // Only the newborn is announced here; for the egg, Update plays the sound and animation
    // itself.
    if (lifeType_ == BabyLifeTypes::Newborn && state == AnimalBabyState::CanGrow) {
        if (auto* bubble = mindBubble.Get()) bubble->Show(MindBubbleState::Growup, 0.0f);
        PlayCreatureSound(AnimalSounds::NewbornReady, GetTransform().Position().x);
        if (newbornAnimator) newbornAnimator->PlayAnimation(newbornReady, true);
    }
}

void AnimalBabyBehaviour::PlayNewbornIdle(bool waking) {
    if (!newbornAnimator || newbornIdle.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(newbornIdle.size()));
    // The sound depends on the position in the list: the idle at 1 gets the long sound, those at
    // 0, 2 and beyond the short one. Reordering the scene's list changes which idle is paired with
    // it.
    const AnimalSounds sound = index == 1 ? AnimalSounds::NewbornIdleLong : AnimalSounds::NewbornIdleShort;
    if (waking) {
        auto end = newbornAnimator->PlayAnimation(newbornSleepEnd, false);
        newbornAnimator->AddToPlaySequence(newbornIdle[index], true, 0.0f);
        if (end) {
            const float x = GetTransform().Position().x;
            // The idle sound waits until the waking animation has ended. The callback copies the
            // sound and position instead of holding the creature, so it stays valid if the
            // creature is destroyed meanwhile.
            end->OnComplete() += [sound, x](engine::TrackEntry&) { PlayCreatureSound(sound, x); };
        }
        return;
    }
    newbornAnimator->PlayAnimation(newbornIdle[index], true);
    PlayCreatureSound(sound, GetTransform().Position().x);
}

void AnimalBabyBehaviour::ChangeStatus(AnimalBabyStatus status) {
    // Must be worked out before status_ is overwritten. Going from Sleep to Hungry gives true; one
    // line later the old status would be lost and the creature would never play its waking
    // animation.
    const bool waking = status_ == AnimalBabyStatus::Sleep &&
                        (status == AnimalBabyStatus::Idle || status == AnimalBabyStatus::Hungry);
    status_ = status;
    AnimalData* record = Record();
    if (record != nullptr) record->BabyStatus = status;
    const float x = GetTransform().Position().x;
    switch (status) {
        case AnimalBabyStatus::Sleep:
            PlayCreatureSound(AnimalSounds::NewbornSleepStart, x);
            if (newbornAnimator) {
                newbornAnimator->PlayAnimation(newbornSleepStart, false);
                newbornAnimator->AddToPlaySequence(newbornSleep, true, 0.0f);
                const float sleep = engine::Random::Range(minSleepTime, maxSleepTime);
                newbornAnimator->AddToPlaySequence(newbornSleepEnd, false, sleep);
            }
            eatState_ = AnimalBabyEatState::Sleep;
            // This clock, not the queued sleep-end animation, decides when the nap is over. By
            // default it runs 4 to 6 seconds.
            eatStateTimer = engine::Random::Range(minSleepTime, maxSleepTime);
            break;
        case AnimalBabyStatus::Idle:
            if (lifeType_ == BabyLifeTypes::Egg) {
                PlayEggIdleAnim();
            } else {
                PlayNewbornIdle(waking);
            }
            break;
        case AnimalBabyStatus::Hungry:
            if (auto* bubble = mindBubble.Get()) bubble->Show(MindBubbleState::BabyEat, 0.0f);
            PlayNewbornIdle(waking);
            if (auto* ui = RoomUIManager::Instance(); ui && ui->FoodItems()) ui->FoodItems()->ActivateMilkBottleUI();
            break;
        case AnimalBabyStatus::Eat:
            if (auto* bubble = mindBubble.Get()) bubble->Show(MindBubbleState::Happy, 0.0f);
            // Entering Eat counts a feed by itself, so the status should be set once per bottle.
            ++feedToGrowCounter_;
            if (record != nullptr) record->FeedToGrowCounter = feedToGrowCounter_;
            PlayCreatureSound(AnimalSounds::NewbornEatStart, x);
            if (newbornAnimator) {
                newbornAnimator->PlayAnimation(newbornEatStart, false);
                newbornAnimator->AddToPlaySequence(newbornEat, true, 0.0f);
            }
            eatState_ = AnimalBabyEatState::Eating;
            eatStateTimer = 6.0f;
            break;
    }
    // One save at the end covers both the status and the feed count written above.
    Save();
}

// Once the state is CanGrow, Update no longer runs the meal clock and the next tap makes the
// creature an adult. Coming from a nap, the Idle status plays the waking animation first.
void AnimalBabyBehaviour::NewbornCanGrow() {
    ChangeState(AnimalBabyState::CanGrow);
    ChangeStatus(AnimalBabyStatus::Idle);
    eatState_ = AnimalBabyEatState::None;
}

// Moves the meal on each time its clock runs out: 6 seconds of eating, 1.5 seconds of finishing,
// then a nap. With two feeds needed, the first nap ends with 1 below 2 and the creature is hungry
// again; the second ends with 2 and it can grow.
void AnimalBabyBehaviour::OnEatStateEnd() {
    switch (eatState_) {
        case AnimalBabyEatState::Eating:
            PlayCreatureSound(AnimalSounds::NewbornEatEnd, GetTransform().Position().x);
            if (newbornAnimator) newbornAnimator->PlayAnimation(newbornEatEnd, false);
            eatState_ = AnimalBabyEatState::EatingEnd;
            eatStateTimer = 1.5f;
            break;
        case AnimalBabyEatState::EatingEnd:
            // In the tutorial a single feed is enough, whatever feedToGrowCount says, and the nap
            // is left out.
            if (TempDataManager::instance().TutorialMode) {
                NewbornCanGrow();
            } else {
                ChangeStatus(AnimalBabyStatus::Sleep);
            }
            break;
        case AnimalBabyEatState::Sleep:
            if (feedToGrowCounter_ < feedToGrowCount) {
                // Hungry does not change eatState_ itself. Left at Sleep, it would bring Update
                // back here and restart Hungry every frame.
                eatState_ = AnimalBabyEatState::None;
                ChangeStatus(AnimalBabyStatus::Hungry);
            } else {
                NewbornCanGrow();
            }
            break;
        // While the newborn waits for a bottle, eatState_ is None and the clock stays at or below
        // zero, so Update comes here every frame and nothing must happen.
        default:
            break;
    }
}

void AnimalBabyBehaviour::PlayStarEffect() {
    if (engine::ParticleSystem* stars = FXStarExplosion.Get()) stars->Play();
}

// --- growing up ----------------------------------------------------------------------------

void AnimalBabyBehaviour::BecomeAdult() {
    RoomBase* room = RoomBase::instance();
    AnimalsManager* animals = AnimalsManager::Instance();
    // Asked before SpawnAdult below, since the new adult may itself change the count.
    if (animals != nullptr && animals->SpawnedAnimalCount() == 0) {
        auto& gifts = GiftsDataManager::instance();
        gifts.AddLevelItemGift(RoomID::Main, 0);
        gifts.AddLevelItemGift(RoomID::Main, 0);
        // The gifts are stored and saved even without a room; only the boxes need one.
        gifts.SaveGifts();
        if (room) {
            room->CreateItemLevelGift(BED1_GIFT);
            room->CreateItemLevelGift(TRAMPOLINE_GIFT);
        }
    }
    Wrenfield::SavedData::SetInt("GamesUnlocked", 1);
    if (auto* ui = RoomUIManager::Instance()) ui->BabyWasHatched();
    lifeType_ = BabyLifeTypes::Adult;
    // Without a manager there is no adult. Of the later steps only the portal box needs one, and
    // it tests for it.
    AnimalBehaviour* adult = animals != nullptr ? animals->SpawnAdult(animalType_, GetTransform().Position()) : nullptr;
    PlayCreatureSound(AnimalSounds::AnimalBirthday, GetTransform().Position().x);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(MinigameSounds::MinigameBabyHappy);
    if (auto* ui = RoomUIManager::Instance(); ui && ui->FoodItems()) ui->FoodItems()->ActivateMilkBottleUI();
    if (room) room->SpawnStarParticles(GetTransform().Position());
    // The new adult may complete a creature count an item waited for (the wardrobe), or be
    // the kind a creature-specific item waited for (the ladybug's mirror): their gift boxes
    // come now, not at the next visit.
    if (ItemsDisplayBase* display = room ? room->itemsDisplay.Get() : nullptr) {
        display->TryGiveAnimalItems();
        display->TryGiveSpecificAnimalItems();
    }
    if (auto* main = dynamic_cast<MainRoom*>(RoomBase::instance())) main->TryDoSecondRoomUnlockSequence();
    if (auto* display = room ? dynamic_cast<ItemsDisplayMainRoom*>(room->itemsDisplay.Get()) : nullptr; display && adult) {
        display->TrySpawnPortalBox(*adult);
    }
    AnimalBalancer::Instance().AddNewAvailableAnimal(animalType_);
    // Destruction is requested last because the steps above still read the creature's kind and
    // position.
    engine::Object::Destroy(&GetGameObject());
}

void AnimalBabyBehaviour::SpawnDisappearEffect() {
    if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->disappearParticlesPrefab, GetTransform().Position());
}

void AnimalBabyBehaviour::Hide() {
    SpawnDisappearEffect();
    // The tween changes the transform but not scale_. Update writes the scale only while scale_ is
    // below 1, so the two do not compete once the creature has reached full size. The object stays
    // active, and its clocks run on while it is hidden.
    engine::Tweens::Scale(GetTransform(), 0.0f, 0.3f).SetEase(engine::Ease::InOutQuart);
}

void AnimalBabyBehaviour::Show() {
    SpawnDisappearEffect();
    engine::Tweens::Scale(GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::InOutQuart);
}

// --- taps and frames -----------------------------------------------------------------------

void AnimalBabyBehaviour::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    if (lifeType_ == BabyLifeTypes::Egg) {
        if (state_ == AnimalBabyState::CanGrow) {
            SpawnEggEffect();
            // Every tap shows the effect, but only one per 1.01 seconds counts. A second tap half
            // a second later is not counted, so four counted taps take at least about 3 seconds.
            if (tapToHatchCooldown <= 0.0f) {
                PlayCreatureSound(AnimalSounds::EggCrack, GetTransform().Position().x, tapToHatchCounter_);
                PlayClickAnim();
                tapToHatchCooldown = 1.01f;
                // Raised after the sound and the click animation, since both are chosen by the
                // number of earlier taps, 0 for the first.
                ++tapToHatchCounter_;
                AnimalDataManager::Instance().SetTapToHatchCounter(animalType_, tapToHatchCounter_);
            }
        } else if (timer && !timer->HasTimerEnded()) {
            if (RoomBase* room = RoomBase::instance()) room->OpenWatchAdToSpeedUpPopUp(*this);
        }
        return;
    }
    if (lifeType_ == BabyLifeTypes::Newborn && state_ == AnimalBabyState::CanGrow) {
        // Leaving Newborn at once means that a further tap matches neither branch and cannot grow
        // the creature twice.
        lifeType_ = BabyLifeTypes::Adult;
        AnimalDataManager::Instance().SetAnimalLifeType(animalType_, BabyLifeTypes::Adult);
        // The flag is kept in saved data, so this gift is made at most once and not for each
        // creature that grows.
        if (Wrenfield::SavedData::GetInt("FirstGiftCoins", 0) == 0) {
            if (RoomBase* room = RoomBase::instance(); room && room->giftsManager) {
                room->giftsManager->CreateGiftWithDailyReward();
            }
            Wrenfield::SavedData::SetInt("FirstGiftCoins", 1);
        }
        if (AnimalData* record = Record()) Init(*record);
        // Init has by now gone through BecomeAdult, which asked for this object's destruction, so
        // only the room is used here and none of the creature's members.
        if (RoomBase* room = RoomBase::instance()) room->TryActivateFoodUI();
    }
}

void AnimalBabyBehaviour::Update() {
    const float dt = engine::Time::DeltaTime();
    // Grows by 4 per second: from 0, full size takes a quarter of a second. The cap makes scale_
    // end at exactly 1, after which this block stops.
    if (scale_ < 1.0f) {
        scale_ = std::min(1.0f, scale_ + 4.0f * dt);
        GetTransform().SetLocalScale({scale_, scale_, scale_});
    }
    if (tapToHatchCooldown > 0.0f) tapToHatchCooldown -= dt;
    if (lifeType_ == BabyLifeTypes::Egg) {
        if (timer && timer->IsDone()) {
            timer->Hide();
            PlayCreatureSound(AnimalSounds::AnimalEggJump, GetTransform().Position().x);
            if (eggAnimator) {
                eggJump = eggAnimator->PlayAnimation(eggIdle.empty() ? eggWait : eggIdle.front(), true);
                if (eggJump) {
                    const float x = GetTransform().Position().x;
                    // A looping Spine track completes at the end of each pass, so the jump is
                    // heard again with every repeat; the call above covers the first.
                    eggJump->OnComplete() += [x](engine::TrackEntry&) { PlayCreatureSound(AnimalSounds::AnimalEggJump, x); };
                }
            }
            ChangeState(AnimalBabyState::CanGrow);
        }
        if (state_ == AnimalBabyState::CanGrow) CheckForHatch();
    } else if (lifeType_ == BabyLifeTypes::Newborn) {
        if (state_ == AnimalBabyState::ShowAffection) {
            affectionTimer_ += dt;
            // The elapsed time is not saved, so a room entered again during this phase shows the
            // full affection time, 3 seconds by default.
            if (affectionTimer_ > affectionTime) {
                ChangeState(AnimalBabyState::CanInteract);
                ChangeStatus(AnimalBabyStatus::Hungry);
            }
        } else if (state_ == AnimalBabyState::CanInteract && eatState_ != AnimalBabyEatState::Hungry) {
            eatStateTimer -= dt;
            if (eatStateTimer <= 0.0f) OnEatStateEnd();
        }
    }
    if (MindBubble* bubble = mindBubble.Get()) {
        const engine::SkeletonRenderer* mesh = lifeType_ == BabyLifeTypes::Egg ? eggSpineMesh.Get() : newbornSpineMesh.Get();
        float height = 1.0f;
        // Measured every frame because the animation moves the top of the mesh. A top at 3.2 with
        // the creature at 1.0 gives 2.2, and an offset of 0.5 puts the bubble at 1.7. Without a
        // renderer the height stays 1.
        if (mesh != nullptr) height = mesh->GetBounds().Max().y - GetTransform().Position().y;
        bubble->GetTransform().SetLocalPosition({0.0f, height - bubble->Offset(), -0.01f});
    }
}
