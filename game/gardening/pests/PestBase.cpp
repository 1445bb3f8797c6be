/*
 * Runs a garden pest through growing, waiting, wandering, being tapped and being destroyed. The
 * state field decides what Update does each frame; while a pest is Tapped or Destroying, Update
 * leaves it alone and a tween or an animation ends that state. Init comes first, then LoadPestData
 * for a saved pest, then BeginGrowing or ForceGrowUp. SpritePest adds the swaying of grass, and
 * SpinePest overrides waiting, moving, tap response and destruction to keep a skeleton's animation
 * in step.
 */
#include "game/gardening/pests/PestBase.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/pests/PestsController.h"
#include "game/gardening/pests/PestsMap.h"

namespace Gardening::Pests {

// The depth of a point on the ground: x = -4, y = -2 gives -1.0 - 0.2 = -1.2.
float PestBase::GroundZ(float x, float y) { return y * 0.5f - std::fabs(x) * 0.05f; }

void PestBase::Init(const PestDataObject& pestData, engine::Transform* parent) {
    // Only the address is kept, so the data object must outlive the pest's use of it.
    data = &pestData;
    particlesParent = parent;
    isStatic = pestData.IsStatic();
    // Its own taps: the press scaling of buttons would fight the pest's squeeze.
    scaleDownMultiplier = 1.0f;
    isInteractive = true;
    clickSound = UISounds::None;
    if (coll != nullptr) {
        coll->SetSize(pestData.colliderSize);
        // Raises the box by half its height, so that its lower edge lies at the pest's origin.
        coll->SetOffset({0.0f, pestData.colliderSize.y * 0.5f});
    }
    ResetInitValues();
}

// Makes a pest that was destroyed before usable again: the collider switched off by
// DestroyAnimated comes back, and the old save record is dropped.
void PestBase::ResetInitValues() {
    if (coll != nullptr) coll->SetEnabled(true);
    isOnStagesCooldown = false;
    currentStagesCooldown = 0.0f;
    growProgress = 0.0f;
    tapCount = 0;
    currentGrowStage = 1;
    state = PestState::Idle;
    cachedSaveData.reset();
}

// Must follow Init, which resets these values, and precede BeginGrowing, which takes the starting
// size from growProgress.
void PestBase::LoadPestData(const PestSaveData& record) {
    cachedSaveData = record;
    growProgress = std::clamp(record.GP, 0.0f, 1.0f);
    currentGrowStage = std::max(1, record.GS);
    if (record.Pos) GetTransform().SetPosition(record.Pos->Vector());
}

const PestSaveData& PestBase::SaveData() {
    if (!cachedSaveData) cachedSaveData = PestSaveData(data->pestType);
    cachedSaveData->GS = currentGrowStage;
    // Rounds up to whole hundredths: 0.374 is saved as 0.38. The returned record is the pest's own
    // cache, rewritten by the next call and dropped by ResetInitValues.
    cachedSaveData->GP = std::ceil(growProgress * 100.0f) / 100.0f;
    cachedSaveData->Pos = SerializableVector3(GetTransform().Position());
    return *cachedSaveData;
}

int PestBase::GenerateCoinsReward() const {
    if (data->coinsReward <= 0) return 0;
    return data->ShouldReward() ? data->coinsReward : 0;
}

void PestBase::BeginGrowing() {
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    targetGrowTime = data->GenerateGrowingTime();
    // A kind without growing time is full-sized at once, which also keeps StepGrowing from
    // dividing by zero.
    if (targetGrowTime <= 0.0f) {
        GetTransform().SetLocalScale({data->targetSize, data->targetSize, 1.0f});
        BeginWaiting();
        return;
    }
    state = PestState::Growing;
    // A loaded pest resumes at its saved size: half grown with a target size of 0.8, it starts at
    // 0.4.
    const float s = data->targetSize * std::clamp(growProgress, 0.0f, 1.0f);
    GetTransform().SetLocalScale({s, s, 1.0f});
}

void PestBase::ForceGrowUp() {
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale({data->targetSize, data->targetSize, 1.0f});
    BeginWaiting();
}

// The common way into Idle, used when growth ends, when a move arrives and when no target can be
// found. It therefore marks the pest as fully grown each time and draws a new idle time for those
// that move.
void PestBase::BeginWaiting() {
    state = PestState::Idle;
    growProgress = 1.0f;
    isOnStagesCooldown = false;
    currentGrowStage = data->growStagesCount;
    if (!isStatic) currentMoveCooldown = data->GenerateIdleTime();
    FadeOutMoveSound();
}

bool PestBase::TryBeginMoving(float speedMultiplier) {
    if (isStatic) return false;
    engine::Vector3 target;
    if (!PestsMap::TryGetRandomPositionWithinBounds(target)) {
        BeginWaiting();
        return false;
    }
    // A grounded pest gets the depth of its target spot; the others keep their present z for the
    // whole move.
    target.z = data->isGrounded ? GroundZ(target.x, target.y) : GetTransform().Position().z;
    targetMovePosition = target;
    state = PestState::Moving;
    currentMoveSpeed = data->GenerateMoveSpeed() * speedMultiplier;
    // A loop that is still playing is kept, so a new target chosen in the middle of a move does
    // not stack a second sound.
    if (!moveAudioSource && !data->moveSounds.empty()) {
        if (SoundController* sounds = SoundController::Instance()) {
            const auto& clip = data->moveSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(data->moveSounds.size())))];
            moveAudioSource = sounds->PlayAudioClip(clip, {.isLooping = true});
        }
    }
    return true;
}

