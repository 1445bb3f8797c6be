/*
 * Runs a garden plant from its saved record to harvest, together with its gauge and its ready
 * notification. Initialize loads the record and plays the stage it has reached; Update then adds
 * frame time, turns it into progress and a stage, and calls Grow on each change until
 * SetReadyToHarvest. Taps from the plant or the notification meet in OnPlantClicked, which
 * harvests, plays a tap animation or only raises the event. The isGrowing flag is shared by
 * growth, watering and harvest, and blocks the tap's action while one of them plays. Tools change
 * the record and save it through the spot.
 */
#include "game/gardening/plants/GardeningPlant.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningTutorialController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/view/SpriteTween.h"
#include "game/gardening/plants/GardeningSpot.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/plants/PlantsParticlesController.h"

namespace Gardening::Plants {

using engine::Vector3;

namespace {

// Returns null without a sound controller. The looping sounds need their handle kept, since
// StopLoopingSound uses it to end them.
SoundHandle PlayMinigame(MinigameSounds sound, bool looping = false) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return nullptr;
    SoundParams params;
    params.isLooping = looping;
    return sounds->PlayMinigameSound(sound, params);
}

PlantsParticlesController* Particles() { return PlantsParticlesController::Instance(); }

}  // namespace

// --- the gauge -----------------------------------------------------------------------------

void GardeningHappinessIndicator::Init(bool enabled) {
    // A disabled gauge ignores SetProgress. Any running scale tween is stopped here so that it
    // can't go on resizing the gauge for a new plant.
    isEnabled = enabled;
    scaleTween.Kill();
    scaleTween = {};
}

// Only one scale tween runs at a time, so a Hide during a Show takes over from the current size
// instead of competing with it.
void GardeningHappinessIndicator::ScaleTo(float scale) {
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(GetTransform(), Vector3(scale, scale, scale), showTime)
                     .SetEase(engine::Ease::OutBack)
                     .OnComplete([this] { scaleTween = {}; });
}

void GardeningHappinessIndicator::Show() { ScaleTo(1.0f); }
void GardeningHappinessIndicator::Hide() { ScaleTo(0.0f); }

