/*
 * Runs a bath from the moment a creature is put in the tub until it leaves, passing what the child
 * does with tray items on to the water, the splats, the face paint, the sounds and the creature's
 * animation. The tray calls one handler while an item is dragged, which starts loops and effects,
 * and another when it is let go, which stops them. babyEmotionState ties the parts together: a
 * cheer starts only from Idle, and Wind holds back both cheers and random idles. What
 * StartActivity sets up, EndActivity takes down, so a change to one usually needs a change to the
 * other.
 */
#include "game/activities/bath/ToyBathtub.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/activities/bath/effects/BathBubbles.h"
#include "game/activities/bath/effects/BathFacePaintController.h"
#include "game/activities/bath/effects/ShampooSplats.h"
#include "game/activities/bath/tools/BathPinwheel.h"
#include "game/activities/bath/tools/BathShowerHead.h"
#include "game/activities/bath/water/BathtubColorController.h"
#include "game/activities/bath/water/StaticBubble.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/sound/StopAndRelease.h"
#include "game/framework/view/GlitterParticleController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"

namespace Activity::Bathtub {

namespace {

// A missing or disabled box counts as a miss, so a tub without that collider just gets no hits
// there. Depth is ignored: only x and y are tested.
bool Inside(const engine::BoxCollider2D* box, const engine::Vector3& world) {
    return box != nullptr && box->IsActiveAndEnabled() && box->OverlapPoint({world.x, world.y});
}

}  // namespace

void ToyBathtub::Init() {
    ActivityToyBase::Init();
    if (tubSkeleton != nullptr && tubIdleAnimation) {
        if (engine::AnimationState* tubState = tubSkeleton->GetAnimationState()) tubState->SetAnimation(0, tubIdleAnimation->animationName, true);
    }
}

bool ToyBathtub::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    // A bath begins when the child drops a creature into the tub (or an activity sends one):
    // one that walks in by itself is not taken.
    if (selfEquipped) return false;
    // Set before the base call, so the bath counts as played whatever the base class then answers.
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::Bath);
    return ActivityToyBase::EquipToy(creature, selfEquipped, instant);
}

// Switches between the bare skin worn in the water and the customised one put back afterwards. The
// skeleton and glitter refreshes come after the switch in both directions, so that they work from
// the new skin.
void ToyBathtub::SetCreatureSkin(AnimalBehaviour* creature, bool bare) {
    if (creature == nullptr) return;
    if (creature->skeletonAnimation != nullptr) {
        AnimalSkinsManager& skins = AnimalSkinsManager::instance();
        if (bare) {
            skins.SetNoCostumeSkin(creature->animalType, *creature->skeletonAnimation);
        } else {
            skins.SetCustomizationSkin(creature->animalType, *creature->skeletonAnimation);
        }
    }
    creature->ApplySkeletonChanges();
    if (auto* glitter = creature->GetGameObject().GetComponent<GlitterParticleController>()) glitter->UpdateParticleStatus();
}

void ToyBathtub::BeginEquip(AnimalBehaviour* creature, bool instant) {
    ActivityToyBase::BeginEquip(creature, instant);
    // The tub front ends up two orders above the water while a creature is in. BeginRemove sets -1
    // and 0, which keeps the front above the water.
    if (waterForeground != nullptr) waterForeground->SetSortingOrder(0);
    if (tubFront != nullptr) tubFront->SetSortingOrder(EQUIPPED_FRONT_ORDER);
    // Reads animal, not the parameter, so it has to stay after the base call; with no animal set,
    // no skin changes.
    SetCreatureSkin(animal.Get(), true);
}

