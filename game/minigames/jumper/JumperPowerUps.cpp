// The jumper's trampolines and rockets, and the rocket flight of the endless climb into
// space, where the portal preset's grid takes over.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/jumper/JumperControllerV2.h"
#include "game/minigames/jumper/JumperPlatformV2.h"
#include "game/minigames/jumper/JumperScenery.h"
#include "game/minigames/jumper/JumperUIController.h"

using engine::GameObject;
using engine::Vector3;

// --- the power-ups' own figures -----------------------------------------------------------

namespace {

// Gives null for a power-up drawn as a plain sprite, which has no animator; callers then skip the
// animation and still do the rest.
engine::AnimationState* StateOf(const JumperPowerUp& powerUp) {
    engine::SkeletonAnimation* figure = powerUp.powerUpAnimator.Get();
    return figure ? figure->GetAnimationState() : nullptr;
}

}  // namespace

void JumperPowerupRocket::Start() {
    if (engine::AnimationState* state = StateOf(*this)) state->SetAnimation(0, idleAnim, true);
}

void JumperPowerupRocket::StartEngine() {
    SoundController* sounds = SoundController::Instance();
    // Set even when there is no sound controller, so that the running state follows the flight and
    // not the sound.
    engineOn_ = true;
    if (sounds == nullptr) return;
    sounds->PlayMinigameSound(MinigameSounds::JumperRocketStart);
    // The handle is kept because the loop does not end by itself: moving, fading and stopping it
    // all go through this handle.
    rocketEngineAudioSource = sounds->PlayMinigameSound(
        MinigameSounds::JumperRocketEngine,
        {.isSpatial = true, .positionX = GetTransform().Position().x, .fadeDuration = ENGINE_FADE, .isLooping = true});
}

void JumperPowerupRocket::PlayAnimationSequence() {
    StartEngine();
    engine::AnimationState* state = StateOf(*this);
    if (state == nullptr) return;
    state->SetAnimation(0, startAnim, false);
    // Flying until the flight ends: its end (PlayEndAnim) shuts the engine off as it starts.
    state->AddAnimation(0, activeAnim, true, 0.0f);
    shutOffWithEnd_ = true;
}

// The timed flight: start, active for the given seconds, then the end animation and the engine's
// shut-off. The untimed version instead waits for an outside call to PlayEndAnim.
void JumperPowerupRocket::PlayAnimationSequence(float activeDuration) {
    StartEngine();
    if (engine::AnimationState* state = StateOf(*this)) {
        state->SetAnimation(0, startAnim, false);
        state->AddAnimation(0, activeAnim, true, 0.0f);
    }
    engine::Ref<JumperPowerupRocket> self = this;
    // The delayed call shuts the engine off itself, so PlayEndAnim must not do it as well.
    shutOffWithEnd_ = false;
    engine::Tweens::DelayedCall(activeDuration, [self] {
        if (!self) return;
        self->PlayEndAnim();
        // Tied to the rocket as its target, so OnDestroy can cancel the call; the Ref check covers
        // a rocket that has gone by then.
        self->OnEngineShutOff();
    }).SetTarget(this);
}

void JumperPowerupRocket::PlayEndAnim() {
    if (engine::AnimationState* state = StateOf(*this)) state->SetAnimation(0, endAnim, false);
    if (shutOffWithEnd_) OnEngineShutOff();
}

void JumperPowerupRocket::OnEngineShutOff() {
    shutOffWithEnd_ = false;
    // Lets the shut-off be called more than once: the end sound and the fade happen only the first
    // time after a start.
    if (!engineOn_) return;
    engineOn_ = false;
    SoundController* sounds = SoundController::Instance();
    if (sounds) sounds->PlayMinigameSound(MinigameSounds::JumperRocketEnd);
    if (sounds) sounds->StopAudioSourceWithFade(rocketEngineAudioSource, ENGINE_FADE);
    rocketEngineAudioSource.Reset();
}

