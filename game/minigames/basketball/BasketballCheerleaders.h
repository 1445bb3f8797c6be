// The court's decorations: cheerleaders that loop random idle dances and cheer or sulk,
// and a referee who whistles with a yellow card or cheers. The scene calls their Play
// operations; nothing happens before Init or while the creature's object is inactive.
#pragma once

#include <string>
#include <vector>

#include "game/minigames/basketball/BasketballAnimals.h"

struct CheerleaderSpineAnimation {
    std::string name;
    SpineAni animation;
    bool isLooping = false;
    bool hasSound = false;

    bool IsLooping() const { return isLooping; }
    bool HasSound() const { return hasSound; }
};

class BasketballCheerleaderAnimationList : public BasketballAnimalAnimationListBase {
public:
    std::vector<CheerleaderSpineAnimation> idleAnimations;
    std::vector<CheerleaderSpineAnimation> cheerleaderHappyAnimations;
    std::vector<CheerleaderSpineAnimation> cheerleaderSadAnimations;
    SpineAni walkLeftAnimation;
    SpineAni walkRightAnimation;
    SpineAni specialThrowAnimation;
};

class BasketballCheerleader : public BasketballAnimalBase {
public:
    static constexpr const char* FIRST_SKIN = "cheerleader1";
    static constexpr const char* SECOND_SKIN = "cheerleader2";

    engine::Ref<BasketballCheerleaderAnimationList> animList;
    int position = 0;  // 1 for the second cheerleader
    bool CanPlayIdleSounds = false;
    engine::Vector3 initialLocalPosition;

    BasketballAnimalAnimationListBase* AnimationList() override { return animList.Get(); }
    void Init() override;
    void PlayHappyAnimation(bool unused = false);
    void PlaySadAnimation();
    // The skeleton's skin name for this cheerleader.
    std::string GetSkin() const { return position == 1 ? SECOND_SKIN : FIRST_SKIN; }

    // Picks an idle (uniformly), plays it looping after `idle` and picks again when it ends.
    void IdleLoop();

private:
    bool CanPlay() const;
    // Neutral after a random delay, then the idle loop again.
    void NeutralThenIdleLoop();
    engine::Routine PlayIdleSoundAfter(float seconds);
};

struct RefereeSpineAnimation {
    SpineAni animation;
};

class BasketballRefereeAnimationList : public BasketballAnimalAnimationListBase {
public:
    RefereeSpineAnimation whistleAndYellowCard;
    std::vector<RefereeSpineAnimation> refereeHappyAnimations;

    const RefereeSpineAnimation& YellowCard() const { return whistleAndYellowCard; }
    const std::vector<RefereeSpineAnimation>& HappyAnimations() const { return refereeHappyAnimations; }
};

class BasketballReferee : public BasketballAnimalBase {
public:
    engine::Ref<BasketballRefereeAnimationList> animList;

    BasketballAnimalAnimationListBase* AnimationList() override { return animList.Get(); }
    void PlayWhistleAnimation();
    void PlayHappyAnimation();

private:
    bool CanPlay() const;
};

// Starts the court's cheerleaders and referee with the scene and lets them react to the
// shots: a clear shot makes everyone happy, a miss makes the cheerleaders sad and the
// referee whistle.
class BasketballCrowd : public engine::Behaviour {
public:
    std::vector<engine::Ref<BasketballCheerleader>> cheerleaders;
    engine::Ref<BasketballReferee> referee;
    std::vector<engine::Ref<BasketballPlayer>> players;

    void Start() override;
    void Cheer();
    void Sulk();
};