// Ties the face and body holders to the creature's bones for one bath, or lets them go. Switching
// on enables the bone follower last, once its skeleton and bone are set; switching off disables it
// before its object.
void ToyBathtub::SetBubbleFollowers(bool on) {
    AnimalBehaviour* creature = animal.Get();
    for (auto [follower, bone] : {std::pair{faceBubblesFollower, &faceBone}, std::pair{bodyBubblesFollower, &bodyBone}}) {
        if (follower == nullptr) continue;
        if (on) {
            follower->SetActive(true);
            if (auto* follow = follower->GetComponent<engine::BoneFollower>()) {
                // Set again for every bath, since the creature may not be the one from last time.
                follow->SetSkeletonComponent(creature != nullptr ? creature->skeletonAnimation : nullptr);
                follow->SetBoneName(*bone);
                follow->SetFollowBoneRotation(true);
                follow->SetFollowZPosition(true);
                follow->SetEnabled(true);
            }
        } else {
            if (auto* follow = follower->GetComponent<engine::BoneFollower>()) follow->SetEnabled(false);
            follower->SetActive(false);
        }
    }
}

void ToyBathtub::StartActivity() {
    ActivityToyBase::StartActivity();
    const SceneTransitionController* transition = SceneTransitionController::Instance();
    // During a scene fade nothing below is set up: no followers, no loop, no tray.
    if (transition && transition->FadeActive) return;
    beginPos.y -= 1.0f;
    // Depth follows from the lowered y, so this must stay after the subtraction.
    beginPos.z = RoomBase::GetZFromY(beginPos.y);
    // One finger at a time for the whole bath; EndActivity switches multi-touch back on.
    engine::Input::SetMultiTouchEnabled(false);
    SetBubbleFollowers(true);
    if (bathPinwheel != nullptr) bathPinwheel->OnBathEntered();
    if (bathShowerHead != nullptr) bathShowerHead->OnBathEntered();
    // Has to come before TryPlayRandomIdle below, which does nothing while the state is Wind.
    babyEmotionState = BabyEmotionState::Idle;
    AnimalBehaviour* creature = animal.Get();
    if (creature != nullptr && creature->animController && specialAnimation.IsSet() &&
        (creature->animalType == BabyTypes::goth || creature->animalType == BabyTypes::alien)) {
        creature->animController->PlayAnimation(specialAnimation.refAni, 0, true);
    }
    TryPlayRandomIdle();
    StartLoop(splashAudio, MinigameSounds::BathWaterSplashLoop, GetTransform().Position().x);
    if (bathtubColorController != nullptr) bathtubColorController->OnActivityStarted();
    if (BathItemManager* tray = bathItemManager.Get()) {
        // Both handlers are in place before the tray is shown and enabled, so the first drag is
        // already routed.
        tray->SetOnItemDraggingListener([this](BathItem& item) { OnItemDragging(item); });
        tray->Initialize(data, [this](auto& item) { OnItemDragged(item); }, nullptr, tray->dragParentTransform.Get());
        // Each slot's item by its place, so that scripts and tests can find it.
        for (std::size_t i = 0; i < tray->CurrentItems().size(); ++i) {
            if (auto* item = tray->ItemAt(i)) item->GetGameObject().SetName("BathItem" + std::to_string(i));
        }
        tray->ShowItem(0);
        tray->Enable(true);
    }
    engine::Log::Info("ToyBathtub: the bath begins");
}

bool ToyBathtub::OverCreature(const engine::Vector3& world) const {
    const AnimalBehaviour* creature = animal.Get();
    return creature != nullptr && creature->collideableCollider != nullptr && creature->collideableCollider->OverlapPoint({world.x, world.y});
}

bool ToyBathtub::OverWater(const engine::Vector3& world) const { return Inside(waterCollider, world); }
bool ToyBathtub::InBombArea(const engine::Vector3& world) const { return Inside(bathBombCollider, world); }

void ToyBathtub::PlayBabySound(AnimalSounds sound) {
    // Only the latest sound's handle is kept, and that is the one EndActivity stops and releases.
    if (SoundController* sounds = SoundController::Instance()) currentBabySound = sounds->PlayAnimalSound(sound);
}

// Called again and again during a drag, so a loop that is still playing is left alone; without
// that check the calls would pile up copies of the sound. The x counts only when the loop starts:
// later calls do not move it.
void ToyBathtub::StartLoop(SoundHandle& loop, MinigameSounds sound, float x) {
    if (loop && loop.IsPlaying()) return;
    if (SoundController* sounds = SoundController::Instance()) {
        loop = sounds->PlayMinigameSound(sound, {.isSpatial = true, .positionX = x, .isLooping = true});
    }
}