void JumperPowerupRocket::Update() {
    // The engine's hum comes from where the rocket is.
    if (engine::AudioSource* engineSound = rocketEngineAudioSource.Source()) {
        engineSound->GetTransform().SetPosition(GetTransform().Position());
    }
}

void JumperPowerupRocket::OnDestroy() {
    // Cancels a pending timed ending, then fades the hum out so that it can't go on after its
    // rocket. No end sound plays here.
    engine::Tweens::Kill(*this);
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSourceWithFade(rocketEngineAudioSource, ENGINE_FADE);
    rocketEngineAudioSource.Reset();
}

void JumperPowerUpTrampoline::Start() {
    if (engine::SkeletonAnimation* figure = powerUpAnimator.Get()) {
        if (engine::AnimationState* state = figure->GetAnimationState()) {
            state->SetTimeScale(ANIMATION_SPEED);
            state->SetAnimation(0, idleAnim, true);
        }
    }
}

void JumperPowerUpTrampoline::OnTriggerEnter2D(engine::Collider2D&) { Bounce(); }

// Reached both through the trigger and through ExecutePowerUp for the same landing; whichever
// comes first does the work and the other finds fired_ set.
void JumperPowerUpTrampoline::Bounce() {
    if (fired_) return;
    fired_ = true;
    if (engine::Collider2D* trigger = col.Get()) trigger->SetEnabled(false);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(MinigameSounds::JumperTrampoline);
    if (engine::AnimationState* state = StateOf(*this)) {
        state->SetAnimation(0, jumpAnim, false);
        // Queued behind the jump, so the trampoline settles into its idle loop once the throw is
        // over.
        state->AddAnimation(0, idleAnim, true, 0.0f);
    }
}

// --- the controller's power-up steps ----------------------------------------------------------

void JumperControllerV2::SetPowerupSpawnMap() {
    powerupSpawnDistances.clear();
    const int top = levelTopRow;
    const int last = Preset().LastLevelDistance();
    if (top > 0 && top < last) {
        // The longest level sets the length of a stretch, and the level is cut into ceil(top / a)
        // of them. With a = 40 and a top row of 100 there are 3 stretches of 33 rows; first is 17,
        // half a stretch rounded up, and the rows are 17, 51, 85 and 119. The max keeps the
        // divisor above zero.
        const int a = std::max(1, static_cast<int>(static_cast<float>(last) * POWERUP_SPAWN_THRESHOLD));
        const int b = static_cast<int>(std::ceil(static_cast<float>(top) / static_cast<float>(a)));
        const int s = b > 0 ? top / b : top;
        const int first = s - s / 2;
        // The loop includes k = b, so the list can end past the top row. Such an entry has no
        // effect, since no power-up is placed that high.
        for (int k = 0; k <= b; ++k) powerupSpawnDistances.push_back(first + k * 2 * first);
    } else {
        // Without a top row, or with one at or past the longest level, a single fixed row is used.
        powerupSpawnDistances.push_back(DEFAULT_POWERUP_ROW_INDEX);
    }
}

