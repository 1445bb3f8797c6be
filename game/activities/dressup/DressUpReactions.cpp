/*
 * Keeps the creature moving between touches and answers clothing changes with an animation, a
 * sound and a particle effect. One idle waits behind the animation that is playing; when it
 * starts, it queues its own successor, so the chain feeds itself. A reaction goes on the same
 * track and queues an idle after itself. The flag isLastAnimationFill, shared by the idle picker
 * and the reactions, decides whether a fill or a weighted idle comes next.
 */
#include "game/activities/dressup/DressUpReactions.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/framework/sound/SoundController.h"

namespace {
// ByeAnimation returns a reference, so its fallback has to be an object that outlives the call.
const std::string NONE;
constexpr int MAX_PICKS = 64;  // a weighted pick that keeps landing on the last idle gives up
}  // namespace

// --- DressUpAnimationsController ------------------------------------------------------------

void DressUpAnimationsController::Awake() { BuildWeights(); }

// Turns the weights into running lower bounds: weights 2, 1 and 3 give bounds 0, 2 and 3 and a
// total of 6. The asset's address is what gets compared, so repeated calls cost little, but a
// change behind the same pointer does not rebuild the table.
void DressUpAnimationsController::BuildWeights() {
    // Built once per data asset: the data may be set after the component wakes.
    if (weightsBuiltFrom_ == animationsData.get()) return;
    weightsBuiltFrom_ = animationsData.get();
    weightedAnimations.clear();
    totalAnimationsWeight = 0.0f;
    if (!animationsData) return;
    for (const IdleAnimationData& idle : animationsData->IdleAnimations()) {
        weightedAnimations.emplace_back(totalAnimationsWeight, idle.Animation());
        totalAnimationsWeight += idle.ProbabilityCof();
    }
}

const std::string& DressUpAnimationsController::ByeAnimation() const {
    return animationsData ? animationsData->ByeAnimation() : NONE;
}

float DressUpAnimationsController::Draw(float min, float max) const {
    return random ? random(min, max) : engine::Random::Range(min, max);
}

// Alternates between the two lists by flipping the flag. With no fills the method calls itself
// once; the flag is set by then and the weighted list is not empty, so the second call takes the
// weighted branch and goes no deeper.
std::string DressUpAnimationsController::GetRandomIdleAnimation() {
    BuildWeights();
    const std::vector<std::string> noFills;
    const std::vector<std::string>& fills = animationsData ? animationsData->IdleRequiredFillAnimations() : noFills;
    if (isLastAnimationFill && !weightedAnimations.empty()) {
        isLastAnimationFill = false;
        if (weightedAnimations.size() == 1) return weightedAnimations.front().second;
        const auto pick = [this] {
            const float r = Draw(0.0f, totalAnimationsWeight);
            auto chosen = weightedAnimations.begin();
            for (auto it = weightedAnimations.begin(); it != weightedAnimations.end(); ++it) {
                // The last bound not above r wins. With bounds 0, 2 and 3, a draw of 2.5 passes 0
                // and 2 but not 3, so the second idle is chosen.
                if (it->first <= r) chosen = it;
            }
            return chosen;
        };
        auto chosen = pick();
        // An idle is recognised by its lower bound: lastPickedWeight holds a bound, not a weight.
        for (int i = 1; i < MAX_PICKS && std::fabs(chosen->first - lastPickedWeight) < 0.0001f; ++i) chosen = pick();
        if (std::fabs(chosen->first - lastPickedWeight) < 0.0001f) {
            // Weights that leave no other choice: take the next entry in the list.
            const auto next = std::find_if(weightedAnimations.begin(), weightedAnimations.end(),
                                           [this](const auto& e) { return std::fabs(e.first - lastPickedWeight) >= 0.0001f; });
            if (next != weightedAnimations.end()) chosen = next;
        }
        lastPickedWeight = chosen->first;
        return chosen->second;
    }
    isLastAnimationFill = true;
    if (fills.empty()) {
        // Without fill idles the weighted idles follow each other.
        return weightedAnimations.empty() ? NONE : GetRandomIdleAnimation();
    }
    // The draw can return its upper end, so three fills may give index 3; the clamp brings it back
    // to 2.
    return fills[static_cast<std::size_t>(std::clamp(static_cast<int>(Draw(0.0f, static_cast<float>(fills.size()))), 0,
                                                     static_cast<int>(fills.size()) - 1))];
}