// An empty handle is accepted, which lets EndActivity stop all four loops without asking which of
// them ran. The handle is reset even without a sound controller, so the next StartLoop begins
// afresh.
void ToyBathtub::StopLoop(SoundHandle& loop) {
    if (loop) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(loop);
    }
    loop.Reset();
}

// Called on each step of a working drag, but it leaves Idle at once, so repeated calls do nothing
// until the state is Idle again. In Wind it does nothing either, which keeps the wind animations
// running.
void ToyBathtub::CheerUp() {
    if (babyEmotionState != BabyEmotionState::Idle) return;
    if (AnimalBehaviour* creature = animal.Get(); creature != nullptr && !reactionAnims.empty()) {
        creature->PlayAnimation(reactionAnims.front(), true);
    }
    babyEmotionState = BabyEmotionState::Happy;
    PlayBabySound(AnimalSounds::AnimalHappy);
}

// Only a cheering creature is sent back to idling. One that is already idle keeps its current
// animation, and one in the wind waits for WindStop.
void ToyBathtub::CalmDown() {
    if (babyEmotionState == BabyEmotionState::Happy) TryPlayRandomIdle();
}

void ToyBathtub::OnItemDragging(BathItem& item) {
    const BathItemData* itemData = item.Data().get();
    if (itemData == nullptr) return;
    const engine::Vector3 at = item.GetTransform().Position();
    const bool onCreature = OverCreature(at);
    const bool onWater = OverWater(at);
    if (bathtubColorController != nullptr) {
        // The shapes hear of every item with data, whatever its kind, before the routing below.
        for (StaticBubble* shape : bathtubColorController->staticBubbles) {
            if (shape != nullptr) shape->ItemAt(item, at);
        }
    }
    switch (itemData->bathItemType) {
        case BathItemType::Foam:
            if (onCreature) CheerUp();
            if ((onWater || onCreature) && bathtubColorController != nullptr) bathtubColorController->EnableFoamParticles(item);
            // Foam sounds wherever it is dragged, while its particles need the water or the
            // creature under it.
            StartLoop(foamAudio, MinigameSounds::BathFoam, at.x);
            break;
        case BathItemType::Shampoo:
            if (!onCreature && !onWater) break;
            StartLoop(shampooAudio, MinigameSounds::BathShampooLoop, at.x);
            if (bathtubColorController != nullptr) bathtubColorController->AddWaterGradient(*itemData);
            if (shampooSplatsController != nullptr) shampooSplatsController->TrySpawningSplats(*itemData);
            CheerUp();
            // One small step per call: at 0.01 an empty face is full after about 100 calls. Being
            // over the water is enough, as for the rest of this case.
            if (bathFacePaintController != nullptr) bathFacePaintController->AddShampoo(itemData->bathShampooType, SHAMPOO_STEP);
            break;
        case BathItemType::Sponge:
            if (!onCreature) break;
            StartLoop(spongeAudio, MinigameSounds::BathSpongeLoop, at.x);
            CheerUp();
            if (bathtubColorController != nullptr) bathtubColorController->EnableSpongeParticles(item);
            // The type None means washing: it lowers the fill of whichever colour is on the face.
            if (bathFacePaintController != nullptr) bathFacePaintController->AddShampoo(ShampooType::None, SHAMPOO_STEP);
            break;
        // Nothing happens while these are dragged; a bath bomb acts only when it is let go.
        case BathItemType::Other:
        case BathItemType::BathBomb:
            break;
    }
}

