// BirthdayCake: the second half of a party. The cake glides in, the guests sing, the
// birthday creature blows out the candles, a slice flies to every partygoer and is eaten,
// and then everybody dances until End. Each phase waits for the animations of everybody in
// it to finish; the end is checked every frame.
//
//   cake->SpawnCake(party, formation.CakePos(), *birthdayCreature, guests, [] {});
//   cake->End();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/animation/SpineAnimationsController.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine
class AnimalBehaviour;
class BirthdayController;

class BirthdayCake : public engine::Behaviour {
public:
    using Entry = SpineAnimationsController::Entry;
    using Anims = std::vector<SpineAniSound>;

    // The phase being waited for: complete once every entry has completed or has no animation.
    struct TrackedEntries {
        std::vector<Entry> entries;
        std::function<void()> onEntriesComplete;

        bool IsComplete() const;
        void AddTrackedEntry(Entry entry) { entries.push_back(std::move(entry)); }
        void InvokeOnEntriesComplete() const {
            if (onEntriesComplete) onEntriesComplete();
        }
    };

    // --- set with the scene ---
    engine::Vector3 cakeSliceOffset{0.0f, 1.2f, -0.1f};
    float cakeScale = 0.25f;
    engine::Vector3 startOffset{-6.0f, 0.0f, 0.0f};
    std::string cakeTemplate = "PartyCake";
    float cakeMoveTime = 1.5f;
    float sliceFlyTime = 0.8f;
    float balloonSequenceThreshold = 0.5f;
    std::shared_ptr<engine::AudioClip> cakeAppears;
    std::shared_ptr<engine::AudioClip> cakeSplit;
    SpineAniSound blowCandlesAniSound;
    Anims leftCakeEatSound, rightCakeEatSound, frontCakeEatSound;
    Anims leftSingSound, rightSingSound, frontSingSound;
    Anims leftPartySound, rightPartySound, frontPartySound;
    Anims leftBalloonSequence1, leftBalloonSequence2, rightBalloonSequence1, rightBalloonSequence2,
        frontBalloonSequence1, frontBalloonSequence2;
    float frontalAnimThreshold = 1.0f;
    // Where random draws come from: a value in [0, 1]. Tests script it.
    std::function<float()> drawValue;

    engine::GameObject* SpawnedCake() const;
    bool IsTracking() const { return trackedEntries_.has_value(); }
    // How many balloon sequences and plain party animations the dances played.
    int BalloonSequencesPlayed() const { return balloonSequences_; }
    int PartyAnimationsPlayed() const { return partyAnimations_; }
    int SlicesHandedOut() const { return static_cast<int>(slices_.size()); }

    void SpawnCake(BirthdayController& controller, const engine::Vector3& spawnPos, AnimalBehaviour& mainBaby,
                   const std::vector<engine::Ref<AnimalBehaviour>>& participants, std::function<void()> onCakeEaten);
    void End();

    // The array for a creature at x: front within the threshold of the cake, else left when
    // it stands right of the cake, else right.
    const Anims& GetCorrectDirectionalAniList(float x, const Anims& left, const Anims& right, const Anims& front,
                                              float threshold = 0.0f) const;
    const Anims& GetCorrectBalloonAniList(float x, float threshold = 0.0f);
    // One animation, at random, of the array for a creature at x (null when it is empty).
    const SpineAniSound* GetCorrectDirectionalAni(float x, const Anims& left, const Anims& right, const Anims& front,
                                                  float threshold = 0.0f);
    const SpineAniSound* GetCorrectEatingAni(float x) { return GetCorrectDirectionalAni(x, leftCakeEatSound, rightCakeEatSound, frontCakeEatSound); }
    const SpineAniSound* GetCorrectSingingAni(float x, float threshold) {
        return GetCorrectDirectionalAni(x, leftSingSound, rightSingSound, frontSingSound, threshold);
    }
    const SpineAniSound* GetCorrectPartyAni(float x) { return GetCorrectDirectionalAni(x, leftPartySound, rightPartySound, frontPartySound); }

    engine::Vector3 cakeCenterPos;                // the cake's spot
    engine::Ref<engine::Transform> candleTransform;  // the candle

    void Update() override;

private:
    const SpineAniSound* Pick(const Anims& list);
    Entry Play(AnimalBehaviour& creature, const SpineAniSound* ani, bool loop, float timeScale);
    void SingHappyBirthday();
    void SongComplete();
    void BlowCandlesComplete();
    // The candle shrinks to nothing over `duration` seconds.
    void SnuffCandlesOut(float duration);
    void GiveCakeToAllParticipants();
    void StartBabyParty();
    void SpawnSlice(AnimalBehaviour& creature);
    void EatingComplete();
    engine::Routine Sing(engine::Ref<AnimalBehaviour> guest);
    engine::Routine Dance(engine::Ref<AnimalBehaviour> creature);
    float Draw();
    static float Seconds(const Entry& entry);

    engine::Ref<engine::GameObject> spawnedCake_;
    engine::Ref<AnimalBehaviour> mainBaby_;
    std::vector<engine::Ref<AnimalBehaviour>> participants_;
    std::function<void()> onCakeEaten_;
    engine::Ref<engine::Transform> candleHolder_;
    std::vector<engine::Ref<engine::GameObject>> slices_;
    engine::Ref<BirthdayController> controller_;
    std::optional<TrackedEntries> trackedEntries_;
    int balloonSequences_ = 0;
    int partyAnimations_ = 0;
};
