// The birthday train: a locomotive pulling cars enters left of the view, moves right in
// equal steps, drops each far guest at its formation spot with a jump and leaves past the
// right edge. When every guest walked, an empty train of 3 to 6 cars crosses for show. The
// rearmost car's arrival at the party calls the party back.
//
//   train->SpawnTrain(guests, formation, walkingCount, [party] { party->SpawnCakeAndEatIt(); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/world/birthday/Formation.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine
class AnimalBehaviour;
class BirthdayTrainController;

class BirthdayTrainPart : public engine::Behaviour {
public:
    static constexpr float ROPE_SLACK = -0.3f;
    static constexpr int ROPE_SEGMENTS = 5;

    engine::Vector3 balloonOffset{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Transform> seatTransform;
    engine::Ref<engine::LineRenderer> rope;
    engine::Ref<engine::Transform> ropeConnection;

    float CurrentX() const;
    bool IsLead() const { return isLead_; }
    bool HasBaby() const { return hasBaby_; }
    AnimalBehaviour* Baby() const;
    BirthdayTrainPart* NextTrainPart() const { return nextTrainPart_.Get(); }
    engine::Transform* RopeConnection() const { return ropeConnection.Get(); }

    void Init(BirthdayTrainController& controller, BirthdayTrainPart* nextTrainPart, bool isLead, float despawnX);
    void MountBaby(AnimalBehaviour* baby, const engine::Vector3& dismountPos);
    void AddBalloons(engine::GameObject& balloons);
    void Move();
    engine::Vector3 GenerateNewDestination() const;
    void UpdateRopePos();
    void Despawn();
    void DismountBaby();
    // A guest still seated is put at its spot at once (the party ended before it got off).
    void ReleaseBaby();

    void Update() override;

private:
    engine::Ref<AnimalBehaviour> baby_;
    engine::Ref<BirthdayTrainController> controller_;
    engine::Ref<BirthdayTrainPart> nextTrainPart_;
    engine::Vector3 dismountPos_;
    bool hasBaby_ = false;
    bool isLead_ = false;
    float despawnX_ = 0.0f;

public:
    std::vector<engine::Vector3> ropePositions;  // the rope's points, from this part to the one behind
};

class BirthdayTrainController : public engine::Behaviour {
public:
    std::string leadTrainTemplate = "PartyLocomotive";
    std::vector<std::string> cartTemplates{"PartyCar"};
    float speed = 2.0f;
    float deltaDistance = 1.5f;
    float trainSpawnY = -0.6f;
    float trainSpawnOffsetX = 2.0f;
    float trainBalloonsSpawnThreshold = 0.5f;
    std::string trainBalloonTemplate = "PartyTrainBalloons";
    std::vector<engine::PlaceholderLook> trainBalloonSprites;
    std::shared_ptr<engine::AudioClip> engine;
    std::shared_ptr<engine::AudioClip> signal;
    std::shared_ptr<engine::AudioClip> whistle;

    float Speed() const { return speed > 0.0f ? 1.0f / speed : 0.0f; }
    float DeltaDistance() const { return deltaDistance; }
    const std::vector<engine::Ref<BirthdayTrainPart>>& PartList() const { return partList_; }
    bool EngineLoopPlaying() const { return engineLoop != nullptr; }
    int ArrivalCount() const { return arrivals_; }

    void SpawnEmptyTrain(const Formation& formation, std::function<void()> onParticipantsArrived);
    void SpawnTrain(const std::vector<AnimalBehaviour*>& guests, const Formation& formation, int walkingCount,
                    std::function<void()> onParticipantsArrived);
    // The engine loop stops; parts go on crossing, but seated guests are let off first.
    void End();
    engine::Vector3 GetSpawnPos(const engine::Vector3& referencePoint) const;
    float GetDespawnPos(const engine::Vector3& referencePoint) const;
    void AllParticipantsArrived();
    void TrainPartDespawned(bool isLast);

private:
    BirthdayTrainPart* Create(const std::string& templateName, const Formation& formation);
    void StartSounds();
    void StopEngine();
    float HalfViewWidth() const;

    std::vector<engine::Ref<BirthdayTrainPart>> partList_;
    std::function<void()> onParticipantsArrived_;
    int arrivals_ = 0;

public:
    SoundHandle engineLoop;  // the playing engine loop
};