void DressUpAnimationsController::StartPlayIdles() {
    engine::AnimationState* state = animal ? animal->GetAnimationState() : nullptr;
    if (state == nullptr) return;
    const std::string idle = GetRandomIdleAnimation();
    if (!idle.empty()) state->SetAnimation(TrackIndex, idle, false);
    QueueNewIdle();
}

void DressUpAnimationsController::QueueNewIdle() {
    engine::AnimationState* state = animal ? animal->GetAnimationState() : nullptr;
    if (state == nullptr) return;
    const std::string idle = GetRandomIdleAnimation();
    if (idle.empty()) return;
    auto entry = state->AddAnimation(TrackIndex, idle, false, 0.0f);
    if (!entry) {
        engine::Log::Error("DressUp: the idle animation '" + idle + "' is missing; the idle chain stops");
        return;
    }
    engine::Ref<DressUpAnimationsController> self(this);
    // The callback holds a Ref instead of this, because the track entry may outlive the component.
    entry->OnStart() += [self](engine::TrackEntry&) {
        if (DressUpAnimationsController* controller = self.Get()) controller->QueueNewIdle();
    };
}

// Plays a random reaction of the style and ties the idle chain on behind it. A style other than
// neutral becomes neutral in about half the calls, when a draw from -1 to 1 lands above 0.
void DressUpAnimationsController::PlayClothAnimation(ClothStyleType style) {
    isLastAnimationFill = false;
    if (style != ClothStyleType::Neutral && Draw(-1.0f, 1.0f) > 0.0f) style = ClothStyleType::Neutral;
    // Without this, an item put on quickly after another would still be followed by the earlier
    // reaction's late sound.
    CancelDelayedSound();
    const auto* reactions = animationsData ? animationsData->TypeSpecificAnimations(style) : nullptr;
    if (reactions == nullptr || reactions->empty()) {
        engine::Log::Error(std::string("DressUp: no reaction animations for the style ") + EnumName(style));
        return;
    }
    const int index = std::clamp(static_cast<int>(Draw(0.0f, static_cast<float>(reactions->size()))), 0,
                                 static_cast<int>(reactions->size()) - 1);
    const AnimationWithSoundTime& reaction = (*reactions)[static_cast<std::size_t>(index)];
    if (reaction.SoundTime() > 0.0f) {
        delayedSound_ = StartCoroutine(DelayedSound(reaction.SoundTime()));
    } else {
        PlayApproveSound();
    }
    engine::AnimationState* state = animal ? animal->GetAnimationState() : nullptr;
    if (state == nullptr) return;
    if (!state->SetAnimation(TrackIndex, reaction.Animation(), false)) {
        engine::Log::Error("DressUp: the reaction animation '" + reaction.Animation() + "' is missing");
    }
    QueueNewIdle();
}

engine::Routine DressUpAnimationsController::DelayedSound(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the sound plays, so DelayedSoundPending is already false and a later cancel
    // finds nothing to stop.
    delayedSound_ = {};
    PlayApproveSound();
}

void DressUpAnimationsController::PlayApproveSound() {
    if (approveSounds.empty()) return;
    const int index = std::clamp(static_cast<int>(Draw(0.0f, static_cast<float>(approveSounds.size()))), 0,
                                 static_cast<int>(approveSounds.size()) - 1);
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAudioClip(approveSounds[static_cast<std::size_t>(index)]);
    }
}

void DressUpAnimationsController::CancelDelayedSound() {
    if (!delayedSound_) return;
    StopCoroutine(delayedSound_);
    delayedSound_ = {};
}

// --- DressUpParticlesController ------------------------------------------------------------

void DressUpParticlesController::Awake() {
    if (built_) return;
    built_ = true;
    for (const ClothTypeParticlesController& entry : controllers) {
        // When two entries name the same type, emplace keeps the first.
        if (entry.controller != nullptr) controllersMap.emplace(entry.type, entry.controller);
    }
}

void DressUpParticlesController::PlayClothParticles(ClothType type) {
    // Fills the map if that has not happened yet. It is filled once, so entries added to
    // controllers afterwards do not reach it.
    Awake();
    const auto it = controllersMap.find(type);
    if (it == controllersMap.end()) {
        engine::Log::Error(std::string("DressUp: no particles for the cloth type ") + EnumName(type));
        return;
    }
    it->second->Play();
}