// Decides whether the path platform just made gets a power-up. It reads gridTopIndex as that
// platform's row, so it has to run before GenerateRow advances the counter.
void JumperControllerV2::TryAddPowerUps(JumperPlatformV2& platform) {
    const JumperPresetData& preset = Preset();
    // The rocket to space is tested first, so neither the level limit nor the list of spawn rows
    // can hold it back.
    if (CanDoSpaceTransition() && gridTopIndex == SPACE_TRANSITION_PLATFORM + 4 - preset.gridHeight) {
        AddPowerUp(platform, spaceTransitionRocket);
        return;
    }
    if (jumperLevel < preset.powerupSpawnLevel) return;
    if (std::find(powerupSpawnDistances.begin(), powerupSpawnDistances.end(), gridTopIndex) == powerupSpawnDistances.end()) return;
    // A letter or gift keeps its place; a coin doesn't block the power-up and is removed by
    // AddPowerUp.
    if (platform.pickUpLetter || platform.gift) return;
    // Power-ups never stand in the rows whose landing row lies past a level's gift.
    if (levelTopRow >= 1 && levelTopRow != SPACE_TRANSITION_PLATFORM && gridTopIndex + preset.powerupSkipDistance >= levelTopRow) return;
    // Where the level's top is the space transition row, ordinary power-ups are always
    // trampolines; elsewhere the two kinds are equally likely.
    const bool rocket = levelTopRow != SPACE_TRANSITION_PLATFORM && engine::Random::Range(0, 2) == 1;
    AddPowerUp(platform, rocket ? preset.rocketTemplate : preset.trampolineTemplate);
}

// Builds the power-up as a child of the platform, so it moves along with the world shift and goes
// when the platform is recycled. The figure, the trigger and the jump target hang on it
// separately.
void JumperControllerV2::AddPowerUp(JumperPlatformV2& platform, const JumperPowerUpTemplate& kind) {
    if (platform.coin) {
        engine::Object::Destroy(platform.coin.Get());
        platform.coin = nullptr;
    }
    const bool isRocket = kind.type == JumperPowerUpType::Rocket;
    GameObject* go = GameObject::Create(isRocket ? "Rocket" : "Trampoline", &platform.GetTransform());
    go->GetTransform().SetPosition(platform.GetTransform().Position() + Vector3{0.0f, kind.standOffset, 0.01f});
    JumperPowerUp* power = nullptr;
    if (isRocket) {
        power = go->AddComponent<JumperPowerupRocket>();
    } else {
        auto* trampoline = go->AddComponent<JumperPowerUpTrampoline>();
        auto* trigger = go->AddComponent<engine::BoxCollider2D>();
        trigger->SetSize({0.7f, 0.3f});
        trigger->SetIsTrigger(true);
        // Kept so that Bounce can switch the trigger off after the first landing.
        trampoline->col = trigger;
        power = trampoline;
    }
    if (!kind.skeleton.empty()) {
        // The figure: the power-up's skeleton, standing on the platform.
        GameObject* figure = GameObject::Create("Figure", &go->GetTransform());
        // The scale goes on the figure alone, so the trigger size and the offset of the jump
        // target stay in world units.
        figure->GetTransform().SetLocalScale({kind.scale, kind.scale, 1.0f});
        auto* animator = figure->AddComponent<engine::SkeletonAnimation>();
        animator->SetSkeletonDataAsset(kind.skeleton);
        animator->Initialize(false);
        if (auto* renderer = figure->GetComponent<engine::Renderer>()) renderer->SetSortingOrder(4);
        power->powerUpAnimator = animator;
    } else {
        // Without a skeleton the power-up is a still picture and powerUpAnimator stays empty.
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(kind.look);
        sprite->SetSortingOrder(4);
    }
    GameObject* target = GameObject::Create("AnimalJumpTarget", &go->GetTransform());
    // The target is a child too, so its position stays right after the platform has been moved
    // down.
    target->GetTransform().SetPosition(go->GetTransform().Position() + kind.animalJumpTarget);
    power->type = kind.type;
    power->animalJumpTarget = &target->GetTransform();
    platform.InitPowerup(power);
    engine::Log::Info(std::string("Jumper: a ") + (isRocket ? "rocket" : "trampoline") + " on row " + std::to_string(gridTopIndex));
}

