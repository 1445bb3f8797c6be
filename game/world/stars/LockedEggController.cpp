/*
 * Runs an egg that stands in the room without hatching: its skin, the number on its label and its
 * lock bubble. A timed loop and the player's taps both end in TryShowBubble, where the hideTimer_
 * handle keeps two bubbles from overlapping. The setters tolerate a template that lacks a part,
 * since each part is checked for null before use.
 */
#include "game/world/stars/LockedEggController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/Skeleton.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/stars/StarsPrefabs.h"

void LockedEggController::Start() {
    StartCoroutine(RandomBubble());
    if (mindBubble != nullptr) mindBubble->SetParrentTouchable(this);
    // A kind set before the skeleton was valid did not reach the picture, because SetSkin returns
    // early then, so the skin is applied again here.
    SetSkin();
}

engine::Routine LockedEggController::RandomBubble() {
    while (GetGameObject().ActiveInHierarchy()) {
        co_await engine::WaitForSeconds(engine::Random::Range(MIN_BUBBLE_WAIT, MAX_BUBBLE_WAIT));
        TryShowBubble();
    }
}

void LockedEggController::SetAnimalType(BabyTypes kind) {
    animalType = kind;
    SetSkin();
}

void LockedEggController::SetSkin() {
    if (skeletonAnimation == nullptr || !skeletonAnimation->IsValid()) return;
    const std::string skin = std::string(EnumName(animalType)) + " egg";
    if (!skeletonAnimation->GetSkeleton()->SetSkin(skin)) {
        engine::Log::Error("LockedEggController: no skin \"" + skin + "\"; the plain shape stands in");
        return;
    }
    skeletonAnimation->GetSkeleton()->SetSlotsToSetupPose();
}

void LockedEggController::RegisterPrefab() { StarsPrefabs::Register(); }

void LockedEggController::SetStars(int count) {
    stars_ = count;
    if (starsLabel != nullptr) starsLabel->SetText(std::to_string(count));
}

void LockedEggController::SetLockIcon(const engine::PlaceholderLook& icon, float scale) {
    if (lockIcon != nullptr) lockIcon->SetLook(icon);
    if (mindBubble == nullptr) return;
    // The picture takes the first place in the bubble's list; any further icons stay as they are.
    if (mindBubble->icons.empty()) {
        mindBubble->icons.push_back(icon);
    } else {
        mindBubble->icons.front() = icon;
    }
    if (engine::SpriteRenderer* holder = mindBubble->iconPlaceholder.Get()) {
        holder->GetTransform().SetLocalScale({scale, scale, 0.0f});
    }
}

void LockedEggController::ShowAppearEffects() {
    appearShown_ = true;
    if (appearFx != nullptr) appearFx->SetActive(true);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear, {.volume = 1.0f});
}

void LockedEggController::ShowSpawnStarsEffects() {
    if (spawnStarsFx != nullptr) spawnStarsFx->SetActive(true);
}

void LockedEggController::OnTouch(const std::shared_ptr<WrenTouch>&) {
    OnTouched.Invoke();
    TryShowBubble();
}

void LockedEggController::TryShowBubble() {
    // A tap while the bubble is up neither restarts nor lengthens its two seconds.
    if (hideTimer_) return;
    if (mindBubble != nullptr) mindBubble->Show(MindBubbleState::BabyEat, 0.0f);
    hideTimer_ = StartCoroutine(HideBubbleLater());
}

engine::Routine LockedEggController::HideBubbleLater() {
    co_await engine::WaitForSeconds(BUBBLE_TIME);
    if (mindBubble != nullptr) mindBubble->Hide();
    // Emptying the handle lets the next bubble through; without it TryShowBubble would return
    // early from then on.
    hideTimer_ = {};
}
