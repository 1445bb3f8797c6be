/*
 * Runs the feeding activity around the high chair. Sitting down turns the chair to the front, and
 * StartActivity then raises the panel and fills the tray. Each item dropped on the creature goes
 * through OnItemDragged, a timed wait and OnEatingAnimComplete, with dragging off in between, so
 * bites don't overlap. EndActivity cancels a bite in progress and puts the chair and panel back.
 * The creature's sounds share one audio source, so a new one cuts off the last.
 */
#include "game/toys/scenes/ToyFeedingChair.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// Seconds a bite takes when the creature's skeleton has no such animation.
constexpr float FALLBACK_EATING_TIME = 1.0f;

}  // namespace

int ToyFeedingChair::DrawExceptLast(int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    // The upper bound is exclusive: a count of 4 draws 0, 1 or 2.
    return engine::Random::Range(0, count - 1);
}

void ToyFeedingChair::Awake() {
    ActivityToyBase::Awake();
    // Panel and glow start in the state that EndActivity's MovePanel brings them back to: down at
    // hiddenYPos and fully transparent.
    if (bgObjectParent) bgObjectParent->GetTransform().SetLocalPosition({0.0f, hiddenYPos, PANEL_DEPTH});
    if (glowSprite) glowSprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    PlayChair(idleSide, nullptr);
}

bool ToyFeedingChair::EquipToy(AnimalBehaviour* creature, bool /*selfEquipped*/, bool instant) {
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::Eating);
    // The base gets false for selfEquipped whatever the caller passed.
    return ActivityToyBase::EquipToy(creature, false, instant);
}

void ToyFeedingChair::BeginEquip(AnimalBehaviour* creature, bool instant) {
    ActivityToyBase::BeginEquip(creature, instant);
    PlayChair(sideToFront, &idleFront);
}

void ToyFeedingChair::StartActivity() {
    ActivityToyBase::StartActivity();
    const SceneTransitionController* transition = SceneTransitionController::Instance();
    // During a scene fade only the base's start takes effect; the get-down point, panel and tray
    // stay as they are.
    if (transition && transition->FadeActive) return;

    // Depth in the room follows y, so z is worked out again after the drop: from y = 2 the
    // creature gets down at y = 1 with the z that belongs to 1.
    beginPos.y -= GET_DOWN_DROP;
    beginPos.z = RoomBase::GetZFromY(beginPos.y);

    if (!idleSounds.empty()) PlayBabySound(idleSounds.front());
    if (animal && !idleAnims.empty()) animal->PlayAnimation(idleAnims.front(), true);
    MovePanel(shownYPos, 0.0f, 1.0f);

    Activity::Feeding::FeedingItemManager* tray = feedingItemManager.Get();
    if (tray == nullptr) return;
    // The same list fills the tray and is searched for the first new food, so the index handed to
    // ShowItem matches the tray's order.
    const auto items = GetAvailableItems();
    tray->Initialize(items, [this](auto& item) { OnItemDragged(item); }, nullptr, tray->dragParentTransform.Get());
    tray->ShowItem(TryGetNewItemIndex(items));
    tray->Enable(true);
}

std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>> ToyFeedingChair::GetAvailableItems() const {
    std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>> items;
    const PlayerDataManager& player = PlayerDataManager::Instance();
    for (const auto& entry : data) {
        if (!entry) continue;
        // Only Special foods depend on the stock held; foods with other lock types are listed even
        // at zero. Skipping keeps the order of `data`.
        if (entry->LockType() == LockType::Special && player.GetFeedingItem(entry->name) < 1) continue;
        items.push_back(entry);
    }
    return items;
}

int ToyFeedingChair::TryGetNewItemIndex(const std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && Gardening::GardeningDataManager::GetIsFeedingItemNew(items[i]->name)) return static_cast<int>(i);
    }
    // Also the answer for an empty list, so the result is not proof that an item exists.
    return 0;
}

bool ToyFeedingChair::ItemOnBaby(const engine::Vector3& position) const {
    const AnimalBehaviour* creature = animal.Get();
    // Tests x and y only, so the depth at which the item is dragged doesn't matter. Without a
    // creature or its collider the answer is false and the item goes back.
    return creature != nullptr && creature->collideableCollider != nullptr &&
           creature->collideableCollider->OverlapPoint({position.x, position.y});
}

