// ToyFeedingChair: the main room's high chair, an activity toy. A creature that sits in it
// turns the room into the feeding activity: the view zooms onto the chair, a panel with a
// glow slides up behind it and the tray of feeding items opens. An item dropped on the
// creature is eaten with its own animation and sound, followed by a reaction and an idle;
// the exit button ends the activity and the creature gets down one unit in front of where
// it came from. Garden items (lock type Special) are offered only while the player holds
// some; the tray starts at the first item marked new.
//
//   chair->data = {carrot, apple};               // Activity::Feeding::FeedingItemData, in tray order
//   chair->EquipToy(creature, false, true);      // "Eating_isPlayed" = 1, the activity starts
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/ActivityToyBase.h"
#include "game/toys/scenes/feeding/FeedingItem.h"

namespace engine {
class AudioSource;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class ToyFeedingChair : public ActivityToyBase {
public:
    bool StartsActivity(ActivitiesList activity) const override { return activity == ActivitiesList::Eating; }
    static constexpr float PANEL_TIME = 0.5f;
    static constexpr float PANEL_DEPTH = 7.0f;
    static constexpr float GET_DOWN_DROP = 1.0f;

    engine::SkeletonAnimation* skeletonAnimation = nullptr;  // template: the chair's own skeleton
    AnimationReference idleSide, idleFront, sideToFront, frontToSide;
    float shownYPos = 1.5f;
    float hiddenYPos = -2.0f;
    engine::GameObject* bgObjectParent = nullptr;
    engine::SpriteRenderer* glowSprite = nullptr;
    engine::Ref<Activity::Feeding::FeedingItemManager> feedingItemManager;
    std::vector<SpineAni> idleAnims;
    std::vector<SpineAni> reactionAnims;
    std::vector<std::shared_ptr<engine::AudioClip>> idleSounds;      // by index with idleAnims
    std::vector<std::shared_ptr<engine::AudioClip>> reactionSounds;  // by index with reactionAnims
    std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>> data;
    engine::AudioSource* currentBabySound = nullptr;

    // An index in [0, count - 2] (the last entry is never drawn; 0 with one entry), or -1
    // for an empty list.
    static int DrawExceptLast(int count);

    void Awake() override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void StartActivity() override;
    void EndActivity() override;

    std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>> GetAvailableItems() const;
    static int TryGetNewItemIndex(const std::vector<std::shared_ptr<Activity::Feeding::FeedingItemData>>& items);
    // The tray's answer to a released item: eaten when it lies on the creature, else back.
    void OnItemDragged(Draggable::BaseWorldDraggable<Activity::Feeding::FeedingItemData>& item);
    bool ItemOnBaby(const engine::Vector3& position) const;
    void OnEatingAnimComplete();
    void PlayBabySound(const std::shared_ptr<engine::AudioClip>& clip);

private:
    void PlayChair(const AnimationReference& first, const AnimationReference* then);
    void MovePanel(float y, float alphaFrom, float alphaTo);
    engine::Routine DelayAction(float seconds);
};