// Sends the creature up by the kind of power-up. A rocket either skips rows or, when the space
// transition is possible, leaves for the portal preset; a trampoline skips rows by an ordinary,
// longer jump.
void JumperControllerV2::ExecutePowerUp(JumperPowerUp& powerUp) {
    const JumperPresetData& preset = Preset();
    engine::Log::Info(std::string("Jumper: the ") + (powerUp.Type() == JumperPowerUpType::Rocket ? "rocket" : "trampoline") +
                      " takes the creature up");
    Vector3 target;
    if (powerUp.Type() == JumperPowerUpType::Rocket) {
        if (!CanDoSpaceTransition()) {
            // Supplies the landing point and also swaps a collapsing platform there for a plain
            // one, so the creature comes down on something that holds.
            TrySetCorrectPlatformInRow(preset.powerupSkipDistance, target);
            DoRocketJump(powerUp, preset.powerupSkipDistance, target);
        } else {
            DoTransitionToSpace(powerUp);
        }
        return;
    }
    if (auto* trampoline = dynamic_cast<JumperPowerUpTrampoline*>(&powerUp)) trampoline->Bounce();
    // The position isn't used here, but the call still matters: SkipTrampolineRows passes over
    // collapsing platforms, and this replaces one on the landing row first. It must run before
    // animalY moves.
    TrySetCorrectPlatformInRow(preset.powerupSkipDistance, target);
    SkipTrampolineRows(preset.powerupSkipDistance, preset.powerupSkipDuration, false);
}

// Moves the creature's row up by count, builds the same number of rows, and looks for a path
// platform to land on. If the row has none, it climbs one row at a time; the guard ends the search
// after four grid heights of tries.
void JumperControllerV2::SkipTrampolineRows(int count, float skipDuration, bool recursiveCall) {
    const JumperPresetData& preset = Preset();
    bool retryScan = recursiveCall;
    bool generatedExtra = false;
    for (int guard = 0; guard < preset.gridHeight * 4; ++guard) {
        const bool generate = retryScan || (levelTopRow >= 1 && gridTopIndex < levelTopRow) || animalY + count >= gridTopIndex - gridIndex;
        if (generate) {
            for (int i = 0; i < count; ++i) GenerateRow();
            animalY += count;
            totalCurrentHeightReached += count;
            // The row is wrapped for the scan and the wrap remembered. With a height of 20, row 15
            // plus 10 is scanned as 5 and set back to 25 before the jump, the form in which
            // RepositionUpdate expects a creature that has passed the ring's end.
            if (animalY >= preset.gridHeight) {
                animalY -= preset.gridHeight;
                loopedBackDuringJump = true;
            }
        } else {
            // Aims straight at the slot of the level's top row: top row 50 with a height of 20 is
            // slot 10.
            animalY = levelTopRow % preset.gridHeight;
            loopedBackDuringJump = true;
        }
        // The world shift can leave animalY at -1, which stands for the last slot.
        const int row = animalY < 0 ? animalY + preset.gridHeight : animalY;
        for (int c = 0; c < preset.gridWidth; ++c) {
            JumperPlatformV2* platform = PlatformAt(row, c);
            // A landing place must be an active path platform that is neither fake, broken nor
            // collapsing.
            if (platform == nullptr || platform->IsPlatformFake() || platform->IsPlatformBroken() || platform->IsPlatformCollapsing() ||
                !platform->GetGameObject().ActiveSelf() || !platform->IsCorrectPath) {
                continue;
            }
            // Set before the jump is started, so that it lasts as long as the skip.
            ActiveJumpDuration = skipDuration;
            if (loopedBackDuringJump) {
                loopedBackDuringJump = false;
                totalCurrentHeightReached += preset.gridHeight;
                animalY += preset.gridHeight;
            }
            ResetToPlatform(*platform, c, 0.0f);
            return;
        }
        animalY += 1;
        totalCurrentHeightReached += 1;
        // At most one extra row is built during the search, and only from a retry pass on.
        if (!generatedExtra && retryScan) {
            GenerateRow();
            generatedExtra = true;
        }
        // The retries must not skip again: with count at 0 the next pass builds no rows and only
        // looks one row higher.
        count = 0;
        retryScan = true;
    }
    engine::Log::Error("Jumper: the trampoline found no platform to land on");
}

