/*
 * Runs a creature's party from the first check to the clean-up. StartCelebration picks the place,
 * centres the formation on it and brings the birthday creature there; PartyRoutine then gathers
 * guests on foot, fills the remaining places by train and closes the area to others. The cake
 * starts when the train arrives, or at once if there is none to wait for. Walkers and riders are
 * kept in two lists that AllParticipants joins, and EndCelebrationEvent uses the result to send
 * everybody back. isInProgress_ spans the whole run and bars a second party.
 */
#include "game/world/birthday/BirthdayController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/animation/AnimationWrapper.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/birthday/BalloonRiders.h"
#include "game/world/birthday/BirthdayCake.h"
#include "game/world/birthday/BirthdayTrain.h"
#include "game/world/birthday/PartyBalloons.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/CelebrationHatsManager.h"
#include "game/world/creatures/particles/CelebrationParticlesController.h"
#include "game/world/items/decorations/ISpawnable.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/core/WrenLogger.h"

using engine::Vector3;

namespace {

// A true length, comparable with teleportThreshold; GetDistance below gives the square and is not.
float Distance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

ActivityManager* Activities() { return ActivityManager::Instance(); }

// The creature's idle animations, looping.
void LoopIdle(AnimalBehaviour& creature) {
    if (!creature.animController) return;
    AnimationWrapper animations;
    animations.Init(*creature.animController);
    std::vector<SpineAni> idles;
    if (AnimalAnimationsList* list = creature.animList.Get()) idles = list->GetIdleAnimations(creature.AnimalType(), false);
    if (!idles.empty()) animations.PlayRandomLoopingAnimationsList(idles);
}

}  // namespace

AnimalBehaviour* BirthdayController::MainBaby() const { return mainBaby_.Get(); }
CelebrationParticlesController* BirthdayController::ParticleController() const { return particleController.Get(); }

// The joined list, riders before walkers, is built on demand and kept until cleared. Code that
// changes either source list has to clear allParticipants_ too, or callers go on seeing the old
// guests.
const std::vector<engine::Ref<AnimalBehaviour>>& BirthdayController::AllParticipants() {
    if (allParticipants_.empty()) {
        allParticipants_ = trainParticipants_;
        allParticipants_.insert(allParticipants_.end(), walkingParticipants_.begin(), walkingParticipants_.end());
    }
    return allParticipants_;
}

