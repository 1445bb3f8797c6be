// AnimalAnimationsList: the ready-made lists a creature, its states, toys and activities
// draw animations from — emotions for taps, collisions, chats and scales, idles, sitting
// poses, directional moves and answers — built from the shared creature animation table,
// together with the skeleton's playback controller and its movement, emotion and eating
// tracks.
//
//   SpineAnimationsController* actions = list->Init(*skeleton);
//   actions->PlayRandomAnimation(list->ActionClickEmotions(), false);
//   actions->PlayAnimation(list->GetAnimByRandom(Direction::Left), true);
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/Direction.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/animation/AnimationLists.h"

namespace engine {
class SkeletonAnimation;
class SkeletonComponent;
}

class AnimalAnimationsList : public AnimationListBase {
public:
    // Scene data.
    std::shared_ptr<const AnimalAnimationsData> animationsData;
    // The dress-up poses of every clothing style, when the scene has dress-up data.
    std::vector<SpineAni> dressUpAnimationsData;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    SpineAnimationsController* Init() override;
    // Any skeleton, in the world or on a screen.
    SpineAnimationsController* Init(engine::SkeletonComponent& skeleton);

    SpineTrack* TrackMovement() const { return trackMovement_; }
    SpineTrack* TrackEmotion() const { return trackEmotion_; }
    SpineTrack* TrackEat() const { return trackEat_; }

    const SpineAni& GetAnimByRandom(Direction direction) const;
    const SpineAni& GetResponseAnimByRandom(Direction direction) const;
    std::vector<SpineAni> GetIdleAnimations(BabyTypes kind, bool withPacifier) const;
    const SpineAni& GetDirectionalWalkingAnimation(BabyTypes kind, Direction direction);
    const SpineAni& GetDirectionalWalkingArmsUpAnimation(BabyTypes kind, Direction direction);

#define ANIMATION_LISTS(X)                                                                                  \
    X(ActionClickEmotions) X(ActionClickEmotionsPacifier) X(ActionOnCollisionEmotions)                     \
    X(ActionOnCollisionEmotionsPacifier) X(ActionCommunicationEmotions) X(ActionCommunicationEmotionsPacifier) \
    X(ScalesReactionEmotions) X(ScalesReactionEmotionsPacifier) X(TrainRideAnimations) X(DressUpAnimations)    \
    X(RegularSitEmotionAnims) X(WaitingAnimations)
#define ANIMATION_LIST_GETTER(Name) \
    const std::vector<SpineAni>& Name() const { return Name##_; }
    ANIMATION_LISTS(ANIMATION_LIST_GETTER)
#undef ANIMATION_LIST_GETTER
    std::vector<SpineAni>& DefaultIdleAnimations() { return defaultIdleAnimations_; }
    const std::vector<AnimalDirectionalAnimationData>& DirectionalSitEmotionAnims() const { return directionalSitEmotionAnims_; }

private:
    void BuildLists();

#define ANIMATION_LIST_FIELD(Name) std::vector<SpineAni> Name##_;
    ANIMATION_LISTS(ANIMATION_LIST_FIELD)
#undef ANIMATION_LIST_FIELD
    std::vector<SpineAni> defaultIdleAnimations_;
    std::vector<AnimalDirectionalAnimationData> directionalSitEmotionAnims_;
    std::vector<SpineAni> directionLeftAnim, directionRightAnim, directionLeftResponse, directionRightResponse;
    std::map<BabyTypes, const AnimalDirectionalAnimationData*> specialWalkingAnimationsDatas;
    std::map<BabyTypes, const AnimalDirectionalAnimationData*> specialWalkingArmsUpAnimationsDatas;
    SpineTrack* trackMovement_ = nullptr;
    SpineTrack* trackEmotion_ = nullptr;
    SpineTrack* trackEat_ = nullptr;
};
