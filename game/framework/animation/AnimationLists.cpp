/*
 * Builds the controller and the two movement-track records that the concrete lists pass in from
 * their Init. Until Init has run, actions and TrackMovement are null.
 */
#include "game/framework/animation/AnimationLists.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

SpineAnimationsController* TwoAnimationList::Build(engine::SkeletonComponent* skeleton,
                                                   const AnimationReference& first, SpineAni& firstAni,
                                                   const AnimationReference& second, SpineAni& secondAni) {
    if (skeleton == nullptr) {
        engine::Log::Error(GetGameObject().Name() + ": the animation list has no skeleton");
        return nullptr;
    }
    constexpr int movement = static_cast<int>(AnimationTrack::Movement);
    // Building again destroys the previous controller, so pointers returned by an earlier Init
    // become invalid; TrackMovement is therefore fetched again below.
    actions = std::make_unique<SpineAnimationsController>(*skeleton);
    firstAni = SpineAni(first, movement);
    secondAni = SpineAni(second, movement);
    TrackMovement = &actions->GetTrackByIndex(movement);
    return actions.get();
}
