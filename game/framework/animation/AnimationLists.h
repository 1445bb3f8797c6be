// AnimationListBase: the base of the per-skeleton animation lists. Init builds the list's
// SpineAnimationsController and its animation records and returns the controller (the
// base builds nothing and returns none). The microphone toy's, the toy box's and the
// mask-removing machine's lists live here; AnimationGenerator is an empty marker component.
//
//   auto* list = toy->GetComponent<AnimationListMicrophone>();
//   SpineAnimationsController* actions = list->Init();
//   actions->PlayAnimation(list->Active, true);
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/animation/SpineAnimationsController.h"

class AnimationListBase : public engine::Behaviour {
public:
    std::unique_ptr<SpineAnimationsController> actions;

    virtual SpineAnimationsController* Init() { return nullptr; }
};

// Two animations on the movement track of one skeleton, from two references.
class TwoAnimationList : public AnimationListBase {
protected:
    SpineAnimationsController* Build(engine::SkeletonComponent* skeleton, const AnimationReference& first,
                                     SpineAni& firstAni, const AnimationReference& second, SpineAni& secondAni);

public:
    SpineTrack* TrackMovement = nullptr;
};

// An idle and an active animation: the microphone's and the mask-removing machine's lists.
class IdleActiveAnimationList : public TwoAnimationList {
public:
    engine::Ref<engine::SkeletonComponent> skeleton;
    AnimationReference IdleRef;
    AnimationReference ActiveRef;

    SpineAni Idle;
    SpineAni Active;

    SpineAnimationsController* Init() override { return Build(skeleton.Get(), IdleRef, Idle, ActiveRef, Active); }
};

class AnimationListMicrophone : public IdleActiveAnimationList {};

class AnimationListToyBox : public TwoAnimationList {
public:
    engine::Ref<engine::SkeletonComponent> skeleton;
    AnimationReference IdleRef;
    AnimationReference OnAnimalRef;

    SpineAni Idle;
    SpineAni OnAnimal;

    SpineAnimationsController* Init() override { return Build(skeleton.Get(), IdleRef, Idle, OnAnimalRef, OnAnimal); }
};

class DemaskingMachineAnimationsList : public IdleActiveAnimationList {};

class AnimationGenerator : public engine::Behaviour {};
