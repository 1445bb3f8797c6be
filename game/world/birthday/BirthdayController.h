// BirthdayController: the birthday party of a room. The cake dropped on an adult makes it
// the birthday creature: the camera travels to the nearest party place, the creature walks
// there (or appears there with a star burst when it is far), nearby creatures walk to their
// formation spots, the far ones (and stand-in guests of kinds absent from the room, when
// too few live here) arrive by train, balloons rise, riders float past and the party toys
// slide in. The train's arrival brings the cake; the party dances until the exit button.
// Nothing is saved.
//
//   if (BirthdayController* party = BirthdayController::Instance()) party->StartCelebration(creature);
//   bool running = party->IsInProgress();   // beds keep their sleepers meanwhile
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/ToyData.h"
#include "game/world/birthday/Formation.h"

class AnimalBehaviour;
class BalloonGroupManager;
class BalloonRiderManager;
class BirthdayCake;
class BirthdayTrainController;
class CelebrationHatsManager;
class CelebrationParticlesController;
class ISpawnable;

class BirthdayController : public engine::Behaviour {
public:
    static constexpr float CAMERA_MOVE_DURATION = 3.5f;

    static BirthdayController* Instance() { return instance_.Get(); }

    // --- set with the scene ---
    int minParticipants = 4;
    std::vector<engine::Vector3> predefinedCenterPositions;
    float teleportThreshold = 8.0f;
    Formation formationData;
    std::vector<InteractiveSpawnableItemData> interactiveItemData;
    engine::Ref<engine::Transform> interactiveItemParent;
    engine::Ref<CelebrationHatsManager> hatManager;
    engine::Ref<BirthdayTrainController> trainController;
    engine::Ref<BirthdayCake> cakeController;
    engine::Ref<CelebrationParticlesController> particleController;
    engine::Ref<BalloonGroupManager> balloonManager;
    engine::Ref<BalloonRiderManager> riderManager;
    float movementSpeed = 2.0f;

    bool IsInProgress() const { return isInProgress_; }
    AnimalBehaviour* MainBaby() const;
    CelebrationParticlesController* ParticleController() const;
    const std::vector<engine::Ref<AnimalBehaviour>>& AllParticipants();
    const std::vector<engine::Ref<AnimalBehaviour>>& WalkingParticipants() const { return walkingParticipants_; }
    const std::vector<engine::Ref<AnimalBehaviour>>& TrainParticipants() const { return trainParticipants_; }
    const std::vector<BabyTypes>& ParticipantTypes() const { return participantTypes_; }
    const std::vector<ISpawnable*>& SpawnedInteractiveItems() const { return spawnedInteractiveItems_; }

    void Initialize();
    // False when a party runs already, or when the party's data cannot hold one (no party
    // place, fewer formation spots than guests): then nothing starts.
    bool StartCelebration(AnimalBehaviour& mainBaby);
    bool CanHoldParty() const;
    void ForceEndCelebrationEvent() { EndCelebrationEvent(); }
    void EndCelebrationEvent();

    bool IsAnimalAbleToJoinParty(const AnimalBehaviour& creature) const;
    bool ToFar(const AnimalBehaviour& creature) const;
    bool CloseEnough(const AnimalBehaviour& creature) const { return !ToFar(creature); }
    static float GetDistance(const AnimalBehaviour& a, const AnimalBehaviour& b);
    void ManageParticipants();
    float MoveBaby(AnimalBehaviour& creature, const engine::Vector3& destination, std::function<void()> onMoveComplete);
    // The train's arrival: balloons and the cake.
    void SpawnCakeAndEatIt();
    // The rule for surplus guests: the entries just before the last go, so the first
    // `keep` - 1 and the last stay.
    static void CutSurplus(std::vector<engine::Ref<AnimalBehaviour>>& candidates, int keep);

    void OnDestroy() override;

private:
    void PrepareBaby(AnimalBehaviour& creature);
    void ReturnBaby(AnimalBehaviour& creature, bool playEffect);
    void ManageWalkingParticipants();
    void ManageTrainParticipants();
    void CreateNoWalkZone();
    void SpawnInteractiveItems(const engine::Vector3& place);
    float HalfViewWidth() const;
    engine::Routine PartyRoutine(bool teleported, float walkingTime);

    bool isInProgress_ = false;
    engine::Ref<AnimalBehaviour> mainBaby_;
    std::vector<ISpawnable*> spawnedInteractiveItems_;
    std::vector<engine::Ref<engine::GameObject>> spawnedItemObjects_;
    std::vector<engine::Ref<AnimalBehaviour>> trainParticipants_;
    std::vector<engine::Ref<AnimalBehaviour>> walkingParticipants_;
    std::vector<BabyTypes> participantTypes_;
    std::vector<engine::Ref<AnimalBehaviour>> allParticipants_;
    std::optional<engine::RoutineHandle> routine_;
    static inline engine::Ref<BirthdayController> instance_;
};