// Flies the creature up inside the rocket and lets it hop out near the end. The creature is hidden
// meanwhile, and its row and column change only in OnRocketPowerupDone, after the hop.
void JumperControllerV2::DoRocketJump(JumperPowerUp& rocket, int distance, Vector3 target) {
    // The rocket leaves its platform, which may be recycled while rows are built during the
    // flight; as a child it would be destroyed with it.
    rocket.GetTransform().SetParent(nullptr, true);
    if (engine::Transform* creature = animal.Get()) creature->GetGameObject().SetActive(false);
    jumperState = JumperState::INROCKET;
    if (auto* ship = dynamic_cast<JumperPowerupRocket*>(&rocket)) ship->PlayAnimationSequence();
    const JumperPresetData& preset = Preset();
    // Worked out before the target is raised: the camera settles on the landing row, while the
    // rocket flies 2.5 higher so that the creature can drop onto the platform.
    const float cameraY = target.y + preset.jumperCamOffset;
    target.y += 2.5f;
    if (engine::Camera* camera = gameCamera.Get()) {
        engine::Transform& t = camera->GetTransform();
        engine::Tweens::Move(t, {t.Position().x, cameraY, t.Position().z}, preset.powerupSkipDuration).SetEase(engine::Ease::InOutSine);
    }
    engine::Ref<JumperControllerV2> self = this;
    engine::Ref<JumperPowerUp> ship = &rocket;
    // Shared because the callback runs on every tween step and has to remember between them that
    // the hand-over has happened.
    auto landed = std::make_shared<bool>(false);
    engine::Tweens::Move(rocket.GetTransform(), target, preset.powerupSkipDuration);
    engine::Tweens::Value(0.0f, 1.0f, preset.powerupSkipDuration, [self, ship, landed, distance, target](float progress) {
            // The hand-over comes at 94 % of the flight, so the hop begins while the rocket is
            // still finishing its rise.
            if (!self || !ship || *landed || progress <= 0.94f) return;
            *landed = true;
            JumperControllerV2& c = *self.Get();
            if (engine::Transform* creature = c.animal.Get()) {
                creature->GetGameObject().SetActive(true);
                creature->SetPosition(ship->GetTransform().Position());
                engine::Tweens::Scale(*creature, 1.0f, 0.7f).SetEase(engine::Ease::OutCubic);
                c.jumpStart = creature->Position();
            }
            if (auto* rocketFigure = dynamic_cast<JumperPowerupRocket*>(ship.Get())) rocketFigure->PlayEndAnim();
            // One new row for each row flown over, so the stock of rows above the creature is the
            // same as after that many jumps.
            for (int i = 0; i < distance; ++i) c.GenerateRow();
            // Takes the 2.5 off again, which gives the platform's own position.
            c.jumpEnd = {target.x, target.y - 2.5f, c.jumpStart.z};
            c.StartCoroutine(c.JumpOutOfRocket([self] {
                if (self) self->OnRocketPowerupDone();
            }));
            // The rocket stays two more seconds, which leaves time for its end animation.
            engine::Object::Destroy(&ship->GetGameObject(), 2.0f);
        }).SetTarget(this);
}

// Moves the creature along an arc from jumpStart to jumpEnd, at 0.6 of the normal jump height,
// then calls completion in the frame it arrives. Both points must be set before it starts. The
// timer runs at jumpSpeed: a duration of 1 at speed 2 takes half a second.
engine::Routine JumperControllerV2::JumpOutOfRocket(std::function<void()> completion) {
    const JumperPresetData& preset = Preset();
    const float height = 0.6f * preset.jumpHeight;
    jumpTimer = 0.0f;
    while (true) {
        jumpTimer += engine::Time::DeltaTime() * preset.jumpSpeed;
        if (engine::Transform* creature = animal.Get()) {
            creature->SetPosition(MathHelper::Parabola(jumpStart, jumpEnd, height, jumpTimer / ActiveJumpDuration));
        }
        if (jumpTimer >= ActiveJumpDuration) break;
        co_await engine::NextFrame();
    }
    completion();
}

