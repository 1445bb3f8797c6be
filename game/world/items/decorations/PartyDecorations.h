// The party's decorations: toys that slide into the room when a party starts (Spawn, after
// a random delay) and go when it ends (Despawn). Until they have arrived they are not
// initialised.
//
//   ClickableSpawnableInteractiveItemBase   slides in; its tap does nothing
//     CanonInteractiveItem                    shoots with a cool-down
//     ClownBoxInteractiveItem                 opens on a tap, closes a while after the last
//     PinataInteractiveItem                   breaks once and drops candy
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/PlaceholderLook.h"
#include "game/world/items/decorations/RoomDecorations.h"

class BirthdayCandy;
namespace engine {
class SkeletonAnimation;
}

class ClickableSpawnableInteractiveItemBase : public ClickableInteractiveItemBase, public ISpawnable {
public:
    static constexpr float MIN_DELAY = 1.0f;
    static constexpr float MAX_DELAY = 6.0f;

    bool adjustZToWorldPos = false;

    bool IsInitialized() const { return isInitialized_; }

    void Init() override { isInitialized_ = true; }
    void OnClick() override {}
    void Spawn(const engine::Vector3& spawnOffset, const engine::Vector3& target, const engine::Vector3& anchor) override;
    void Despawn() override;

protected:
    bool isInitialized_ = false;
};

class CanonInteractiveItem : public ClickableSpawnableInteractiveItemBase {
public:
    engine::Ref<engine::Animator> animator;
    float timeToAllowClickAgain = 1.5f;
    std::shared_ptr<engine::AudioClip> shootSound;
    engine::Ref<engine::ParticleSystem> particles;

    bool CanBeClicked() const { return canBeClicked_; }

    void OnClick() override;
    virtual void ResetClick();
    void Update() override;

private:
    bool canBeClicked_ = true;
    float timer_ = 0.0f;
};

class ClownBoxInteractiveItem : public ClickableSpawnableInteractiveItemBase {
public:
    // The box's moves: an animation name each (played on the skeleton when there is one)
    // and how long it lasts.
    struct Move {
        std::string name;
        float seconds = 0.5f;
    };

    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::GameObject> lid;  // shown while open
    Move idleClosed{"idleClosed", 1.0f}, idleOpen{"idleOpen", 1.0f}, open{"open", 0.5f}, close{"close", 0.5f},
        tap{"tap", 0.4f};
    float timeToClose = 4.0f;
    std::shared_ptr<engine::AudioClip> openSound, closeSound, tapSound;

    bool IsOpen() const { return isOpen_; }
    bool CanBeClicked() const { return canBeClicked_; }

    void Init() override;
    void OnClick() override;
    void Update() override;

private:
    void Play(const Move& move, bool loop);
    void After(const Move& move, std::function<void()> then);

    bool canBeClicked_ = true;
    bool isOpen_ = false;
    float timer_ = 0.0f;
};

class PinataInteractiveItem : public ClickableSpawnableInteractiveItemBase {
public:
    engine::Ref<engine::Animator> animator;
    float candySpawnDelay = 0.5f;
    float candySpawnInterval = 0.15f;
    float candyAmount = 5.0f;
    float spawnZ = -1.0f;
    float strength = 2.0f;
    std::shared_ptr<engine::AudioClip> breakSound;
    std::string candyTemplate = "PartyCandy";
    std::vector<engine::PlaceholderLook> candySprites;

    bool CanBeClicked() const { return canBeClicked_; }
    const std::vector<engine::Ref<BirthdayCandy>>& SpawnedCandy() const { return spawnedCandy_; }

    void OnClick() override;
    void OnDestroy() override;

private:
    engine::Routine DropCandy(float delay, float amount);

    bool canBeClicked_ = true;
    std::vector<engine::Ref<BirthdayCandy>> spawnedCandy_;
};