void PestBase::Update() {
    if (data == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    switch (state) {
        case PestState::Growing: StepGrowing(dt); break;
        case PestState::Idle:
            if (isStatic) break;
            currentMoveCooldown -= dt;
            if (currentMoveCooldown <= 0.0f) TryBeginMoving(1.0f);
            break;
        case PestState::Moving: StepMoving(dt); break;
        default: break;
    }
}

// Growth halts after each stage but the last. With three stages a pest growing from zero pauses at
// 1/3 and 2/3, so it needs its growing time plus two cooldowns. The burst and the sound come when
// a pause ends, not when it begins.
void PestBase::StepGrowing(float dt) {
    if (isOnStagesCooldown) {
        currentStagesCooldown -= dt;
        if (currentStagesCooldown <= 0.0f) {
            isOnStagesCooldown = false;
            PlayEffect(data->growBurstParticlesTemplate, growBurstParticles);
            PlayRandom(data->growSounds);
        }
        return;
    }
    growProgress += dt / targetGrowTime;
    const float s = data->targetSize * std::clamp(growProgress, 0.0f, 1.0f);
    GetTransform().SetLocalScale({s, s, 1.0f});
    // Checked before the stage threshold, so reaching full size leads to waiting and not to one
    // more pause.
    if (growProgress >= 1.0f) {
        BeginWaiting();
    } else if (growProgress >= static_cast<float>(currentGrowStage) / static_cast<float>(data->growStagesCount)) {
        ++currentGrowStage;
        isOnStagesCooldown = true;
        currentStagesCooldown = data->cooldownBetweenStages;
    }
}

void PestBase::StepMoving(float dt) {
    engine::Vector3 at = GetTransform().Position();
    engine::Vector3 to = targetMovePosition - at;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float step = currentMoveSpeed * dt;
    // Lands exactly on the target when this frame's step would reach or pass it; the zero test
    // also avoids dividing by a zero distance.
    at = distance <= step || distance == 0.0f ? targetMovePosition : at + to * (step / distance);
    // The ground depth bends at x = 0, so a straight line between two depths would be off: from x
    // = -2 to x = 2 at y = 0 both ends have z = -0.1, but the middle has 0.
    if (data->isGrounded) at.z = GroundZ(at.x, at.y);
    const engine::Vector3 left = targetMovePosition - at;
    if (left.x * left.x + left.y * left.y + left.z * left.z < MOVE_DIST_ERR_SQR) BeginWaiting();
    GetTransform().SetPosition(at);
}

void PestBase::Click() {
    OnPestClicked.Invoke();
    ++tapCount;
    // The killing tap skips the squeeze and the tap sound: with tapsToKill at 3, two taps squeeze
    // and the third destroys.
    if (tapCount >= data->tapsToKill) {
        DestroyAnimated(true);
        return;
    }
    scaleTween.Kill();
    if (state == PestState::Idle || state == PestState::Moving) {
        RespondToTapOnIdle();
    } else if (state == PestState::Growing || state == PestState::Tapped) {
        // Leaving Growing stops StepGrowing from setting the scale each frame, which would
        // override the squeeze.
        state = PestState::Tapped;
        Squeeze(true);
    }
    PlayEffect(data->tapParticlesTemplate, tapParticles);
    PlayRandom(data->tapSounds);
}

void PestBase::RespondToTapOnIdle() { Squeeze(false); }

void PestBase::Squeeze(bool backToGrowing) {
    const engine::Vector3 scale = GetTransform().LocalScale();
    scaleTween = engine::Tweens::Scale(GetTransform(), scale * TAP_ANIM_SCALE, TAP_ANIM_TIME)
                     .SetEase(engine::Ease::OutSine)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .OnComplete([this, backToGrowing] {
                         // Growth resumes only if the pest is still Tapped, so a state entered in
                         // the meantime is not overwritten.
                         if (backToGrowing && state == PestState::Tapped) state = PestState::Growing;
                     });
}

void PestBase::DestroyAnimated(bool playSound) {
    // A second call during the animation is ignored, so the effect, the sound and the tween are
    // not started again.
    if (state == PestState::Destroying) return;
    state = PestState::Destroying;
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(GetTransform(), GetTransform().LocalScale() * DESTROY_ANIM_SCALE, DESTROY_ANIM_TIME)
                     .SetEase(engine::Ease::OutSine)
                     .OnComplete([this] { DestroyInstantly(); });
    PlayEffect(data->killParticlesTemplate, killParticles);
    FadeOutMoveSound();
    // Takes the collider out of play while the pest is still visible; ResetInitValues turns it
    // back on.
    if (coll != nullptr) coll->SetEnabled(false);
    if (playSound) PlayRandom(data->destroySounds);
}

void PestBase::DestroyInstantly() {
    scaleTween.Kill();
    state = PestState::Idle;
    GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // Listeners are told while the object is still active. It is switched off right after them, so
    // a listener that activates it again would see that undone.
    OnPestDestroyed.Invoke(*this);
    GetGameObject().SetActive(false);
}

void PestBase::PlayEffect(const std::optional<PestParticlesTemplate>& kind, engine::ParticleSystem*& instance) {
    if (!kind) return;
    // The system is built on first use and stored through the reference in the caller's field.
    // Later calls only move and replay it, with the settings of the first template.
    if (instance == nullptr) {
        // Hung under particlesParent and not under the pest, so the pest shrinking to nothing or
        // being switched off does not take the effect with it.
        engine::GameObject* go = engine::GameObject::Create(std::string(EnumName(data->pestType)) + "Effect", particlesParent);
        instance = go->AddComponent<engine::ParticleSystem>();
        auto& main = instance->Main();
        main.loop = false;
        main.playOnAwake = false;
        main.startLifetime = kind->lifetime;
        main.startSpeed = kind->speed;
        main.startSize = kind->size;
        main.startColor = kind->color;
        main.duration = kind->lifetime;
        // No steady stream: the whole count is released in a single burst at time zero.
        instance->Emission().rateOverTime = 0.0f;
        instance->Emission().bursts.push_back({0.0f, kind->count});
        instance->Shape().radius = 0.2f;
        main.gravityModifier = kind->gravity;
        if (kind->look) {
            instance->ParticleLook() = *kind->look;
            instance->ParticleLook().size = {1.0f, 1.0f};  // the particle's own size scales it
        }
        instance->SizeOverLifetime().enabled = true;
        instance->SizeOverLifetime().startScale = 1.0f;
        instance->SizeOverLifetime().endScale = 0.3f;
        instance->SetSortingOrder(45);
    }
    instance->GetTransform().SetPosition(GetTransform().Position());
    instance->Play();
}

void PestBase::PlayRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (clips.empty()) return;
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    sounds->PlayAudioClip(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void PestBase::FadeOutMoveSound() {
    engine::AudioSource* playing = moveAudioSource.Source();
    if (playing == nullptr) return;
    // The sound may end, or go with the scene, before the fade does: the handle then
    // reaches nothing.
    const SoundHandle sound = moveAudioSource;
    // The field is emptied before the fade starts, so a new move can begin its own loop at once
    // and a second call does not fade the same sound again.
    moveAudioSource.Reset();
    engine::Tweens::Value(playing->Volume(), 0.0f, SOUND_FADE_DURATION_SECONDS, [sound](const float& v) {
        sound.SetVolume(v);
    }).OnComplete([sound] {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(sound);
    });
}

// --- the two looks -----------------------------------------------------------------------

void SpritePest::Init(const PestDataObject& pestData, engine::Transform* parent) {
    PestBase::Init(pestData, parent);
    if (sprite == nullptr) return;
    if (pestData.pestSprite) sprite->SetLook(*pestData.pestSprite);
    sprite->SetSortingOrder(SortingOrder());
    const int kind = static_cast<int>(pestData.pestType);
    // Tests a range of enum values, so Grass1 to Grass6 must stay consecutive, with no other kind
    // among them.
    const bool grass = kind >= static_cast<int>(PestTypes::Grass1) && kind <= static_cast<int>(PestTypes::Grass6);
    sways = grass && swayMaterial;
    if (sways) sprite->SetSharedMaterial(swayMaterial);
    // Clears a lean left over from an earlier use of the same object as grass.
    if (!sways) GetTransform().SetLocalEulerAngles(engine::Vector3::Zero());
}

void SpritePest::LateUpdate() {
    if (!sways) return;
    static const int TIME = engine::Material::PropertyToID(PestsController::SWAY_TIME_PROPERTY);
    // Shifts the swing by 0.9 radians per unit of x, so neighbouring tufts do not lean in unison
    // although they read the same time from the shared material.
    const float phase = GetTransform().Position().x * 0.9f;
    const float lean = std::sin(swayMaterial->GetFloat(TIME) * SWAY_SPEED + phase) * SWAY_DEGREES;
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, lean});
}