// Brings the grid state up to the landing: the row moves by the skip and wraps, and the column is
// read from the path platform there. The normal end of a jump follows once the state is back to
// GAMEPLAY, and the world shift comes last.
void JumperControllerV2::OnRocketPowerupDone() {
    const JumperPresetData& preset = Preset();
    animalY += preset.powerupSkipDistance;
    if (animalY >= preset.gridHeight) animalY -= preset.gridHeight;
    for (int c = 0; c < preset.gridWidth; ++c) {
        if (JumperPlatformV2* platform = PlatformAt(animalY, c); platform && platform->IsCorrectPath) animalX = c;
    }
    totalCurrentHeightReached += preset.powerupSkipDistance;
    jumperState = JumperState::GAMEPLAY;
    OnJumpEnd();
    RepositionOnRocketEnd();
}

void JumperControllerV2::RepositionOnRocketEnd() {
    const JumperPresetData& preset = Preset();
    const float d = preset.repositionDistance;
    engine::Transform* creature = animal.Get();
    // Looks at the creature's real height instead of its row, because animalY has already been
    // wrapped. For the same reason animalY isn't lowered below, unlike in RepositionUpdate.
    if (creature == nullptr || d <= 0.0f || creature->Position().y < d) return;
    MoveWorldDown(d);
    gridIndex -= preset.gridHeight;
    chunkIndex += 1;
    UpdateBackgroundChunkIndex();
}

// Runs several timed parts at once: rocket and camera climb together, the grid is exchanged for
// the portal one 1.5 s into the flight, and the sky follows the transition gradient. When the
// climb ends, the creature hops out and OnSpaceTransitionDone settles the state.
void JumperControllerV2::DoTransitionToSpace(JumperPowerUp& rocket) {
    rocket.GetTransform().SetParent(nullptr, true);
    if (engine::Transform* creature = animal.Get()) creature->GetGameObject().SetActive(false);
    jumperState = JumperState::INROCKET;
    if (auto* figure = dynamic_cast<JumperPowerupRocket*>(&rocket)) figure->PlayAnimationSequence(3.0f);
    const Vector3 target = rocket.GetTransform().Position() + Vector3{0.0f, 281.0f, 0.0f};
    if (engine::ParticleSystem* trail = rocketParticles.Get()) {
        // Carried under the rocket, it sheds its stars in the world: they stay behind as it rises.
        trail->GetTransform().SetParent(&rocket.GetTransform(), false);
        trail->GetTransform().SetLocalPosition({0.0f, -0.2f, 0.0f});
    }
    EnableStarTrailParticles(3.88f, 0.5f, 1.5f, 80.0f, 0.25f, 2.0f);
    engine::Ref<JumperControllerV2> self = this;
    engine::Ref<JumperPowerUp> ship = &rocket;
    engine::Tweens::Move(rocket.GetTransform(), target, SPACE_TRANSITION_DURATION)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, ship, target] {
            if (!self) return;
            JumperControllerV2& c = *self.Get();
            if (engine::Transform* creature = c.animal.Get()) {
                creature->GetGameObject().SetActive(true);
                if (ship) creature->SetPosition(ship->GetTransform().Position());
                engine::Tweens::Scale(*creature, 1.0f, 0.7f).SetEase(engine::Ease::OutCubic);
                c.jumpStart = creature->Position();
            }
            // Only a point for the hop itself. OnSpaceTransitionDone replaces it with the place of
            // the landing platform.
            c.jumpEnd = {target.x, target.y, -0.01f};
            c.StartCoroutine(c.JumpOutOfRocket([self] {
                if (self) self->OnSpaceTransitionDone();
            }));
            if (ship) engine::Object::Destroy(&ship->GetGameObject(), 2.0f);
        });
    if (engine::Camera* camera = gameCamera.Get()) {
        engine::Transform& t = camera->GetTransform();
        engine::Tweens::Move(t, t.Position() + Vector3{0.0f, 279.0f, 0.0f}, SPACE_TRANSITION_DURATION).SetEase(engine::Ease::InSine);
    }
    engine::Tweens::DelayedCall(1.5f, [self] {
        if (self) self->SwitchToSpacePreset();
    }).SetTarget(this);
    // The sky runs through the transition's gradient as the camera rises, one colour over it all.
    activeGradient = spaceTransitionGradient;
    activeGradientMultiplier = 0.007f;
    transitionGradientMult = 0;
    skyGradientOffset = 0.0f;
    // The gradient is measured from the camera's height at departure.
    if (engine::Camera* camera = gameCamera.Get()) transitionGradientOffset = camera->GetTransform().Position().y;
}

