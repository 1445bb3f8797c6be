// PortalBox: the chained box in the main room with the pirate lock and the princess lock.
// Each lock opens when a creature of its kind grows up: the creature walks to the box (the
// way cleared of idle adults), a key shows above it and the lock drops off. While a lock is
// closed a tap makes the box hop and raises OnBoxClicked with the key still needed; once
// both are open a tap flies the whole box up and OnBoxOpen hands over to the item display,
// which turns it into the portal. Between these the box plays idles at random intervals.
//
//   box->Init(pirateOpen, princessOpen, bonusCoins);   // the main room's item display
//   box->UnlockLock(/*first*/ true, &pirate);
//   box->OnBoxClicked += [](const engine::PlaceholderLook& key) { ... };
//
// The box's animations are placeholder motions of its parts, one track each (the two locks
// and the box itself), named by `animations` and timed by `idleLength` and `unlockLength`.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tween.h"
#include "game/framework/input/Touchable.h"
#include "game/world/states/AnimalState.h"

class AnimalBehaviour;

class PortalBox : public Touchable {
public:
    enum class BoxTrack : int { PrincessLock = 0, PirateLock = 1, Main = 2 };

    struct BoxAnimationList {
        BoxTrack track = BoxTrack::Main;
        std::string idleAnim = "idle";
        std::string unchainedAnim = "unchained";
        std::string unlockAnim = "unlock";
        const std::string& IdleAnim() const { return idleAnim; }
        const std::string& UnchainedAnim() const { return unchainedAnim; }
        const std::string& UnlockAnim() const { return unlockAnim; }
    };

    static constexpr float HOP_COOLDOWN = 1.0f;
    static constexpr float HOP_HEIGHT = 1.0f;
    static constexpr float HOP_TIME = 0.4f;
    static constexpr float FLY_HEIGHT = 8.0f;
    static constexpr float FLY_TIME = 0.6f;
    static constexpr float CLEAR_BEHIND = 3.0f;  // creatures right of target x - 3 are moved aside

    // --- template ---------------------------------------------------------------------------
    float minIdleWaitTime = 3.0f;
    float maxIdleWaitTime = 7.0f;
    engine::PlaceholderLook firstKeySprite;   // the pirate lock's key
    engine::PlaceholderLook secondKeySprite;  // the princess lock's key
    engine::GameObject* keyPopup = nullptr;
    std::string starEffect = "StarParticles";
    std::string keyEffect;
    std::array<BoxAnimationList, 3> animations{{{BoxTrack::PrincessLock}, {BoxTrack::PirateLock}, {BoxTrack::Main}}};
    std::array<engine::Transform*, 3> trackParts{};  // what each track moves: the locks, the box
    engine::GameObject* chains = nullptr;            // gone once the box is unchained
    float idleLength = 1.2f;
    float unlockLength = 1.0f;
    float cameraMoveSpeed = 4.0f;
    engine::GameObject* greenLockParticles = nullptr;  // at the princess lock
    engine::GameObject* redLockParticles = nullptr;    // at the pirate lock

    // --- state ------------------------------------------------------------------------------
    const std::vector<AnimalState> moveStates{
        AnimalState::Dizzy, AnimalState::Eating, AnimalState::EatingBottle, AnimalState::GetBackUp,
        AnimalState::None, AnimalState::PhysicsTakeOver, AnimalState::Pooping, AnimalState::Running,
        AnimalState::ShowAffection, AnimalState::StopForFood, AnimalState::Waiting, AnimalState::Walking,
        AnimalState::Talking, AnimalState::WaitingForFood};
    engine::Event<> OnBoxOpen;
    engine::Event<const engine::PlaceholderLook&> OnBoxClicked;
    bool playingAnimation = false;
    bool isPirateUnlocked = false;
    bool isPrincessUnlocked = false;
    bool unlockSequenceInProgress = false;
    bool isPlayingIdle = false;
    int noAdsOpenCoinsReward = 0;
    float jumpCooldown = 0.0f;

    bool IsBothUnlocked() const { return isPirateUnlocked && isPrincessUnlocked; }
    // The animation a track plays now (empty before the first).
    const std::string& TrackAnimation(BoxTrack track) const { return tracks_[Index(track)].name; }

    void Awake() override;
    void Update() override;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    void Init(bool pirateUnlocked, bool princessUnlocked, int noAdsCoinsReward);
    void UnlockLock(bool isFirst, AnimalBehaviour* creature);
    void PlayFx(const engine::Vector3& position);

private:
    struct Track {
        std::string name;
        engine::TweenRef tween;
    };
    static std::size_t Index(BoxTrack track) { return static_cast<std::size_t>(track); }
    const BoxAnimationList& Animations(BoxTrack track) const { return animations[Index(track)]; }
    bool IsOpen(BoxTrack track) const;
    engine::GameObject* ParticlesOf(BoxTrack track) const;

    // Plays one of the track's animations; onComplete runs at the end of each play (each
    // loop for a looping one).
    void PlayTrack(BoxTrack track, const std::string& name, bool loop, std::function<void()> onComplete = nullptr);
    void StartIdles();
    void PlayLockIdles();
    void OnMainIdleComplete();
    engine::Routine IdleAgainAfterWait();
    void Hop();
    void OpenFullBox();
    void WalkToBox(BoxTrack track, AnimalBehaviour* creature);
    engine::Routine UnlockSequence(BoxTrack track, engine::Ref<AnimalBehaviour> creature);
    void LockAnimationComplete(engine::Ref<AnimalBehaviour> creature);
    void ResetKey();
    void PlayIdleSound() const;

    std::array<Track, 3> tracks_;
    float keyHeight_ = 0.0f;
    engine::Vector3 keyScale_{1.0f, 1.0f, 1.0f};
    engine::Vector3 restPosition_;
    engine::TweenRef hopTween_;
    std::vector<engine::TweenRef> keyTweens_;
};