void SpinePest::Init(const PestDataObject& pestData, engine::Transform* parent) {
    PestBase::Init(pestData, parent);
    if (area != nullptr) {
        engine::PlaceholderLook clear = area->Look();
        // Gives the area the collider's size, so the two cover the same extent.
        clear.size = pestData.colliderSize;
        area->SetLook(clear);
        area->SetSortingOrder(SortingOrder());
    }
    if (skeletonRenderer != nullptr) skeletonRenderer->SetSortingOrder(SortingOrder() + 1);
    if (skeleton == nullptr) return;
    skeleton->Initialize(false);
    if (engine::Skeleton* s = skeleton->GetSkeleton()) {
        s->SetSkin(pestData.spine.skinName);
        // Changing the skin alone can leave attachments of the previous one in the slots; the
        // setup pose fills them from the new skin.
        s->SetSlotsToSetupPose();
    }
    LoopIdle();
}

void SpinePest::LoopIdle() {
    if (skeleton == nullptr || skeleton->GetAnimationState() == nullptr) return;
    skeleton->GetAnimationState()->SetAnimation(0, data->spine.idleAnimation, true);
    // Undoes the faster playback of a frightened move.
    skeleton->SetTimeScale(1.0f);
}

bool SpinePest::TryBeginMoving(float speedMultiplier) {
    if (!PestBase::TryBeginMoving(speedMultiplier)) return false;
    if (skeleton != nullptr) {
        const bool right = targetMovePosition.x > GetTransform().Position().x;
        const bool facesLeft = data->spine.facingDirection == 1;
        // The skeleton is turned only when its drawn direction and its way differ: one drawn
        // facing left gets 180 degrees for a target on the right and 0 for one on the left. An
        // equal x counts as left.
        const float yaw = right ? (facesLeft ? 180.0f : 0.0f) : (facesLeft ? 0.0f : 180.0f);
        skeleton->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        // Speeds the animation up by the same factor as the movement.
        skeleton->SetTimeScale(speedMultiplier);
    }
    return true;
}

