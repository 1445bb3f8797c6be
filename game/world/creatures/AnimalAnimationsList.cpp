/*
 * Turns one shared animation table into ready lists and answers random or directional picks from
 * them. Init on a skeleton creates the playback controller, fills the lists, then stores pointers
 * to three tracks of that controller, so it has to run before lists or tracks are of use. The
 * random pickers only read the lists, while the two walking lookups also fill caches of pointers
 * by kind. Without a table the lists are left as they were and the walking lookups answer from a
 * blank static pair.
 */
#include "game/world/creatures/AnimalAnimationsList.h"

#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAnimationsController.h"

namespace {

// The result is a reference, so an empty list is answered with a static blank entry that outlives
// the call. The index relies on Range leaving out its upper bound: three entries need 0, 1 or 2.
const SpineAni& Pick(const std::vector<SpineAni>& list) {
    static const SpineAni none;
    return list.empty() ? none : list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace

SpineAnimationsController* AnimalAnimationsList::Init() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    return skeleton ? Init(*skeleton) : nullptr;
}

SpineAnimationsController* AnimalAnimationsList::Init(engine::SkeletonComponent& skeleton) {
    // A repeated Init destroys the earlier controller, so the three track pointers must be taken
    // again from the new one.
    actions = std::make_unique<SpineAnimationsController>(skeleton);
    BuildLists();
    trackMovement_ = &actions->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement));
    trackEmotion_ = &actions->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion));
    trackEat_ = &actions->GetTrackByIndex(static_cast<int>(AnimationTrack::Eat));
    return actions.get();
}

void AnimalAnimationsList::BuildLists() {
    if (!animationsData) return;
    const AnimalAnimationsData& d = *animationsData;
    ActionClickEmotions_ = {d.inLove, d.happy, d.surprise};
    ActionClickEmotionsPacifier_ = {d.inLovePacifier, d.happyPacifier, d.surprisePacifier};
    ActionOnCollisionEmotions_ = {d.happy, d.surprise, d.eyesClose, d.tongueEyes};
    ActionOnCollisionEmotionsPacifier_ = {d.happyPacifier, d.surprisePacifier, d.tongueEyesPacifier};
    ActionCommunicationEmotions_ = {d.inLove, d.talk, d.surprise, d.neutral, d.happy, d.sad, d.toungeOut, d.tongueEyes, d.laugh};
    // Talk and laugh have no entry here, so positions differ from the plain list: surprise is
    // third there and second here.
    ActionCommunicationEmotionsPacifier_ = {d.inLovePacifier, d.surprisePacifier, d.neutralPacifier, d.happyPacifier,
                                            d.sadPacifier, d.tongueOutPacifier, d.tongueEyesPacifier};
    ScalesReactionEmotions_ = {d.inLove, d.tongueEyes, d.surprise, d.happy, d.laugh};
    ScalesReactionEmotionsPacifier_ = {d.inLovePacifier, d.tongueEyesPacifier, d.surprisePacifier, d.happyPacifier};
    defaultIdleAnimations_ = {d.idle0, d.idle1, d.idle2, d.idle3, d.idle4};
    TrainRideAnimations_ = {d.rideIdleDirectional.Right(), d.rideDirectional01.Right(), d.rideDirectional02.Right()};
    // This list is appended to, not assigned, so without the clear a second Init would double the
    // poses.
    DressUpAnimations_.clear();
    for (const SpineAni& pose : dressUpAnimationsData) {
        DressUpAnimations_.emplace_back(pose.RefAni(), static_cast<int>(AnimationTrack::Movement));
    }
    directionalSitEmotionAnims_ = {d.nodDirectional, d.headShakeDirectional, d.sittingInterested};
    RegularSitEmotionAnims_ = {d.surprise, d.neutral, d.inLove, d.happy};
    directionLeftAnim.clear();
    directionRightAnim.clear();
    // Left and right are pushed together, so the same index is the same move in both lists.
    for (const auto* pair : {&d.nodDirectional, &d.fawn, &d.idleDirectional, &d.waveDirectional, &d.headShakeDirectional}) {
        directionLeftAnim.push_back(pair->Left());
        directionRightAnim.push_back(pair->Right());
    }
    directionLeftResponse.clear();
    directionRightResponse.clear();
    for (const auto* pair : {&d.nodDirectional, &d.idleDirectional, &d.headShakeDirectional}) {
        directionLeftResponse.push_back(pair->Left());
        directionRightResponse.push_back(pair->Right());
    }
}

const SpineAni& AnimalAnimationsList::GetAnimByRandom(Direction direction) const {
    return Pick(direction == Direction::Left ? directionLeftAnim : directionRightAnim);
}

const SpineAni& AnimalAnimationsList::GetResponseAnimByRandom(Direction direction) const {
    return Pick(direction == Direction::Left ? directionLeftResponse : directionRightResponse);
}

std::vector<SpineAni> AnimalAnimationsList::GetIdleAnimations(BabyTypes kind, bool withPacifier) const {
    std::vector<SpineAni> idles;
    // A special set counts only when it is found and has entries; otherwise the caller gets a copy
    // of the defaults.
    if (animationsData && animationsData->TryGettingSpecialAnimalIdleAnimations(kind, withPacifier, idles) && !idles.empty()) {
        return idles;
    }
    return defaultIdleAnimations_;
}

const SpineAni& AnimalAnimationsList::GetDirectionalWalkingAnimation(BabyTypes kind, Direction direction) {
    static const AnimalDirectionalAnimationData none;
    if (!animationsData) return none.GetDirectionAnimation(direction);
    auto cached = specialWalkingAnimationsDatas.find(kind);
    const AnimalDirectionalAnimationData* pair = cached != specialWalkingAnimationsDatas.end() ? cached->second : nullptr;
    // Only a hit is cached, so a kind without its own walk asks the table again on each call and
    // then uses the shared one.
    if (pair == nullptr && animationsData->TryGettingSpecialAnimalDirectionalWalkingAnimationsData(kind, pair) && pair) {
        specialWalkingAnimationsDatas[kind] = pair;
    }
    return (pair ? *pair : animationsData->walkDirectional).GetDirectionAnimation(direction);
}

const SpineAni& AnimalAnimationsList::GetDirectionalWalkingArmsUpAnimation(BabyTypes kind, Direction direction) {
    static const AnimalDirectionalAnimationData none;
    if (!animationsData) return none.GetDirectionAnimation(direction);
    auto cached = specialWalkingArmsUpAnimationsDatas.find(kind);
    const AnimalDirectionalAnimationData* pair =
        cached != specialWalkingArmsUpAnimationsDatas.end() ? cached->second : nullptr;
    // This cache is separate from the plain walking one, so a kind found there is still looked up
    // here.
    if (pair == nullptr && animationsData->TryGettingSpecialAnimalDirectionalWalkingArmsUpAnimationsData(kind, pair) && pair) {
        specialWalkingArmsUpAnimationsDatas[kind] = pair;
    }
    return (pair ? *pair : animationsData->walkDirectionalArmsUp).GetDirectionAnimation(direction);
}