void ToyFeedingChair::OnItemDragged(Draggable::BaseWorldDraggable<Activity::Feeding::FeedingItemData>& item) {
    // Holds its own share of the food, because AnimateUse can take the item off the tray while the
    // name, animation and sound are still needed below.
    const std::shared_ptr<Activity::Feeding::FeedingItemData> food = item.Data();
    if (!food || !ItemOnBaby(item.GetTransform().Position())) {
        item.AnimateMoveBack();
        return;
    }
    item.AnimateUse();
    engine::Log::Info("ToyFeedingChair: the creature eats " + food->name);
    float eating = FALLBACK_EATING_TIME;
    if (AnimalBehaviour* creature = animal.Get()) {
        const SpineAni bite(AnimationReferenceAsset::Named(food->eatingAnim), 0);
        // The wait lasts as long as the animation. A missing entry or a zero duration keeps the
        // one-second fallback, so the bite still completes.
        if (auto entry = creature->PlayAnimation(bite, false); entry && entry->Duration() > 0.0f) eating = entry->Duration();
    }
    PlayBabySound(food->eatingSound.empty() ? nullptr : engine::AudioClip::Load(food->eatingSound));
    StartCoroutine(DelayAction(eating));
    // Stays off until OnEatingAnimComplete turns it on again.
    if (auto* tray = feedingItemManager.Get()) tray->EnableDragging(false);
}

engine::Routine ToyFeedingChair::DelayAction(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    OnEatingAnimComplete();
}

void ToyFeedingChair::OnEatingAnimComplete() {
    AnimalBehaviour* creature = animal.Get();
    const int reaction = DrawExceptLast(static_cast<int>(reactionAnims.size()));
    if (reaction >= 0) {
        // One index picks both animation and sound. The sound list may be shorter: with 4
        // animations and 2 sounds, index 2 plays its animation and leaves the current sound
        // running.
        if (static_cast<std::size_t>(reaction) < reactionSounds.size()) PlayBabySound(reactionSounds[reaction]);
        if (creature) creature->PlayAnimation(reactionAnims[reaction], false);
    }
    const int idle = DrawExceptLast(static_cast<int>(idleAnims.size()));
    if (idle >= 0 && creature && creature->animController) {
        std::shared_ptr<engine::AudioClip> sound =
            static_cast<std::size_t>(idle) < idleSounds.size() ? idleSounds[idle] : nullptr;
        // The callback sits in the creature's play sequence and can outlive the chair, hence a Ref
        // instead of a bare `this`.
        engine::Ref<ToyFeedingChair> self(this);
        creature->animController->AddToPlaySequence(idleAnims[idle], nullptr, [self, sound](engine::TrackEntry&) {
            if (ToyFeedingChair* chair = self.Get()) chair->PlayBabySound(sound);
        }, 0.0f, true);
    }
    if (auto* tray = feedingItemManager.Get(); tray != nullptr && tray->IsActive()) tray->EnableDragging(true);
}

void ToyFeedingChair::PlayBabySound(const std::shared_ptr<engine::AudioClip>& clip) {
    // Stopping comes before the null check, so a null clip serves as a request for silence.
    if (currentBabySound && currentBabySound->IsPlaying()) currentBabySound->Stop();
    if (!clip) return;
    if (currentBabySound == nullptr) currentBabySound = GetGameObject().AddComponent<engine::AudioSource>();
    currentBabySound->SetClip(clip);
    currentBabySound->SetVolume(1.0f);
    currentBabySound->Play();
}

void ToyFeedingChair::EndActivity() {
    ActivityToyBase::EndActivity();
    if (currentBabySound && currentBabySound->IsPlaying()) currentBabySound->Stop();
    // Drops a waiting DelayAction; otherwise its reaction and idle would start after the activity
    // is over.
    StopAllCoroutines();
    PlayChair(frontToSide, &idleSide);
    if (auto* tray = feedingItemManager.Get(); tray != nullptr && tray->IsActive()) tray->Enable(false);
    MovePanel(hiddenYPos, 1.0f, 0.0f);
}

// With no follow-up `first` loops; with one, `first` plays once and `then` is queued behind it as
// the loop. An empty `first` leaves the chair's animation untouched, even if `then` is set.
void ToyFeedingChair::PlayChair(const AnimationReference& first, const AnimationReference* then) {
    if (skeletonAnimation == nullptr || !first) return;
    engine::AnimationState* state = skeletonAnimation->GetAnimationState();
    if (state == nullptr) return;
    state->SetAnimation(0, first->animationName, then == nullptr);
    if (then && *then) state->AddAnimation(0, (*then)->animationName, true, 0.0f);
}

void ToyFeedingChair::MovePanel(float y, float alphaFrom, float alphaTo) {
    if (bgObjectParent) {
        engine::Tweens::LocalMoveY(bgObjectParent->GetTransform(), y, PANEL_TIME).SetEase(engine::Ease::InOutCubic);
    }
    if (engine::SpriteRenderer* glow = glowSprite) {
        // The tween may still be running when the sprite is destroyed, so each step looks the
        // renderer up again.
        engine::Ref<engine::SpriteRenderer> ref(glow);
        engine::Tweens::Value(alphaFrom, alphaTo, PANEL_TIME, [ref](const float& alpha) {
            if (engine::SpriteRenderer* sprite = ref.Get()) sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
        }).SetTarget(glow);
    }
}