void JumperControllerV2::EnableStarTrailParticles(float disableTime, float minSpeed, float maxSpeed, float customEmission,
                                                  float minSpeedClamp, float lifetime) {
    engine::ParticleSystem* trail = rocketParticles.Get();
    if (trail == nullptr) return;
    trail->Emission().rateOverTime = customEmission;
    trail->Main().startLifetime = lifetime;
    trail->Main().startSpeed = {minSpeed, maxSpeed};
    trail->Play();
    // The stars slow down as the flight goes on, then the trail stops (its rate and
    // lifetime stay as set).
    engine::Ref<engine::ParticleSystem> ref = trail;
    engine::Tweens::Value(0.0f, 1.0f, disableTime, [ref, minSpeed, maxSpeed, minSpeedClamp](float v) {
        if (!ref) return;
        // The clamp stops the slowing at a lowest share: with speeds of 0.5 to 1.5 and a clamp of
        // 0.25, v = 0.5 gives 0.25 to 0.75, and from v = 0.75 on they stay at 0.125 to 0.375.
        const float factor = std::clamp(1.0f - v, minSpeedClamp, 1.0f);
        ref->Main().startSpeed = {minSpeed * factor, maxSpeed * factor};
    })
        .OnComplete([ref] {
            if (ref) ref->Stop();
        })
        .SetTarget(trail);
}

void JumperControllerV2::DestroyGrid() {
    for (auto& row : gridPlatforms) {
        for (auto& slot : row) {
            if (JumperPlatformV2* platform = slot.Get()) engine::Object::Destroy(&platform->GetGameObject());
            // Cleared at once, so lookups no longer find a platform that is due for destruction.
            slot = nullptr;
        }
    }
}

