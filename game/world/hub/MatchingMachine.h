// Machine: the matching machine of the main room. Two adults dropped in its pods show at
// once whether their pair makes a kind the player does not have yet; the start button then
// runs the machine for two seconds, both creatures jump out and the egg of that kind is
// placed in the room. A running match is saved and resumes when the room loads.
//
//   machine->TryPutAnimalInPod(creature, 0);   // the dragging state, over "pod1_snap"
//   machine->BeginMatching();                  // the start button
//
// The egg is made only while both pods still hold the pair that started the run, its
// result is still a kind nobody has, and the run was not cancelled: a pod emptied mid-run
// cancels it and gives the shop its kind back.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/data/MatchingSchemeData.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/input/Touchable.h"
#include "game/world/creatures/MachinePod.h"
#include "game/world/items/UnlockableItem.h"

class AnimalBehaviour;
class Machine;
class PopupMatchingHint;

enum class MachineResults : int { Waiting = 0, Correct = 1, Wrong = 2 };

// One of the machine's two pods: its drop collider, where the creature sits, and the
// creature in it. It is the pod the creature holds on to while inside (MachinePod).
class MatchingPod : public MachinePod {
public:
    engine::Collider2D* boxCol = nullptr;
    engine::Transform* podSnap = nullptr;
    Machine* machine = nullptr;
    int direction = 0;  // the way the creature faces in the pod: 0 left, 1 right
    HoverFeedback* hover = nullptr;
    engine::Ref<AnimalBehaviour> animal;
    bool occupied = false;  // stays set when the creature's object went away, until the machine sees it

    AnimalBehaviour* Animal() const;
    bool Full() const { return occupied; }
    void Put(AnimalBehaviour* creature);

    engine::Vector3 SnapPoint() const override;
    bool AnimalCanBeTeleportedOut() const override;
    void TryForceRemove(AnimalBehaviour& creature) override;
    bool IsMatching() const override;
    void EnablePodTouchCollider(bool enabled) override;
    int Direction() const override { return direction; }
};

class Machine : public UnlockableItem {
public:
    static constexpr float COOLDOWN_TIME = 2.0f;
    static constexpr float MATCHING_TIME = 2.0f;
    static constexpr const char* POD_TAG = "MachinePod";
    static constexpr const char* LEFT_POD = "pod1_snap";
    static constexpr const char* RIGHT_POD = "pod2_snap";

    engine::Ref<engine::GameObject> transformClouds;
    // The machine's skeleton and its four looks, each a looping animation on the special
    // track: the empty machine, a pair that makes a new egg, a pair that does not, and work.
    engine::Ref<engine::SkeletonAnimation> machineSpineObj;
    AnimationReference machineIdle = AnimationReferenceAsset::Named("idle");
    AnimationReference machineCorrect = AnimationReferenceAsset::Named("correct");
    AnimationReference machineWrong = AnimationReferenceAsset::Named("wrong");
    AnimationReference machineProcessing = AnimationReferenceAsset::Named("processing");
    PopupMatchingHint* matchingHint = nullptr;
    MatchingSchemeData matchingSchemeData;
    MatchingPod pod1;
    MatchingPod pod2;

    BabyTypes matchingResult = BabyTypes::None;
    MachineResults result = MachineResults::Waiting;
    float workingTimer = 0.0f;
    float cooldownTimer = COOLDOWN_TIME;
    bool onCooldown = false;

    MatchingPod& PodLeft() { return pod1; }
    MatchingPod& PodRight() { return pod2; }
    const MatchingPod& PodLeft() const { return pod1; }
    const MatchingPod& PodRight() const { return pod2; }
    bool MatchingInProgress() const { return matchingInProgress_; }
    PopupMatchingHint* MatchingHint() const { return matchingHint; }
    // The animation the machine plays: "idle", "correct", "wrong" or "processing".
    const char* Look() const { return look_; }

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {}
    void Init() override;
    bool AnimalCanBeTeleportedOut() const { return !matchingInProgress_; }
    // The creature manager takes the creature away: its pod is emptied and it is released.
    void TryForceRemove(AnimalBehaviour& creature);

    // podId 0: the left pod, any other value the right one; only into an empty pod.
    void TryPutAnimalInPod(AnimalBehaviour& creature, int podId);
    void BeginMatching();
    void SetMachineIdleAnim();
    bool AreBothPodsEquipped() const { return pod1.Full() && pod2.Full(); }
    bool IsOnePodEquipped() const { return pod1.Full() || pod2.Full(); }

    void Update() override;

private:
    void PutAnimalInPod(AnimalBehaviour& creature, MatchingPod& pod);
    void DisplayResult();
    void SetResultWrong();
    void SetResultCorrect();
    void StartTimer();
    void FinishMatchingSequence();
    void CancelMatching();
    void Release(AnimalBehaviour& creature);
    void SetLook(const char* look);
    void InitAnimations();
    engine::Routine JumpOut(engine::Ref<AnimalBehaviour> creature);

    bool matchingInProgress_ = false;
    // The pair the running match started with (left, right).
    BabyTypes runParents_[2] = {BabyTypes::None, BabyTypes::None};
    const char* look_ = "idle";
    std::unique_ptr<SpineAnimationsController> animator_;
    SpineAni idleAni_, correctAni_, wrongAni_, processingAni_;
};

enum class ButtonState : int { Neutral = 0, Clicked = 1, Canceled = 2 };

// A world button pressed by a touch that ends less than 50 screen pixels from where it
// began: its state turns Clicked until the owner takes the press.
class MachineButton : public Touchable {
public:
    static constexpr float CLICK_RADIUS = 50.0f;
    ButtonState state = ButtonState::Neutral;
    engine::Vector2 clickPos;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    // A press since the last call (and forgets it).
    bool HasClicked();
    void Update() override;
};

// The machine's start button.
class ButtonMachineStart : public MachineButton {
public:
    Machine* machine = nullptr;

    void Update() override;
};