void GardeningHappinessIndicator::SetProgress(float value) {
    if (!isEnabled) return;
    currentValue = value;
    if (indicatorTransform == nullptr) return;
    // Progress maps evenly onto the angle range: with limits of -90 and 90, a value of 0.25 points
    // to -45. Values outside 0 to 1 stop at the ends.
    const float angle = minAngle + std::clamp(value, 0.0f, 1.0f) * (maxAngle - minAngle);
    indicatorTransform->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// --- the plant -----------------------------------------------------------------------------

bool GardeningPlant::TutorialHoldsGrowth() {
    // Growth is held only until the first tool is used or the tutorial is finished, whichever
    // comes first.
    return !GardeningTutorialController::IsTutorialFinished() && !GardeningTutorialController::IsToolUsed();
}

void GardeningPlant::Enable(bool enabled) {
    isEnabled = enabled;
    GetGameObject().SetActive(enabled);
}

// The same object is set up again for each record, so flags, scale, glow and highlight are reset
// before the enabled check. A disabled plant stops there, with its skeleton and gauge untouched.
void GardeningPlant::Initialize(bool enabled, const PlantSpotSaveData& record, GardeningSpot* owner) {
    Enable(enabled);
    data = record;
    spot = owner;
    isReadyToHarvest = false;
    isGrowing = false;
    isHarvesting = false;
    GetTransform().SetLocalScale(Vector3::One());
    if (glowSprite != nullptr) glowSprite->GetGameObject().SetActive(false);
    if (highlightObj != nullptr) highlightObj->SetActive(false);
    if (!enabled) return;

    glowTween.Kill();
    if (skeletonAnimation != nullptr && skeletonAnimation->IsValid()) {
        // Old tracks are cleared first so that the previous animation can't pose the new plant.
        // The setup pose comes after the skin so that the slots pick up the new skin's
        // attachments.
        skeletonAnimation->GetAnimationState()->ClearTracks();
        const std::string skin = EnumName(data.type);
        if (!skeletonAnimation->GetSkeleton()->SetSkin(skin)) {
            engine::Log::Warning("Garden plant: no skin '" + skin + "'; the plain plant stands in");
        }
        skeletonAnimation->GetSkeleton()->SetToSetupPose();
        skeletonAnimation->GetSkeleton()->SetSlotsToSetupPose();
        skeletonAnimation->GetAnimationState()->SetAnimation(0, idleAnimation, true);
    }
    totalTimeInSeconds = static_cast<float>(data.secondsRequired);
    currentTime = static_cast<float>(data.ElapsedSeconds());
    if (happinessIndicator != nullptr) {
        happinessIndicator->Init(true);
        happinessIndicator->Show();
    }
    // Progress has to be fresh here because the stage is calculated from it.
    UpdateProgress();
    growthStage = CalculateGrowthStage();
    // A fully grown record gives the last stage, for which Grow does nothing; the first Update
    // then makes the plant ready. A watered sprout first plays the plain growth, and the callback
    // follows it with the watered appearance.
    Grow(growthStage, [this] {
        if (data.isDouble && growthStage == 0) SetDoublePlantAppearAnimation(false);
    });
    if (data.isDouble) {
        if (wateringParticles != nullptr) wateringParticles->Play();
        wateringSound = PlayMinigame(MinigameSounds::GardeningPlantWatering, true);
    }
    if (data.isSpedUp && speedUpParticles != nullptr) speedUpParticles->Play();
    // A plant that is already grown is set back while the tutorial holds growth, otherwise the
    // tutorial would open with a plant ready to harvest.
    if (TutorialHoldsGrowth() && progress >= 1.0f) SetTutorialPlantValues();
    if (auto* particles = Particles()) particles->EmitParticles(PlantParticleType::Dirt, GetTransform().Position(), DIRT_PARTICLE_COUNT);
}

void GardeningPlant::UpdateProgress() {
    // A record that needs no time (0 or less seconds) is grown, not a division by zero.
    progress = totalTimeInSeconds > 0.0f ? std::min(currentTime / totalTimeInSeconds, 1.0f) : 1.0f;
    if (happinessIndicator != nullptr) happinessIndicator->SetProgress(progress);
}

int GardeningPlant::CalculateGrowthStage() const {
    // With four stages, a progress of 0.3 gives 1.2 and so stage 1, and 0.8 gives stage 3. A full
    // progress of 1.0 gives 4, which the clamp below brings back to 3.
    const int stage = static_cast<int>(std::floor(std::clamp(progress, 0.0f, 1.0f) * GROW_STAGES_COUNT));
    return std::clamp(stage, 0, GROW_STAGES_COUNT - 1);
}

void GardeningPlant::SetTutorialPlantValues() {
    // Only progress and stage are set back; currentTime keeps its value. Once the hold ends, the
    // next Update works progress out from that time again and the plant can become ready at once.
    progress = TUTORIAL_MAX_PROGRESS;
    growthStage = 2;
}

void GardeningPlant::SetHarvestValues() {
    isReadyToHarvest = true;
    progress = 1.0f;
    growthStage = 3;
    currentTime = totalTimeInSeconds;
}

void GardeningPlant::Update() {
    AnimatableButton::Update();
    // A ready plant stops counting, which also keeps SetReadyToHarvest from running again on every
    // frame.
    if (!isEnabled || isReadyToHarvest) return;
    if (TutorialHoldsGrowth() && progress >= TUTORIAL_MAX_PROGRESS) return;
    currentTime += engine::Time::DeltaTime();
    UpdateProgress();
    // The hold is checked again because this frame's time may have carried progress from below the
    // tutorial limit to 1.
    if (TutorialHoldsGrowth() && progress >= 1.0f) {
        SetTutorialPlantValues();
        return;
    }
    const int stage = CalculateGrowthStage();
    // For the last stage Grow returns without changing growthStage; SetReadyToHarvest sets it in
    // the same frame, since progress is then 1.
    if (stage != growthStage) Grow(stage);
    if (progress >= 1.0f) SetReadyToHarvest();
}

// Null stands for no such entry, and callers then skip the animation. The pointer refers into the
// list, so it must not be kept across a change to that list.
const std::string* GardeningPlant::Entry(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Returns the animation's length so that callers can time what follows. A missing skeleton or
// animation gives 0, so their delayed step still runs and isGrowing doesn't stay set.
float GardeningPlant::PlayOnTrack(int track, const std::string& name, bool loop) {
    if (skeletonAnimation == nullptr || !skeletonAnimation->IsValid()) return 0.0f;
    const auto animation = skeletonAnimation->GetSkeletonData()->FindAnimation(name);
    if (!animation) {
        engine::Log::Warning("Garden plant: no animation '" + name + "'");
        return 0.0f;
    }
    skeletonAnimation->GetAnimationState()->SetAnimation(track, name, loop);
    return animation->Duration();
}

void GardeningPlant::Grow(int stage, std::function<void()> onFinish) {
    if (stage > 2) return;
    isGrowing = true;
    growthStage = stage;
    const bool watered = data.isDouble;
    const std::vector<std::string>& growList = watered && stage > 0 ? doublePlantGrowAnimations : growAnimations;
    const std::vector<std::string>& stageList = watered ? doublePlantStageAnimations : stageAnimations;
    // A pending watered-appearance callback would clear isGrowing in the middle of this growth and
    // start its own loop over it.
    appearWait.Kill();
    const bool valid = skeletonAnimation != nullptr && skeletonAnimation->IsValid();
    if (valid) {
        // A sped-up plant keeps its current track entry, so the next animation takes over from it
        // instead of starting on an empty track.
        if (!data.isSpedUp) skeletonAnimation->GetAnimationState()->ClearTrack(1);
        skeletonAnimation->GetSkeleton()->SetSlotsToSetupPose();
    }
    // The watered list has no entry for the sprout: it starts at stage 1.
    const int growIndex = watered && stage >= 1 ? stage - 1 : stage;
    const std::string* growName = Entry(growList, growIndex);
    const float duration = growName != nullptr ? PlayOnTrack(1, *growName, false) : 0.0f;
    growWait.Kill();
    // stageList refers to a member vector, so the reference outlives this call but not the plant.
    // The callback reopens taps, starts the stage's loop and only then runs onFinish, so onFinish
    // may replace that loop.
    growWait = engine::Tweens::DelayedCall(duration, [this, stage, onFinish, &stageList] {
        isGrowing = false;
        // Each stage loops its own size; the watered list holds one per stage too (a
        // watered sprout keeps the sprout's size rather than the next stage's).
        if (stage == 0 || stage == 1) {
            if (const std::string* loop = Entry(stageList, stage)) PlayOnTrack(1, *loop, true);
        }
        if (stage == 1 || stage == 2) EmitStars();
        if (onFinish) onFinish();
    });
    growWait.SetTarget(this);
    // Advancing by zero seconds applies the new animation at once, on top of the slots that were
    // just reset to their setup pose.
    if (valid) skeletonAnimation->Advance(0.0f);
    PlayMinigame(MinigameSounds::GardeningPlantGrow);
    engine::Log::Info("Garden: " + EnumName(data.type) + " grows to stage " + std::to_string(stage));
}

void GardeningPlant::EmitStars() {
    if (auto* particles = Particles()) {
        particles->EmitParticles(PlantParticleType::Star, GetTransform().Position(), STAR_EFFECT_PARTICLE_COUNT);
    }
}

// Takes the handle by reference and clears it, so a second call, such as the one at harvest after
// the plant became ready, does nothing.
void GardeningPlant::StopLoopingSound(SoundHandle& source) {
    if (source != nullptr) {
        if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSourceWithFade(source, SOUND_FADE_DURATION_SECONDS);
    }
    source = nullptr;
}

void GardeningPlant::SetReadyToHarvest() {
    // Listeners run before the harvest values are set, so during this event isReadyToHarvest is
    // still false.
    OnHarvestingReady.Invoke();
    SetHarvestValues();
    if (happinessIndicator != nullptr) happinessIndicator->Hide();
    if (data.isDouble) {
        if (wateringParticles != nullptr) wateringParticles->Stop();
        StopLoopingSound(wateringSound);
    }
    if (data.isSpedUp) {
        if (speedUpParticles != nullptr) speedUpParticles->Stop();
        StopLoopingSound(speedUpSound);
    }
    EmitStars();
    if (glowSprite != nullptr) {
        glowSprite->GetGameObject().SetActive(true);
        // The glow starts invisible and fades in and out without end; BeginHarvest or the next
        // enabled Initialize stops it.
        glowSprite->SetColor(transparent);
        glowTween.Kill();
        glowTween = SpriteTween::TintTo(*glowSprite, engine::Color(1.0f, 1.0f, 1.0f, 1.0f), glowTime)
                        .SetEase(engine::Ease::InOutCubic)
                        .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void GardeningPlant::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    OnPlantClicked();
}

void GardeningPlant::OnPlantClicked() {
    if (!isGrowing) {
        // Progress alone isn't enough: while the tutorial holds growth, a tap can't harvest.
        if (progress >= 1.0f && !TutorialHoldsGrowth()) {
            BeginHarvest();
        } else if (growthStage > 1) {
            PlayTapAnimation();
        }
    }
    // Raised for every tap, even while the plant is growing. After a tap that starts a harvest,
    // the record is still filled in, because it is cleared only when the shrinking ends.
    OnPlantClick.Invoke(*this);
}

void GardeningPlant::PlayTapAnimation() {
    if (skeletonAnimation == nullptr || !skeletonAnimation->IsValid()) return;
    if (data.isDouble) {
        skeletonAnimation->GetAnimationState()->ClearTrack(2);
        // The watered look loops on track 2, above the tap animation on track 1, so the plant
        // still looks watered while it reacts.
        if (const std::string* wet = Entry(doublePlantStageAnimations, 2)) PlayOnTrack(2, *wet, true);
    }
    PlayOnTrack(1, tapAnimation, false);
}

void GardeningPlant::BeginHarvest() {
    const Vector3 at = GetTransform().Parent() != nullptr ? GetTransform().Parent()->Position() : GetTransform().Position();
    // Listeners get the record and position before anything is stopped or shrunk. The notification
    // uses this event to hide itself.
    OnHarvestingStarted.Invoke(data, at);
    if (wateringParticles != nullptr) wateringParticles->Stop();
    if (speedUpParticles != nullptr) speedUpParticles->Stop();
    StopLoopingSound(wateringSound);
    StopLoopingSound(speedUpSound);
    PlayMinigame(MinigameSounds::GardeningPlantHarvesting);
    // Blocks a second tap during the shrinking, which would otherwise start another harvest and
    // hand the same plant to the spot twice.
    isGrowing = true;
    isHarvesting = true;
    if (auto* particles = Particles()) particles->EmitHarvestParticles(data.type, GetTransform().Position(), HARVEST_PARTICLE_COUNT);
    glowTween.Kill();
    engine::Tweens::Scale(GetTransform(), Vector3::Zero(), harvestAnimTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] {
            isGrowing = false;
            isHarvesting = false;
            // The spot gets a copy, which stays intact whatever happens to data during the call.
            // The record is emptied after that and saved last, so the harvested plant isn't stored
            // as still growing.
            const PlantSpotSaveData harvested = data;
            if (spot != nullptr) spot->PlantHarvested(harvested);
            data = PlantSpotSaveData{};
            SaveSpot();
        });
}

void GardeningPlant::SaveSpot() {
    if (spot != nullptr) spot->SaveGardeningSpotData();
}

// Returns true only if the tool took effect. Each tool works once per plant, with isDouble and
// isSpedUp as the markers, and the marker is set before the save so that the stored record
// includes it.
bool GardeningPlant::TryUseTool(const Tools::GardeningToolData& tool) {
    switch (tool.toolType) {
        case Tools::ToolType::WateringCan: {
            if (data.isDouble) return false;
            if (auto* particles = Particles()) particles->PlayParticles(PlantParticleType::DoubleEffect, GetTransform().Position());
            PlayMinigame(MinigameSounds::GardeningWateringCanUsed);
            wateringSound = PlayMinigame(MinigameSounds::GardeningPlantWatering, true);
            if (wateringParticles != nullptr) wateringParticles->Play();
            data.isDouble = true;
            SaveSpot();
            SetDoublePlantAppearAnimation(true);
            return true;
        }
        case Tools::ToolType::Bee: {
            if (data.isSpedUp) return false;
            if (auto* particles = Particles()) particles->PlayParticles(PlantParticleType::SpeedUpEffect, GetTransform().Position());
            speedUpSound = PlayMinigame(MinigameSounds::GardeningPlantSpeedGrowing, true);
            SpeedUpGrowth();
            SaveSpot();
            return true;
        }
    }
    return false;
}

void GardeningPlant::SpeedUpGrowth() {
    // The limit can only shorten growth. If the constant were 30, a plant at 40 of 600 seconds
    // would now need 70, while one at 40 of 50 would keep its 50.
    totalTimeInSeconds = std::min(totalTimeInSeconds, currentTime + SPED_UP_TIME_REQUIRED_SECONDS);
    // The shorter time goes into the record too, without its fraction, so that a reloaded plant
    // keeps the speed-up.
    data.secondsRequired = static_cast<int>(totalTimeInSeconds);
    data.isSpedUp = true;
    if (speedUpParticles != nullptr) speedUpParticles->Play();
    if (happinessIndicator != nullptr) happinessIndicator->Hide();
    UpdateProgress();
}

void GardeningPlant::SetDoublePlantAppearAnimation(bool withStageLoop) {
    // A ready plant is at stage 3, but the watered looks end at 2.
    const int s = std::min(growthStage, 2);
    isGrowing = true;
    // Stops the growth callback, which would otherwise clear isGrowing and start its stage loop
    // over this animation. The callback below clears the flag in its place.
    growWait.Kill();
    if (skeletonAnimation != nullptr && skeletonAnimation->IsValid() && !data.isSpedUp) {
        skeletonAnimation->GetAnimationState()->ClearTrack(1);
    }
    const std::string* appear = Entry(doublePlantAppearAnimations, s);
    const float duration = appear != nullptr ? PlayOnTrack(1, *appear, false) : 0.0f;
    appearWait.Kill();
    appearWait = engine::Tweens::DelayedCall(duration, [this, s, withStageLoop] {
        isGrowing = false;
        if (withStageLoop && s < 2) {
            if (const std::string* loop = Entry(doublePlantStageAnimations, s)) PlayOnTrack(1, *loop, true);
        }
    });
    appearWait.SetTarget(this);
}

void GardeningPlant::Highlight(bool show, Tools::ToolType tool) {
    if (!isEnabled || highlightObj == nullptr) return;
    // A plant the tool can't affect gets no mark; these are the same flags TryUseTool refuses on.
    // Hiding is never skipped here.
    if (show && ((tool == Tools::ToolType::Bee && data.isSpedUp) || (tool == Tools::ToolType::WateringCan && data.isDouble))) {
        return;
    }
    highlightTween.Kill();
    engine::Transform& mark = highlightObj->GetTransform();
    // Clears any other tween still acting on the mark, so that an old spin or scale can't work
    // against the new one.
    engine::Tweens::Kill(mark);
    if (show) {
        highlightObj->SetActive(true);
        mark.SetLocalScale(Vector3::Zero());
        highlightTween = engine::Tweens::Scale(mark, Vector3::One(), highlightAppearAnimTime)
                             .SetEase(engine::Ease::OutBack)
                             .OnComplete([this, &mark] {
                                 // The endless spin starts only once the mark has reached full
                                 // size; the next Highlight call that gets past the checks ends
                                 // it.
                                 highlightTween = engine::Tweens::RotateAround(mark, {0, 0, 1}, 360.0f, highlightAnimTime)
                                                      .SetEase(engine::Ease::Linear)
                                                      .SetLoops(-1);
                             });
    } else {
        mark.SetLocalScale(Vector3::One());
        highlightTween = engine::Tweens::Scale(mark, Vector3::Zero(), highlightAppearAnimTime)
                             .SetEase(engine::Ease::OutBack)
                             .OnComplete([this] { highlightObj->SetActive(false); });
    }
}

bool GardeningPlant::Overlaps(const Vector3& worldPoint) const {
    // Only x and y count, and a plant without a collider is never hit.
    return collider != nullptr && collider->OverlapPoint({worldPoint.x, worldPoint.y});
}

// --- the notification -----------------------------------------------------------------------

void GardeningPlantNotification::Bind() {
    if (plant == nullptr) return;
    // The plant has to be assigned before this call. Both ids are kept because OnDestroy needs
    // them to remove the handlers, which capture this and must not outlive the notification.
    readyId = plant->OnHarvestingReady += [this] { Display(); };
    startedId = plant->OnHarvestingStarted += [this](const PlantSpotSaveData&, Vector3) { HideNotification(); };
    GetGameObject().SetActive(false);
}

void GardeningPlantNotification::OnDestroy() {
    if (plant != nullptr) {
        plant->OnHarvestingReady -= readyId;
        plant->OnHarvestingStarted -= startedId;
    }
    GardeningClickableObject::OnDestroy();
}

void GardeningPlantNotification::Display() {
    // The object was switched off by Bind or by an earlier hide, so it is switched on before it is
    // animated.
    GetGameObject().SetActive(true);
    engine::Transform& t = GetTransform();
    tween.Kill();
    engine::Tweens::Kill(t);
    t.SetLocalScale(Vector3::Zero());
    tween = engine::Tweens::Scale(t, NOTIFICATION_DEFAULT_SCALE_VALUE, notificationPulsateTime)
                .SetEase(engine::Ease::OutQuart)
                .OnComplete([this, &t] {
                    // After growing in, the mark pulses between the two scales without end.
                    // HideNotification kills this tween before it shrinks the mark.
                    tween = engine::Tweens::Value(NOTIFICATION_DEFAULT_SCALE_VALUE, NOTIFICATION_TARGET_SCALE_VALUE,
                                                  notificationPulsateTime,
                                                  [&t](const float& v) { t.SetLocalScale(Vector3(v, v, v)); })
                                .SetEase(engine::Ease::InOutQuad)
                                .SetLoops(-1, engine::LoopType::Yoyo)
                                .SetTarget(this);
                });
}

void GardeningPlantNotification::HideNotification() {
    // A notification that is already hidden has nothing to shrink, so the harvest event leaves it
    // alone.
    if (!GetGameObject().ActiveSelf()) return;
    engine::Transform& t = GetTransform();
    tween.Kill();
    engine::Tweens::Kill(t);
    tween = engine::Tweens::Scale(t, 0.0f, notificationPulsateTime)
                .SetEase(engine::Ease::OutQuart)
                .OnComplete([this] { GetGameObject().SetActive(false); });
}

void GardeningPlantNotification::HandleObjectClick() {
    GardeningClickableObject::HandleObjectClick();
    // A tap here counts as a tap on the plant, with the same checks and the same event.
    if (plant != nullptr) plant->OnPlantClicked();
}

}  // namespace Gardening::Plants