// Each case must send the item somewhere, either back with AnimateMoveBack or, for an accepted
// bomb, on with AnimateUse. A new kind needs one of the two as well, along with a stop for any
// loop its drag started.
void ToyBathtub::OnItemDragged(Draggable::BaseWorldDraggable<BathItemData>& item) {
    const BathItemData* itemData = item.Data().get();
    if (itemData == nullptr) {
        item.AnimateMoveBack();
        return;
    }
    switch (itemData->bathItemType) {
        case BathItemType::Other:
            item.AnimateMoveBack();
            CalmDown();
            break;
        case BathItemType::BathBomb: {
            auto* bomb = dynamic_cast<BathItem*>(&item);
            // The order of the tests matters: SetWaterAndBackgroundColor comes last because it
            // acts as well as answers, so it must not run for a bomb dropped outside the area.
            const bool accepted = bomb != nullptr && InBombArea(item.GetTransform().Position()) && bathtubColorController != nullptr &&
                                  bathtubColorController->SetWaterAndBackgroundColor(*bomb);
            if (!accepted) {
                item.AnimateMoveBack();
                break;
            }
            PlayBabySound(AnimalSounds::AnimalHappy);
            if (AnimalBehaviour* creature = animal.Get(); creature != nullptr && creature->animController && !reactionAnims.empty()) {
                // The callback can come after the tub is gone, so it holds a Ref and tests it
                // instead of using this directly.
                engine::Ref<ToyBathtub> self(this);
                creature->animController->AddToPlaySequence(reactionAnims.front(), [self](engine::TrackEntry&) {
                    if (self) self->TryPlayRandomIdle();
                }, nullptr, 0.0f, false);
            }
            item.AnimateUse();
            engine::Log::Info("ToyBathtub: " + itemData->name + " dropped into the water");
            break;
        }
        case BathItemType::Foam:
            item.AnimateMoveBack();
            // Only stops the emitting; ClearFoamParticles is left to EndActivity.
            if (bathtubColorController != nullptr) bathtubColorController->StopEmittingActiveFoamParticles();
            CalmDown();
            StopLoop(foamAudio);
            break;
        case BathItemType::Shampoo:
            item.AnimateMoveBack();
            CalmDown();
            StopLoop(shampooAudio);
            break;
        case BathItemType::Sponge:
            item.AnimateMoveBack();
            if (bathtubColorController != nullptr) bathtubColorController->StopEmittingActiveSpongeParticles();
            CalmDown();
            StopLoop(spongeAudio);
            break;
    }
}

// Keeps the creature idling as a chain: it queues one random idle whose callback calls this method
// again. The chain ends when the toy is no longer equipped, the creature is gone or the wind
// blows, and WindStop starts it anew. The state turns Idle even when there is no idle to play, so
// that CheerUp can work again.
void ToyBathtub::TryPlayRandomIdle() {
    AnimalBehaviour* creature = animal.Get();
    if (state != ToyState::Equipped || creature == nullptr || babyEmotionState == BabyEmotionState::Wind) return;
    babyEmotionState = BabyEmotionState::Idle;
    if (idleAnims.empty() || !creature->animController) return;
    // Relies on Range leaving out its upper bound: with three idles it gives 0, 1 or 2.
    const SpineAni& idle = idleAnims[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(idleAnims.size())))];
    engine::Ref<ToyBathtub> self(this);
    creature->animController->AddToPlaySequence(idle, [self](engine::TrackEntry&) {
        if (self) self->TryPlayRandomIdle();
    }, nullptr, 0.0f, false);
}

// The two wind animations get tracks of their own, and the entry of the second is kept so that
// SetWindMix can blend it over the first. The state becomes Wind even if nothing could be played,
// and WindStop needs that to do its work.
void ToyBathtub::StartedDraggingPinwheel() {
    AnimalBehaviour* creature = animal.Get();
    if (creature != nullptr && creature->animController) {
        if (animation1.IsSet()) creature->animController->PlayAnimation(animation1.refAni, WIND_TRACK_1, true);
        if (animation2.IsSet()) windMixEntry = creature->animController->PlayAnimation(animation2.refAni, WIND_TRACK_2, true);
    }
    babyEmotionState = BabyEmotionState::Wind;
}

// Does nothing before the wind starts or after WindStop, when there is no entry. A weight of 0
// hides the second wind animation and 1 shows it in full.
void ToyBathtub::SetWindMix(float weight) {
    if (windMixEntry) windMixEntry->SetAlpha(weight);
}