// Replaces the level's grid with the portal preset's during the flight. The new rows are built at
// the usual height and then lifted to where the rocket will arrive.
void JumperControllerV2::SwitchToSpacePreset() {
    // With no top row, GenerateRow keeps building without end and the path is no longer steered to
    // the middle.
    levelTopRow = 0;
    // Generation starts at slot 1 and leaves slot 0 free for the landing platform.
    gridIndex = 1;
    if (JumperUIController* ui = uiController.Get()) ui->ChangeToSpacePreset();
    presetController.SwitchPresetWithoutSky(JumperPresetTypes::Portal);
    UpdatePopups(JumperPresetTypes::Portal);
    DestroyGrid();
    // Read after the switch, since the new preset may have other grid dimensions; the rows below
    // must use those.
    const JumperPresetData& preset = Preset();
    gridPlatforms.assign(static_cast<std::size_t>(preset.gridHeight),
                         std::vector<engine::Ref<JumperPlatformV2>>(static_cast<std::size_t>(preset.gridWidth)));
    // The path column of the first new row, saved here because GenerateRow moves it on. The
    // landing platform goes beside it, on the side the creature comes from.
    int c = correctPathX;
    for (int i = 0; i < preset.gridHeight - 4; ++i) GenerateRow();
    const JumperPlatformV2* first = PlatformAt(1, c);
    const float creatureX = animal ? animal->Position().x : 0.0f;
    c += first && creatureX < first->GetTransform().Position().x ? -1 : 1;
    c = std::clamp(c, 0, preset.gridWidth - 1);
    const int savedPath = correctPathX;
    correctPathX = c;
    // It counts as part of the path, through the borrowed correctPathX, and lies 0.5 lower than a
    // normal row 0 would.
    CreatePlatform(preset.platformTemplates.front(), {GetXPosInGrid(c), preset.firstOffset - 0.5f, 0.0f}, 0, c);
    correctPathX = savedPath;
    for (auto& row : gridPlatforms) {
        for (auto& slot : row) {
            if (JumperPlatformV2* platform = slot.Get()) {
                engine::Transform& t = platform->GetTransform();
                t.SetPosition(t.Position() + Vector3{0.0f, SPACE_TRANSITION_DISTANCE, 0.0f});
            }
        }
    }
    // The creature stands on the row-0 platform when it lands: that is its grid place now.
    animalX = c;
    animalY = 0;
    UpdateAssets(false);
    TransitionedToSpace = true;
    chunkOffsetForSpaceTransition = chunkIndex;
}

void JumperControllerV2::OnSpaceTransitionDone() {
    PlayAnimation(IDLE_ANIMATION, true);
    isJumping = false;
    jumpTimer = 0.0f;
    ActiveJumpDuration = DEFAULT_JUMP_DURATION;
    if (engine::Transform* creature = animal.Get()) {
        const JumperPresetData& preset = Preset();
        // The hop ended at the rocket's height, so the creature is now set exactly onto the
        // landing platform. This still includes the lift, which the shift below takes off again.
        jumpEnd = {GetXPosInGrid(animalX), preset.firstOffset - 0.5f + SPACE_TRANSITION_DISTANCE, jumpEnd.z};
        creature->SetPosition(jumpEnd);
    }
    RepositionOnSpaceTransitionEnd();
    // The slot is looked up only after the shift, and the creature's row and column were already
    // set by SwitchToSpacePreset.
    currentPlatform = PlatformAt(0, animalX);
    jumperState = JumperState::GAMEPLAY;
    scoreModif += 10;
}

// Undoes the lift given to the new grid, moving camera, creature, jump end and platforms down by
// the same distance. From here on the ordinary rule for row heights holds again.
void JumperControllerV2::RepositionOnSpaceTransitionEnd() {
    jumperY -= SPACE_TRANSITION_DISTANCE;
    const Vector3 down{0.0f, -SPACE_TRANSITION_DISTANCE, 0.0f};
    if (engine::Camera* camera = gameCamera.Get()) {
        // A camera tween still running would pull the camera back up after the shift, so it is
        // stopped first.
        engine::Tweens::Kill(camera->GetGameObject());
        engine::Transform& t = camera->GetTransform();
        t.SetPosition(t.Position() + down);
    }
    if (engine::Transform* creature = animal.Get()) creature->SetPosition(creature->Position() + down);
    jumpEnd = jumpEnd + down;
    for (auto& row : gridPlatforms) {
        for (auto& slot : row) {
            if (JumperPlatformV2* platform = slot.Get()) platform->GetTransform().SetPosition(platform->GetTransform().Position() + down);
        }
    }
    InitBackgroundChunks(-12.812f);
    chunkIndex += 5;
    // Raised together with chunkIndex, so the difference between the two stays as it was.
    chunkOffsetForSpaceTransition += 5;
    UpdateBackgroundChunkIndex();
    SetSkyFromPreset();
    for (auto& chunk : regularStarChunks) {
        if (!chunk) continue;
        chunk->SetLayersActive(false);
        chunk->GetGameObject().SetActive(false);
    }
}
