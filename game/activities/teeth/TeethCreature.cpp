/*
 * Dresses and animates the creature and lays the inside of its mouth over it. The skin component
 * settles which kind is shown and writes it to the shared temporary data, where the animation
 * component reads it for its overlay and for the mouth pictures. OpenMouth and CloseMouth run the
 * skeleton animation on track 0 and fade the mouth sprites along with it, timing the fade from the
 * animation's own length. Missing references are tolerated: without a valid skeleton PlayAnimation
 * returns null, and its callers have to expect that.
 */
#include "game/activities/teeth/TeethCreature.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/view/SpriteTween.h"

namespace TeethCleaning {

namespace {

BabyTypes SelectedKind() { return TempDataManager::instance().SelectedAnimalForTeeth; }

}  // namespace

// --- the skin -------------------------------------------------------------------------

void TeethCleaningSkinController::Start() {
    auto& temp = TempDataManager::instance();
    // None names no creature to dress, so it becomes strawberry, written back through the
    // reference for later readers such as SelectedKind.
    if (temp.SelectedAnimalForTeeth == BabyTypes::None) temp.SelectedAnimalForTeeth = BabyTypes::strawberry;
    engine::Log::Info("TeethCleaning: the creature is " + EnumName(temp.SelectedAnimalForTeeth));
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    AnimalSkinsManager::instance().SetNoCostumeSkin(temp.SelectedAnimalForTeeth, *skeleton);
    if (!skeleton->IsValid()) return;
    // Putting the slots back to the set-up pose lets the new skin's attachments show; advancing by
    // zero then refreshes the pose without moving time on.
    skeleton->GetAnimationState()->Apply(*skeleton->GetSkeleton());
    skeleton->GetSkeleton()->SetSlotsToSetupPose();
    skeleton->Advance(0.0f);
}

// --- the animations -------------------------------------------------------------------

engine::AnimationState* TeethAnimalAnimationController::State() const {
    engine::SkeletonAnimation* skeleton = teethAnimal.Get();
    return skeleton && skeleton->IsValid() ? skeleton->GetAnimationState() : nullptr;
}

// Gives zero for an invalid skeleton or an unknown name, which turns the fades timed from it into
// zero-length ones.
float TeethAnimalAnimationController::DurationOf(const std::string& animation) const {
    engine::SkeletonAnimation* skeleton = teethAnimal.Get();
    if (skeleton == nullptr || !skeleton->IsValid()) return 0.0f;
    const auto found = skeleton->GetSkeletonData()->FindAnimation(animation);
    return found ? found->Duration() : 0.0f;
}

// Checks the fields before playing anything and reports the first one missing. The skeleton is
// tested first and the loop stops as soon as missing is set, so a null skeleton is not
// dereferenced.
void TeethAnimalAnimationController::Start() {
    engine::SkeletonAnimation* skeleton = teethAnimal.Get();
    const std::pair<const char*, const std::string*> fields[] = {
        {"mouthOpenAnim", &mouthOpenAnim}, {"mouthOpenIdleAnim", &mouthOpenIdleAnim},
        {"mouthCloseAnim", &mouthCloseAnim}, {"idleAnimation", &idleAnimation},
        {"kindOverlayAnim", &kindOverlayAnim}, {"laughReaction", &laughReaction}};
    std::string missing = skeleton == nullptr || !skeleton->IsValid() ? "teethAnimal" : "";
    for (const auto& [name, value] : fields) {
        if (!missing.empty()) break;
        if (value->empty() || !skeleton->GetSkeletonData()->FindAnimation(*value)) missing = name;
    }
    if (!missing.empty()) {
        engine::Log::Error("TeethAnimalAnimationController: " + missing +
                           " is missing; assign every field of the creature in the scene data");
        // With the reference cleared, State returns null from here on, so later play requests
        // become quiet no-ops instead of failing one by one.
        teethAnimal.Reset();  // the creature keeps its set-up pose
        return;
    }
    engine::AnimationState* state = skeleton->GetAnimationState();
    const BabyTypes kind = SelectedKind();
    // The overlay loops on track 1, apart from the body animations on track 0, so ClearTrack(0) in
    // the mouth and rinse methods leaves it running.
    if (kind == BabyTypes::goth || kind == BabyTypes::alien) state->SetAnimation(1, kindOverlayAnim, true);
    PlayAnimation(idleAnimation, true);
}

// Appends to track 0 rather than replacing what plays there; a caller that wants its animation at
// once clears the track first. The returned entry is null when nothing could be queued.
engine::AnimationState::Entry TeethAnimalAnimationController::PlayAnimation(const std::string& animation, bool loop) {
    engine::AnimationState* state = State();
    if (state == nullptr || animation.empty()) return nullptr;
    return state->AddAnimation(0, animation, loop, 0.0f);
}

void TeethAnimalAnimationController::OpenMouth() {
    if (engine::AnimationState* state = State()) state->ClearTrack(0);
    const engine::AnimationState::Entry opening = PlayAnimation(mouthOpenAnim, false);
    if (MouthSpriteController* mouth = mouthSpriteController.Get()) {
        mouth->Initialize(SelectedKind());
        // The fade takes a third of the opening animation: if that lasts 0.9 s, the sprites are
        // fully shown after 0.3 s. Initialize goes first so that the right pictures are set before
        // they appear.
        mouth->FadeIn(DurationOf(mouthOpenAnim) / 3.0f);
    }
    if (opening == nullptr) return;
    engine::Ref<TeethAnimalAnimationController> self(this);
    opening->OnComplete() += [self](engine::TrackEntry&) {
        if (self) self->PlayAnimation(self->mouthOpenIdleAnim, true);
    };
}

engine::AnimationState::Entry TeethAnimalAnimationController::CloseMouth() {
    if (engine::AnimationState* state = State()) state->ClearTrack(0);
    if (MouthSpriteController* mouth = mouthSpriteController.Get()) mouth->FadeOut(DurationOf(mouthCloseAnim) / 3.0f);
    return PlayAnimation(mouthCloseAnim, false);
}

// Chains rinse, laugh and idle, each queued from the completion of the one before. If one gives no
// entry, the chain stops there. The rinse sound is requested before the skeleton is looked at, so
// it does not depend on the animation.
void TeethAnimalAnimationController::PlayRinseMouthAnim() {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayMinigameSound(MinigameSounds::TeethRinse, {.volume = 1.0f, .delay = 0.2f});
    }
    if (engine::AnimationState* state = State()) state->ClearTrack(0);
    const engine::AnimationState::Entry rinse = PlayAnimation(rinseMouthAnim, false);
    if (rinse == nullptr) return;
    engine::Ref<TeethAnimalAnimationController> self(this);
    rinse->OnComplete() += [self](engine::TrackEntry&) {
        if (!self) return;
        const engine::AnimationState::Entry laugh = self->PlayAnimation(self->laughReaction, false);
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalHappy);
        if (laugh == nullptr) return;
        laugh->OnComplete() += [self](engine::TrackEntry&) {
            if (self) self->PlayAnimation(self->idleAnimation, true);
        };
    };
}

