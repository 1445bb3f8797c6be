// DemaskingMachine: the main room's machine that takes a creature's mask off. A masked adult
// dropped on its pod sits in it for `workingTime` (3 s) while smoke puffs and the mask prop on
// the machine moves along its path and shrinks away; then the creature hops out to a spot
// beside the machine (depth within [-3, 0]) and one coin pops out as a piece of the room's
// trash. Setting the machine up saves "ClothesRackOwned".
//
//   machine->Init();                         // the room, once loaded
//   if (!machine->IsPodOcupied()) machine->PutAnimalInPod(creature);
//
// A run pays exactly one coin: a forced removal during the hop shows the coin the hop made,
// and one during the mask removal makes it. The prop shows again, in its set-up pose, when
// the next masked creature sits down; the creature's own look is left as it is.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/world/items/MachineToy.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/MachinePod.h"
#include "game/world/rooms/TrashBehaviour.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class DemaskingMachine;

// The machine's one pod: its drop collider (tagged "MachinePod", named "pod_snap") and the
// point the creature sits on.
class DemaskingPod : public MachinePod {
public:
    engine::Collider2D* boxCol = nullptr;
    engine::Transform* podSnap = nullptr;
    DemaskingMachine* machine = nullptr;

    engine::Vector3 SnapPoint() const override;
    bool AnimalCanBeTeleportedOut() const override { return true; }
    void TryForceRemove(AnimalBehaviour& creature) override;
    bool IsMatching() const override;
    void EnablePodTouchCollider(bool enabled) override;
};

class DemaskingMachine : public MachineToy {
public:
    static constexpr const char* ClothesRackAvailableKey = "ClothesRackUnlocked";
    static constexpr const char* POD_NAME = "pod_snap";
    static constexpr float WAIT_BEFORE_JUMP = 2.0f;
    static constexpr float JUMP_HEIGHT = 1.0f;
    static constexpr float LANDING_SPREAD = 2.0f;  // x offset of the landing, random within +-
    static constexpr float MIN_LANDING_DEPTH = -3.0f;
    static constexpr float MAX_LANDING_DEPTH = 0.0f;

    // --- template ---------------------------------------------------------------------------
    DemaskingPod pod;
    engine::SpriteRenderer* hat = nullptr;       // the mask prop on the machine
    engine::SpriteRenderer* body = nullptr;      // tinted while it works
    std::string poofFx = "PoofParticles";
    engine::ParticleSystem* smoke = nullptr;
    engine::Vector3 initialLocalCoinPosition{1.2f, 0.0f, -0.5f};
    engine::Vector3 finalMaskPosition{0.0f, 2.4f, -0.05f};
    engine::Vector3 smokeFXPosition{0.0f, 2.0f, -0.1f};
    float removeAnimalTimer = 1.0f;
    float workingTime = 3.0f;
    std::function<float(float)> interpolationCurve;  // 0..1 -> 0..1; smoothstep when empty
    float squatLength = 0.3f;

    // --- state ------------------------------------------------------------------------------
    bool working = false;
    engine::Ref<AnimalBehaviour> animal;
    engine::Ref<TrashBehaviour> coin;
    engine::Vector3 initialMaskPosition;
    engine::Vector3 initialMaskScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 initialMaskRotation;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTouch(const std::shared_ptr<WrenTouch>&) override {}
    bool AnimalCanBeTeleportedOut() const override { return true; }
    void TryForceRemove(AnimalBehaviour* creature) override;

    bool IsPodOcupied() const override { return static_cast<bool>(animal); }
    engine::Vector3 GetPodPos() const { return pod.SnapPoint(); }
    // Takes a masked creature dropped on the pod; any other is ignored.
    void PutAnimalInPod(AnimalBehaviour& creature) override;
    void BeginToyAnimation();
    void StopToyAnimation();
    bool Removing() const { return static_cast<bool>(animalRemovalRoutine_); }

private:
    void BeginMatching();
    engine::Routine MaskRemoval();
    void FinishMaskRemoval();
    void HideAndResetMask();
    engine::Routine AnimalRemoval();
    void ReleaseAnimal();
    engine::Vector3 CoinPosition() const;
    void ShowCoin();

    engine::RoutineHandle hatRemovalRoutine_;
    engine::RoutineHandle animalRemovalRoutine_;
    engine::SubscriptionId dragEndSubscription_ = 0;
};