void ToyBathtub::WindStop(bool leaving) {
    if (babyEmotionState != BabyEmotionState::Wind) return;
    babyEmotionState = BabyEmotionState::Idle;
    // Let go before the tracks are cleared, since clearing ends this entry and SetWindMix must not
    // reach it afterwards.
    windMixEntry.reset();
    if (AnimalBehaviour* creature = animal.Get(); creature != nullptr && creature->skeletonAnimation != nullptr) {
        // Clears every track, not just the two wind ones, so the creature has no animation left
        // until a new idle starts.
        if (engine::AnimationState* animState = creature->skeletonAnimation->GetAnimationState()) animState->ClearTracks();
    }
    if (!leaving) TryPlayRandomIdle();
}

void ToyBathtub::WashOff(float seconds) {
    PlayBabySound(AnimalSounds::AnimalHappy);
    if (bathtubColorController != nullptr) bathtubColorController->WashOff(seconds);
    // Items stay locked during the shower; ShowerDone unlocks them.
    if (BathItemManager* tray = bathItemManager.Get()) tray->EnableDragging(false);
    // A creature that is already cheering or in the wind keeps its animation, though the happy
    // sound above plays in any state.
    if (babyEmotionState == BabyEmotionState::Idle) {
        if (AnimalBehaviour* creature = animal.Get(); creature != nullptr && !reactionAnims.empty()) {
            creature->PlayAnimation(reactionAnims.front(), true);
        }
        babyEmotionState = BabyEmotionState::Happy;
    }
}

void ToyBathtub::ShowerDone() {
    // A tray that has been put away in the meantime is not opened for dragging again.
    if (BathItemManager* tray = bathItemManager.Get(); tray != nullptr && tray->IsActive()) tray->EnableDragging(true);
    if (AnimalBehaviour* creature = animal.Get(); creature != nullptr && !idleAnims.empty()) {
        creature->PlayAnimation(idleAnims.front(), true);
    }
    babyEmotionState = BabyEmotionState::Idle;
}

// Hides the bubbles but keeps their groups, so a later foam or sponge can bring the same ones
// back.
void ToyBathtub::PopBubbles() {
    for (BubbleArea* area : faceFollowerBubbleAreas) {
        if (area != nullptr) area->PopAll();
    }
}

void ToyBathtub::BeginRemove(AnimalBehaviour* creature) {
    ActivityToyBase::BeginRemove(creature);
    if (waterForeground != nullptr) waterForeground->SetSortingOrder(-1);
    // Passing true keeps a new idle from starting while the creature is leaving. Without wind the
    // call does nothing.
    WindStop(true);
    if (bathShowerHead != nullptr) bathShowerHead->OnBathExited();
    if (bathPinwheel != nullptr) bathPinwheel->OnBathExited();
    if (tubFront != nullptr) tubFront->SetSortingOrder(UNEQUIPPED_FRONT_ORDER);
}

void ToyBathtub::EndActivity() {
    // Taken before the base call, so that the skin and state changes below still have their
    // creature even if that call clears animal.
    AnimalBehaviour* creature = animal.Get();
    ActivityToyBase::EndActivity();
    StopAndRelease(currentBabySound);
    engine::Input::SetMultiTouchEnabled(true);
    SetCreatureSkin(creature, false);
    if (BathItemManager* tray = bathItemManager.Get(); tray != nullptr && tray->IsActive()) tray->Enable(false);
    StopAllCoroutines();
    if (bathtubColorController != nullptr) {
        bathtubColorController->ClearFoamParticles();
        bathtubColorController->OnActivityEnded();
    }
    if (creature != nullptr) creature->SetState(AnimalState::None);
    babyEmotionState = BabyEmotionState::Idle;
    for (BubbleArea* area : faceFollowerBubbleAreas) {
        // Unlike PopBubbles this also forgets the bubble kind, so the next reset with a real kind
        // gives every bubble its picture again.
        if (area != nullptr) area->ClearBubbles();
    }
    SetBubbleFollowers(false);
    StopLoop(splashAudio);
    // The bath can end in the middle of a drag, before a release has stopped the item's loop.
    StopLoop(foamAudio);
    StopLoop(shampooAudio);
    StopLoop(spongeAudio);
    if (bathtubColorController != nullptr) bathtubColorController->ResetColorAndScale();
    engine::Log::Info("ToyBathtub: the bath ends");
}

}  // namespace Activity::Bathtub