// --- the mouth ------------------------------------------------------------------------

void MouthSpriteController::Start() {
    // Clear as well as disabled, so the first FadeIn, which enables the renderers before tinting
    // them, starts from nothing visible.
    ResetAlpha();
    DisableRenderers();
}

// The first entry that lists the kind wins; a kind found in no entry leaves the present looks as
// they are.
void MouthSpriteController::Initialize(BabyTypes kind) {
    for (const MouthSpriteData& data : mouthSpriteData) {
        if (std::find(data.babyTypes.begin(), data.babyTypes.end(), kind) == data.babyTypes.end()) continue;
        if (engine::SpriteRenderer* mouth = mouthRenderer.Get()) mouth->SetLook(data.mouthSprite);
        if (engine::SpriteRenderer* lips = lipsRenderer.Get()) lips->SetLook(data.lipsSprite);
        return;
    }
}

void MouthSpriteController::FadeIn(float seconds) {
    EnableRenderers();
    if (engine::SpriteRenderer* mouth = mouthRenderer.Get()) SpriteTween::TintTo(*mouth, engine::Color::White(), seconds);
    if (engine::SpriteRenderer* lips = lipsRenderer.Get()) SpriteTween::TintTo(*lips, engine::Color::White(), seconds);
    for (const auto& tooth : teethSpriteRenders) {
        // The teeth fade to their initial colour, by default yellowish, and not to white;
        // FinishCleaningTeeth does the change to white.
        if (engine::SpriteRenderer* sprite = tooth.Get()) SpriteTween::TintTo(*sprite, initialTeethColor, seconds);
    }
}

void MouthSpriteController::FadeOut(float seconds) {
    const engine::Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    if (engine::SpriteRenderer* mouth = mouthRenderer.Get()) SpriteTween::TintTo(*mouth, clear, seconds);
    for (const auto& tooth : teethSpriteRenders) {
        if (engine::SpriteRenderer* sprite = tooth.Get()) SpriteTween::TintTo(*sprite, clear, seconds);
    }
    engine::Ref<MouthSpriteController> self(this);
    // The renderers are switched off when the lips' fade ends, since the other fades were given
    // the same length. Without lips there is no fade to wait on, so they are switched off at once.
    if (engine::SpriteRenderer* lips = lipsRenderer.Get()) {
        SpriteTween::TintTo(*lips, clear, seconds).OnComplete([self] {
            if (self) self->DisableRenderers();
        });
    } else {
        DisableRenderers();
    }
}

void MouthSpriteController::FinishCleaningTeeth() {
    for (const auto& tooth : teethSpriteRenders) {
        if (engine::SpriteRenderer* sprite = tooth.Get()) SpriteTween::TintTo(*sprite, engine::Color::White(), 0.3f);
    }
}

void MouthSpriteController::ResetAlpha() {
    const engine::Color clear(1.0f, 1.0f, 1.0f, 0.0f);
    if (engine::SpriteRenderer* mouth = mouthRenderer.Get()) mouth->SetColor(clear);
    if (engine::SpriteRenderer* lips = lipsRenderer.Get()) lips->SetColor(clear);
    for (const auto& tooth : teethSpriteRenders) {
        if (engine::SpriteRenderer* sprite = tooth.Get()) sprite->SetColor(clear);
    }
}

void MouthSpriteController::EnableRenderers() {
    if (engine::SpriteRenderer* mouth = mouthRenderer.Get()) mouth->SetEnabled(true);
    if (engine::SpriteRenderer* lips = lipsRenderer.Get()) lips->SetEnabled(true);
    for (const auto& tooth : teethSpriteRenders) {
        if (engine::SpriteRenderer* sprite = tooth.Get()) sprite->SetEnabled(true);
    }
}

void MouthSpriteController::DisableRenderers() {
    if (engine::SpriteRenderer* mouth = mouthRenderer.Get()) mouth->SetEnabled(false);
    if (engine::SpriteRenderer* lips = lipsRenderer.Get()) lips->SetEnabled(false);
    for (const auto& tooth : teethSpriteRenders) {
        if (engine::SpriteRenderer* sprite = tooth.Get()) sprite->SetEnabled(false);
    }
}

}  // namespace TeethCleaning
