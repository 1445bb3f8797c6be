/*
 * Runs a platform's life under the creature: landing and leaving squeeze it, and a collapsing one
 * counts standing time, sheds its pieces in turn and finally asks its owner whether it may give
 * way. Setup has to run once the pieces and collapse time are known, because it fixes how long
 * each piece holds. Breaking a piece either throws it down, hides it or changes the platform's
 * picture, the last two with a pop from the shared particle spawner. That spawner registers itself
 * on waking, and platforms carry on without the effect when there is none.
 */
#include "game/minigames/jumper/JumperPlatformV2.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"

// Falls back to the power-up's own position when no target point is set.
engine::Vector3 JumperPowerUp::AnimalJumpPos() const {
    return animalJumpTarget ? animalJumpTarget->Position() : GetTransform().Position();
}

void JumperPlatformV2::Setup() {
    setUp_ = true;
    const std::size_t pieces = variant == JumperPlatformVariant::SpriteSwap ? sprites.size() : brokenParts.size();
    isPartBroken.assign(pieces, false);
    collapseTimer = 0.0f;
    // With 3 pieces and 1.5 s each piece gets 0.5 s. Without pieces the whole time is kept, which
    // avoids a division by zero.
    partCollapseTime = pieces > 0 ? collapseTime / static_cast<float>(pieces) : collapseTime;
}

void JumperPlatformV2::Start() {
    if (!setUp_) Setup();
}

void JumperPlatformV2::AnimalJumped() {
    // The flag still holds the state before the change, so the sound plays on landing and not on
    // leaving. HasAnimal therefore calls this before it stores the new value.
    if (!hasAnimal_) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(MinigameSounds::JumpPlatform);
    }
    // The squeeze: a short squash of the platform on landing and on leaving.
    engine::Transform& t = GetTransform();
    // Goes down to 0.8 and back, 0.08 s each way. A squeeze already under way is left to finish,
    // so a new one can't start from a half-squashed scale.
    if (!engine::Tweens::IsTweening(t)) engine::Tweens::ScaleY(t, 0.8f, 0.08f).SetLoops(2, engine::LoopType::Yoyo);
}

void JumperPlatformV2::HasAnimal(bool value) {
    AnimalJumped();
    hasAnimal_ = value;
}

void JumperPlatformV2::Update() {
    if (!isCollapsing || !hasAnimal_) return;
    collapseTimer += engine::Time::DeltaTime();
    for (std::size_t i = 0; i < isPartBroken.size(); ++i) {
        // A long frame can pass several thresholds at once, and the loop then breaks each of those
        // pieces in the same frame.
        if (!isPartBroken[i] && collapseTimer > partCollapseTime * static_cast<float>(i + 1)) BreakPart(static_cast<int>(i));
    }
    if (collapseTimer >= collapseTime && OnCollapse && OnCollapse(GetGameObject().Id())) hasAnimal_ = false;
}

void JumperPlatformV2::BreakPart(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= isPartBroken.size()) return;
    if (hasAnimal_) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(MinigameSounds::GroundBreak);
    }
    // Marked before the piece is looked up, so a missing piece is not tried again every frame.
    isPartBroken[static_cast<std::size_t>(index)] = true;
    const std::size_t i = static_cast<std::size_t>(index);
    switch (variant) {
        case JumperPlatformVariant::Base: {
            engine::GameObject* piece = i < brokenParts.size() ? brokenParts[i].Get() : nullptr;
            if (piece == nullptr) return;
            auto* body = piece->GetComponent<engine::Rigidbody2D>();
            if (body == nullptr) body = piece->AddComponent<engine::Rigidbody2D>();
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->AddForce({0.0f, -BREAK_IMPULSE}, engine::ForceMode2D::Impulse);
            // Even pieces spin one way and odd ones the other, so neighbours tumble apart.
            body->AddTorque(index % 2 == 1 ? BREAK_TORQUE : -BREAK_TORQUE, engine::ForceMode2D::Impulse);
            engine::Object::Destroy(piece, 2.0f);
            break;
        }
        case JumperPlatformVariant::Bubble: {
            engine::GameObject* piece = i < brokenParts.size() ? brokenParts[i].Get() : nullptr;
            if (piece == nullptr) return;
            piece->SetActive(false);
            if (JumperParticleController* particles = JumperParticleController::Instance()) {
                particles->SpawnPopParticles(piece->GetTransform().Position(), &GetTransform());
            }
            break;
        }
        case JumperPlatformVariant::SpriteSwap: {
            if (engine::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && i < sprites.size()) sprite->SetLook(sprites[i]);
            const engine::Vector3 offset = i < particlePositions.size() ? particlePositions[i] : engine::Vector3{};
            if (JumperParticleController* particles = JumperParticleController::Instance()) {
                particles->SpawnPortalPopParticles(GetTransform().Position() + offset, &GetTransform());
            }
            break;
        }
    }
}

void JumperCoinV2::Update() {
    // The turn uses the common game clock, so coins spin in step, one full cycle about every 1.57
    // s.
    engine::Transform* t = coinTransform ? coinTransform.Get() : &GetTransform();
    t->SetLocalScale({static_cast<float>(std::sin(4.0 * engine::Time::TimeSinceStart())), 1.0f, 1.0f});
}

void JumperParticleController::Awake() {
    // The first spawner stays; a later one removes itself.
    if (instance_ && instance_.Get() != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
}

void JumperParticleController::OnDestroy() {
    // Only the registered spawner clears the entry, so a duplicate going away leaves the first in
    // place.
    if (instance_.Get() == this) instance_ = nullptr;
}

void JumperParticleController::SpawnPopParticles(const engine::Vector3& position, engine::Transform* parent) {
    Spawn(0, position, parent);
}

void JumperParticleController::SpawnPortalPopParticles(const engine::Vector3& position, engine::Transform* parent) {
    Spawn(1, position, parent);
}

void JumperParticleController::Spawn(std::size_t index, const engine::Vector3& position, engine::Transform* parent) {
    if (index >= particleTemplates.size()) return;
    engine::GameObject* go = engine::GameObject::Create("JumperPop", parent);
    go->GetTransform().SetPosition(position);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(particleTemplates[index]);
    sprite->SetSortingOrder(12);
    engine::Object::Destroy(go, 0.4f);
}