void SpinePest::BeginWaiting() {
    PestBase::BeginWaiting();
    LoopIdle();
}

void SpinePest::RespondToTapOnIdle() {
    PestBase::RespondToTapOnIdle();
    // Flees to a new random spot, also when it was already moving; a static pest stays where it is
    // and only gets the squeeze.
    TryBeginMoving(SCARED_SPEED_MULTIPLIER);
}

void SpinePest::DestroyAnimated(bool playSound) {
    // Without a disappearing animation, or a skeleton to play it on, the shrinking of the base
    // class is used.
    if (data->spine.customDisappearAnimation.empty() || skeleton == nullptr || skeleton->GetAnimationState() == nullptr) {
        PestBase::DestroyAnimated(playSound);
        return;
    }
    if (state == PestState::Destroying) return;
    state = PestState::Destroying;
    scaleTween.Kill();
    if (coll != nullptr) coll->SetEnabled(false);
    auto entry = skeleton->GetAnimationState()->SetAnimation(0, data->spine.customDisappearAnimation, false);
    if (entry) {
        entry->OnComplete() += [this](engine::TrackEntry&) {
            // Here the kill effect waits for the end of the animation, whereas the base class
            // plays it at the start.
            PlayEffect(data->killParticlesTemplate, killParticles);
            DestroyInstantly();
        };
    } else {
        // With no entry there would be no completion to finish the removal, so it is done at once.
        DestroyInstantly();
    }
    FadeOutMoveSound();
    if (playSound) PlayRandom(data->destroySounds);
}

}  // namespace Gardening::Pests
