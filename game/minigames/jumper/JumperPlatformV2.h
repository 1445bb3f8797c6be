// One platform of the jumper's grid, with what lies on it (gift, coin, letter, power-up),
// and the small pieces platforms use: the spinning coin and the scene's particle spawner.
//
//   auto* platform = go->AddComponent<JumperPlatformV2>();
//   platform->isCollapsing = true; platform->collapseTime = 1.5f; platform->brokenParts = {...};
//   platform->OnCollapse = [](engine::ObjectId id) { return controller->OnPlatformCollapse(id); };
//   platform->HasAnimal(true);     // the creature landed: squeeze and the landing sound
//
// A collapsing platform counts the time the creature stands on it; each of its n pieces
// comes loose after collapseTime / n more seconds, and at collapseTime it asks OnCollapse,
// every frame until the controller answers true (the creature stands on it, not jumping).
// Leaving stops the count without resetting it. The variant decides how a piece goes: it
// drops with a spin (base), pops (bubble) or the platform shows its next stage (sprite swap).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/minigames/jumper/JumperPresetData.h"
#include "game/framework/sound/SoundHandle.h"

class JumperPickUpLetter;
namespace engine {
class AudioSource;
class Collider2D;
}  // namespace engine

// A trampoline or rocket standing on a platform: the creature jumps to its target point.
class JumperPowerUp : public engine::Behaviour {
public:
    JumperPowerUpType type = JumperPowerUpType::Trampoline;
    engine::Ref<engine::SkeletonAnimation> powerUpAnimator;  // its animated figure
    engine::Ref<engine::Transform> animalJumpTarget;

    JumperPowerUpType Type() const { return type; }
    engine::Vector3 AnimalJumpPos() const;
};

// The rocket: idle on its platform; in flight it lights its engine (start), flies (active,
// looping) and shuts off (end), its engine humming meanwhile where the rocket is.
//
//   rocket->PlayAnimationSequence();      // start, active ... end when the flight ends
//   rocket->PlayAnimationSequence(3.0f);  // start, active for 3 s, then end
class JumperPowerupRocket : public JumperPowerUp {
public:
    static constexpr float ENGINE_FADE = 0.5f;

    std::string idleAnim = "idle";
    std::string startAnim = "start";
    std::string activeAnim = "active";
    std::string endAnim = "end";
    SoundHandle rocketEngineAudioSource;  // the looping engine while it plays

    engine::SkeletonAnimation* SkeletonRenderer() const { return powerUpAnimator.Get(); }
    void PlayAnimationSequence();
    void PlayAnimationSequence(float activeDuration);
    void PlayEndAnim();
    void OnEngineShutOff();
    bool EngineRunning() const { return engineOn_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartEngine();
    bool engineOn_ = false;
    bool shutOffWithEnd_ = false;
};

// The trampoline: idle, faster than its animation's own pace; the first creature to land
// on it makes it give, throw and settle, with its sound (once: its trigger goes off).
class JumperPowerUpTrampoline : public JumperPowerUp {
public:
    static constexpr float ANIMATION_SPEED = 1.5f;

    engine::Ref<engine::Collider2D> col;
    std::string idleAnim = "idle";
    std::string jumpAnim = "jump";

    bool Fired() const { return fired_; }
    // A creature reached the trampoline (its trigger, or the landing that ends on it).
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Bounce();

    void Start() override;

private:
    bool fired_ = false;
};


class JumperPlatformV2 : public engine::Behaviour {
public:
    static constexpr float BREAK_TORQUE = 4.0f;
    static constexpr float BREAK_IMPULSE = 1.0f;

    // --- set from the template ---
    JumperPlatformVariant variant = JumperPlatformVariant::Base;
    bool isBroken = false;
    bool isFake = false;
    bool isCollapsing = false;
    float collapseTime = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> brokenParts;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;        // sprite swap: the platform's picture
    std::vector<engine::PlaceholderLook> sprites;              // sprite swap: one per stage
    std::vector<engine::Vector3> particlePositions;            // sprite swap: one per stage

    // --- what lies on it ---
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> coin;
    engine::Ref<JumperPickUpLetter> pickUpLetter;
    engine::Ref<JumperPowerUp> powerUp;

    std::function<bool(engine::ObjectId)> OnCollapse;
    bool IsCorrectPath = false;

    // --- run time ---
    float collapseTimer = 0.0f;
    float partCollapseTime = 0.0f;
    std::vector<bool> isPartBroken;

    bool IsPlatformBroken() const { return isBroken; }
    bool IsPlatformFake() const { return isFake; }
    bool IsPlatformCollapsing() const { return isCollapsing; }
    bool HasAnimal() const { return hasAnimal_; }
    void HasAnimal(bool value);
    JumperPowerUp* PowerUp() const { return powerUp.Get(); }
    void InitPowerup(JumperPowerUp* p) { powerUp = p; }

    // The set-up step (run at creation by the grid, and again by Start when not yet done).
    virtual void Setup();
    virtual void BreakPart(int index);
    void AnimalJumped();

    void Start() override;
    void Update() override;

private:
    bool hasAnimal_ = false;
    bool setUp_ = false;
};

// A coin lying on a platform turns about its upright axis: its x scale follows sin(4 t).
class JumperCoinV2 : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> coinTransform;
    void Update() override;
};

// The scene's one particle spawner: short pop effects (0 = pop, 1 = portal pop).
class JumperParticleController : public engine::Behaviour {
public:
    std::vector<engine::PlaceholderLook> particleTemplates;

    static JumperParticleController* Instance() { return instance_.Get(); }
    void SpawnPopParticles(const engine::Vector3& position, engine::Transform* parent);
    void SpawnPortalPopParticles(const engine::Vector3& position, engine::Transform* parent);

    void Awake() override;
    void OnDestroy() override;

private:
    void Spawn(std::size_t index, const engine::Vector3& position, engine::Transform* parent);
    static inline engine::Ref<JumperParticleController> instance_;
};