void BirthdayController::Initialize() {
    if (CelebrationHatsManager* hats = hatManager.Get()) hats->Initialize();
    if (CelebrationParticlesController* particles = particleController.Get()) particles->Initialize();
    // A second controller destroys its own object and leaves the first one as the instance.
    if (instance_ && instance_.Get() != this) {
        engine::GameObject::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
}

float BirthdayController::HalfViewWidth() const {
    engine::Camera* camera = engine::Camera::Main();
    // The orthographic size is half the view's height, so an aspect of 1.5 and a size of 5 give
    // 7.5.
    return camera ? camera->Aspect() * camera->OrthographicSize() : 0.0f;
}

// Squared, which is enough for sorting because the root would not change the order.
float BirthdayController::GetDistance(const AnimalBehaviour& a, const AnimalBehaviour& b) {
    const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Measured from the cake's spot, so the formation's reference point has to be set first.
bool BirthdayController::ToFar(const AnimalBehaviour& creature) const {
    return Distance(creature.GetTransform().Position(), formationData.CakePos()) > teleportThreshold;
}

// mainBaby_ has to be set before guests are gathered, or the birthday creature could be picked as
// its own guest.
bool BirthdayController::IsAnimalAbleToJoinParty(const AnimalBehaviour& creature) const {
    return (creature.CanEat() || creature.State() == AnimalState::Talking) && !creature.IsJumping() &&
           &creature != mainBaby_.Get() && creature.Enabled();
}

// A list no longer than keep is left alone. Otherwise one block of count minus keep entries is
// erased and the rest stay in their order.
void BirthdayController::CutSurplus(std::vector<engine::Ref<AnimalBehaviour>>& candidates, int keep) {
    const int count = static_cast<int>(candidates.size());
    const int surplus = count - keep;
    if (surplus <= 0) return;
    const int start = std::max(0, keep - 1);
    Wrenfield::Logging::WrenLogger::Log(std::to_string(count) + " " + std::to_string(keep) + " diff:" + std::to_string(surplus) +
                                        " removing from index:" + std::to_string(start) + " amount:" + std::to_string(surplus));
    candidates.erase(candidates.begin() + start, candidates.begin() + start + surplus);
}

// Puts a creature into party state. EndCelebrationEvent reverses this in two steps: RemoveHats for
// the hat, ReturnBaby for the state.
void BirthdayController::PrepareBaby(AnimalBehaviour& creature) {
    if (CelebrationHatsManager* hats = hatManager.Get(); hats && creature.animalClothingWrapper) {
        hats->PutHatOnAnimal(*creature.animalClothingWrapper);
    }
    if (CelebrationParticlesController* particles = particleController.Get()) particles->PlayHatParticles(creature);
    creature.SetState(AnimalState::Birthday);
}

// The time comes from the x distance alone, and any change in y or z is fitted into it: at speed
// 2, going from x 1 to x 7 takes 3 seconds. A speed of zero or less gives a duration of 0. The
// duration is returned so that StartCelebration can wait for the walk; the callback may be null.
float BirthdayController::MoveBaby(AnimalBehaviour& creature, const Vector3& destination, std::function<void()> onMoveComplete) {
    const float from = creature.GetTransform().Position().x;
    const float duration = movementSpeed > 0.0f ? std::abs(destination.x - from) / movementSpeed : 0.0f;
    if (AnimalAnimationsList* list = creature.animList.Get(); list && creature.animController) {
        const Direction side = destination.x < from ? Direction::Left : Direction::Right;
        creature.PlayAnimation(list->GetDirectionalWalkingAnimation(creature.AnimalType(), side), true);
    }
    engine::Tweens::Move(creature.GetTransform(), destination, duration).SetEase(engine::Ease::Linear).OnComplete(
        [done = std::move(onMoveComplete)] {
            if (done) done();
        });
    return duration;
}

// Asked before StartCelebration changes anything, so a refusal leaves the room as it was. The
// formation needs minParticipants spots because walkers and riders together are made up to that
// number.
bool BirthdayController::CanHoldParty() const {
    if (predefinedCenterPositions.empty()) {
        Wrenfield::Logging::WrenLogger::LogError("BirthdayController: no party place; the party is refused");
        return false;
    }
    if (formationData.ParticipantCount() < minParticipants) {
        Wrenfield::Logging::WrenLogger::LogError("BirthdayController: " + std::to_string(formationData.ParticipantCount()) +
                                                 " formation spots for " + std::to_string(minParticipants) +
                                                 " guests; the party is refused");
        return false;
    }
    return true;
}

bool BirthdayController::StartCelebration(AnimalBehaviour& mainBaby) {
    if (isInProgress_ || !CanHoldParty()) return false;
    allParticipants_.clear();
    trainParticipants_.clear();
    walkingParticipants_.clear();
    if (BalloonGroupManager* balloons = balloonManager.Get()) balloons->ResetBalloons();
    isInProgress_ = true;
    if (ActivityManager* activities = Activities()) {
        // The callback goes through a Ref because it may be called after the controller is gone.
        activities->HideUI(false, [self = engine::Ref<BirthdayController>(this)] {
            if (self) self->ForceEndCelebrationEvent();
        }, true);
    }
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals) animals->HideNewborns();
    mainBaby_ = &mainBaby;
    AnalyticsTracker::TrackBirthdayStart(std::string(EnumName(mainBaby.AnimalType())));
    PrepareBaby(mainBaby);

    // The nearest party place inside the room; the first one stands even outside it.
    RoomBase* room = RoomBase::instance();
    const Vector3 at = mainBaby.GetTransform().Position();
    Vector3 place = predefinedCenterPositions.empty() ? at : predefinedCenterPositions[0];
    float best = Distance(place, at);
    for (std::size_t i = 1; i < predefinedCenterPositions.size(); ++i) {
        const Vector3& candidate = predefinedCenterPositions[i];
        // The left width is a positive distance from zero: with widths of 10 and 14, places from x
        // -10 to x 14 are allowed.
        if (room && (candidate.x < -room->RoomWidthLeft() || candidate.x > room->RoomWidthRight())) continue;
        const float d = Distance(candidate, at);
        if (d < best) {
            best = d;
            place = candidate;
        }
    }
    // If even the chosen place is too far to walk to, the birthday creature is set down there
    // instead.
    const bool teleport = best > teleportThreshold;

    if (room && room->camMovement) {
        CameraMovement& camera = *room->camMovement;
        camera.ClearTouch();
        camera.SetAllowMovement(false);
    }
    InputManager::EndDraggingForAgents();
    InputManager::SetCanDragCamera(false);
    if (room) {
        room->ExtendRoomWidth(place.x - HalfViewWidth());
        if (room->camMovement) room->camMovement->MoveCameraTo(place.x, CAMERA_MOVE_DURATION, nullptr, true);
    }

    // The positions read from here on, and the test in ToFar, depend on this point.
    formationData.SetReferencePoint(place);
    // A creature that is set down has no walk to wait for, so the party waits for the camera to
    // arrive. Otherwise the walking time replaces this value.
    float walkingTime = CAMERA_MOVE_DURATION;
    if (teleport) {
        if (animals) animals->MoveAnimalToPos(mainBaby, formationData.MainBabyPos(), true, false, true);
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
        LoopIdle(mainBaby);
    } else {
        walkingTime = MoveBaby(mainBaby, formationData.MainBabyPos(), nullptr);
    }
    routine_ = StartCoroutine(PartyRoutine(teleport, walkingTime));
    return true;
}

// The order matters. The train fills the places the walkers leave, so walkers are settled first;
// the zone and the balloon riders need the complete guest list, so they come last. A teleported
// creature has been idling since StartCelebration, hence the check before LoopIdle.
engine::Routine BirthdayController::PartyRoutine(bool teleported, float walkingTime) {
    co_await engine::WaitForSeconds(walkingTime);
    engine::Log::Info("birthday move complete");
    if (BalloonGroupManager* balloons = balloonManager.Get()) balloons->SpawnBirthdayBalloons(formationData.MainBabyPos().x);
    if (!teleported && mainBaby_) LoopIdle(*mainBaby_);
    SpawnInteractiveItems(formationData.referencePoint);
    ManageWalkingParticipants();
    ManageTrainParticipants();
    CreateNoWalkZone();
    if (BalloonRiderManager* riders = riderManager.Get(); riders && mainBaby_) {
        riders->SpawnRiders(formationData, AllParticipants(), *mainBaby_);
    }
}

void BirthdayController::ManageParticipants() {
    ManageWalkingParticipants();
    ManageTrainParticipants();
}

// Gathers creatures near enough to walk, sorted by distance from the birthday creature, with ties
// left in room order. Guest number i walks to formation spot i, so the walkers fill the spots from
// 0 upwards.
void BirthdayController::ManageWalkingParticipants() {
    AnimalsManager* animals = AnimalsManager::Instance();
    AnimalBehaviour* main = mainBaby_.Get();
    if (animals == nullptr || main == nullptr) return;
    std::vector<engine::Ref<AnimalBehaviour>> candidates;
    for (const auto& ref : animals->Animals) {
        if (AnimalBehaviour* creature = ref.Get(); creature && CloseEnough(*creature) && IsAnimalAbleToJoinParty(*creature)) {
            candidates.push_back(ref);
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [main](const auto& a, const auto& b) {
        return GetDistance(*a, *main) < GetDistance(*b, *main);
    });
    CutSurplus(candidates, minParticipants);
    walkingParticipants_ = candidates;
    allParticipants_.clear();
    const int spots = formationData.ParticipantCount();
    for (int i = 0; i < static_cast<int>(walkingParticipants_.size()); ++i) {
        AnimalBehaviour& guest = *walkingParticipants_[static_cast<std::size_t>(i)];
        PrepareBaby(guest);
        if (i >= spots) continue;
        const Vector3 spot = formationData.GetParticipantPosition(i);
        // Runs after this method has returned, so the spot is copied and both objects are looked
        // up again through Refs.
        MoveBaby(guest, spot, [self = engine::Ref<BirthdayController>(this), ref = engine::Ref<AnimalBehaviour>(&guest), spot] {
            if (!self || !ref) return;
            if (BalloonGroupManager* balloons = self->balloonManager.Get()) balloons->SpawnBirthdayBalloons(spot.x);
            LoopIdle(*ref);
        });
    }
}

// Brings the number of guests up to minParticipants. If enough have walked, an empty train still
// comes, since its arrival is what starts the cake. Otherwise distant creatures ride in, joined by
// fake ones if they are too few. Without a train or riders the cake starts at once.
void BirthdayController::ManageTrainParticipants() {
    BirthdayTrainController* train = trainController.Get();
    auto arrived = [self = engine::Ref<BirthdayController>(this)] {
        if (self) self->SpawnCakeAndEatIt();
    };
    const int walking = static_cast<int>(walkingParticipants_.size());
    if (walking >= minParticipants) {
        trainParticipants_.clear();
        allParticipants_.clear();
        if (train) train->SpawnEmptyTrain(formationData, arrived);
        else SpawnCakeAndEatIt();
        return;
    }
    AnimalsManager* animals = AnimalsManager::Instance();
    std::vector<engine::Ref<AnimalBehaviour>> candidates;
    if (animals) {
        for (const auto& ref : animals->Animals) {
            if (AnimalBehaviour* creature = ref.Get(); creature && ToFar(*creature) && IsAnimalAbleToJoinParty(*creature)) {
                candidates.push_back(ref);
            }
        }
    }
    // With a minimum of 4, one walker and one distant creature, 2 are missing and two fakes are
    // spawned far below the room. With five distant creatures the result is -2, no fakes are made
    // and CutSurplus brings the riders down to 3.
    const int missing = minParticipants - walking - static_cast<int>(candidates.size());
    if (missing > 0 && animals) {
        animals->InitializeUnusedTypes();
        for (int i = 0; i < missing; ++i) {
            if (AnimalBehaviour* fake = animals->SpawnFakeAnimal({0.0f, -100.0f, -100.0f})) candidates.emplace_back(fake);
        }
    }
    CutSurplus(candidates, minParticipants - walking);
    trainParticipants_ = candidates;
    allParticipants_.clear();
    RoomBase* room = RoomBase::instance();
    std::vector<AnimalBehaviour*> riders;
    for (const auto& ref : trainParticipants_) {
        if (!ref) continue;
        PrepareBaby(*ref);
        // The puff marks where the rider stood before the train takes it.
        if (room) room->SpawnParticles(room->disappearParticlesPrefab, ref->GetTransform().Position());
        riders.push_back(ref.Get());
    }
    if (train && !riders.empty()) {
        // The walkers already hold spots 0 to walking - 1.
        train->SpawnTrain(riders, formationData, walking, arrived);
    } else {
        SpawnCakeAndEatIt();
    }
}

void BirthdayController::CreateNoWalkZone() {
    participantTypes_.clear();
    for (const auto& guest : AllParticipants()) {
        if (guest) participantTypes_.push_back(guest->AnimalType());
    }
    if (mainBaby_) participantTypes_.push_back(mainBaby_->AnimalType());
    // The zone reaches 3 units past the view on both sides: a centre of 2 and a half width of 7.5
    // give -8.5 to 12.5. A type shared by several guests is listed once for each of them.
    const float c = formationData.MainBabyPos().x;
    const float h = HalfViewWidth();
    if (ActivityManager* activities = Activities()) activities->CreateNoWalkBounds(c - (h + 3.0f), c + (h + 3.0f), participantTypes_);
}

// A toy that has no prefab, or no component able to slide in, is logged and skipped, so a bad
// entry does not cost the party its other toys.
void BirthdayController::SpawnInteractiveItems(const Vector3& place) {
    spawnedInteractiveItems_.clear();
    spawnedItemObjects_.clear();
    for (const InteractiveSpawnableItemData& entry : interactiveItemData) {
        if (!engine::Prefabs::Has(entry.loadPath)) {
            engine::Log::Error("BirthdayController: no party toy '" + entry.loadPath + "'");
            continue;
        }
        engine::GameObject* object = engine::Prefabs::Instantiate(entry.loadPath, interactiveItemParent.Get());
        if (object == nullptr) continue;
        object->GetTransform().SetPosition({});
        ISpawnable* spawnable = nullptr;
        // The first component that implements ISpawnable is the one used, both here and for
        // Despawn at the end.
        for (engine::Component* component : object->GetComponents<engine::Component>()) {
            if ((spawnable = dynamic_cast<ISpawnable*>(component)) != nullptr) break;
        }
        if (spawnable == nullptr) {
            engine::Log::Error("BirthdayController: the party toy '" + entry.loadPath + "' cannot slide in");
            engine::GameObject::Destroy(object);
            continue;
        }
        spawnable->Spawn(entry.spawnOffset, entry.toyPosition, place);
        spawnedInteractiveItems_.push_back(spawnable);
        spawnedItemObjects_.emplace_back(object);
    }
}

void BirthdayController::SpawnCakeAndEatIt() {
    if (BalloonGroupManager* balloons = balloonManager.Get()) {
        balloons->SpawnBirthdayBalloons(formationData.CakePos().x);
        const int spots = formationData.ParticipantCount();
        // Two random spots, possibly the same one twice. With no spots the loop is skipped, so
        // Range is not asked for an empty range.
        for (int i = 0; i < 2 && spots > 0; ++i) {
            balloons->SpawnBirthdayBalloons(formationData.GetParticipantPosition(engine::Random::Range(0, spots)).x);
        }
    }
    if (BirthdayCake* cake = cakeController.Get(); cake && mainBaby_) {
        // Nothing follows the eating here, hence the empty callback; the dancing goes on until the
        // cake's End.
        cake->SpawnCake(*this, formationData.CakePos(), *mainBaby_, AllParticipants(), [] {});
    }
}

// A fake creature is removed, and the early return keeps the code below from touching it
// afterwards. playEffect matters only for fakes; a real creature gets its hat puff either way and
// goes back to Waiting.
void BirthdayController::ReturnBaby(AnimalBehaviour& creature, bool playEffect) {
    if (creature.IsFake) {
        if (playEffect) {
            if (RoomBase* room = RoomBase::instance()) room->SpawnParticles(room->disappearParticlesPrefab, creature.GetTransform().Position());
        }
        if (AnimalsManager* animals = AnimalsManager::Instance()) animals->RemoveFakeBaby(creature);
        return;
    }
    creature.walkingType = WalkTypes::Walk;
    if (CelebrationParticlesController* particles = particleController.Get()) particles->PlayHatParticles(creature);
    creature.SetState(AnimalState::Waiting);
}

void BirthdayController::EndCelebrationEvent() {
    if (!isInProgress_) return;
    // Stopped first, so no later step of the party can begin during the clean-up.
    if (routine_) StopCoroutine(*routine_);
    routine_.reset();
    ActivityManager* activities = Activities();
    if (activities) activities->DeleteNoWalkZone();
    // Cake and train end before the creatures are sent back, so no dance is still running on a
    // creature that has returned to its normal state.
    if (BirthdayCake* cake = cakeController.Get()) cake->End();
    if (BirthdayTrainController* train = trainController.Get()) train->End();
    RoomBase* room = RoomBase::instance();
    if (room && room->camMovement) {
        room->camMovement->ClearTouch();
        room->camMovement->SetAllowMovement(true);
    }
    InputManager::EndDraggingForAgents();
    InputManager::SetCanDragCamera(true);

    if (AnimalsManager* animals = AnimalsManager::Instance()) animals->ShowNewborns();
    // A copy, so the loops below do not depend on the cached list. Hats have to come off before
    // ReturnBaby removes the fakes, because RemoveHats works on plain pointers to their clothing.
    const std::vector<engine::Ref<AnimalBehaviour>> guests = AllParticipants();
    if (CelebrationHatsManager* hats = hatManager.Get()) {
        std::vector<AnimalClothingWrapper*> wrappers;
        for (const auto& guest : guests) {
            if (guest && guest->animalClothingWrapper) wrappers.push_back(guest->animalClothingWrapper.Get());
        }
        hats->RemoveHats(wrappers, mainBaby_ ? mainBaby_->animalClothingWrapper.Get() : nullptr);
    }
    if (mainBaby_) ReturnBaby(*mainBaby_, false);
    for (const auto& guest : guests) {
        if (guest) ReturnBaby(*guest, true);
    }
    for (ISpawnable* toy : spawnedInteractiveItems_) toy->Despawn();
    spawnedInteractiveItems_.clear();
    spawnedItemObjects_.clear();
    if (BalloonRiderManager* riders = riderManager.Get()) riders->End();
    if (activities) activities->ShowUI(true);
    if (SoundController* sounds = SoundController::Instance()) sounds->FadeInSFX();
    // Cleared at the end, so StartCelebration is refused until the clean-up is through. The guest
    // lists stay filled until the next party clears them.
    isInProgress_ = false;
    engine::Log::Info("birthday ended");
}

// A controller destroyed in mid-party takes back just the hats and leaves out the rest of the
// clean-up. instance_ is cleared only by its holder, so a duplicate that Initialize destroys does
// not unset the real one.
void BirthdayController::OnDestroy() {
    if (isInProgress_) {
        if (CelebrationHatsManager* hats = hatManager.Get()) {
            std::vector<AnimalClothingWrapper*> wrappers;
            for (const auto& guest : AllParticipants()) {
                if (guest && guest->animalClothingWrapper) wrappers.push_back(guest->animalClothingWrapper.Get());
            }
            hats->RemoveHats(wrappers, mainBaby_ ? mainBaby_->animalClothingWrapper.Get() : nullptr);
        }
    }
    if (instance_.Get() == this) instance_ = nullptr;
}
