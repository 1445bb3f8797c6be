/*
 * Chooses which pair of animals to suggest for the machine and grows or shrinks the popup that
 * shows it. TryShowHint prefers a pair whose parents are both adults the player has, and falls
 * back to an optional hint with one parent missing; TryShowHintWithAnimal serves a creature just
 * dropped in a pod. The choice is copied to currentHintAnimal, and state, popupType and the timers
 * decide in Update whether the popup moves, stays, expires or waits. During a cool-down the
 * general hints are refused until the timer runs out or the state is changed from outside.
 */
#include "game/world/hub/PopupMatchingHint.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/framework/AnimalDataManager.h"

namespace {

bool Exists(BabyTypes kind) { return AnimalDataManager::AnimalExists(kind); }
// Stricter than Exists: the kind has to be there as an adult, so a parent that is still an egg
// does not count.
bool Available(BabyTypes kind) { return AnimalDataManager::Instance().AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult); }

void Picture(engine::SpriteRenderer* sprite, const engine::PlaceholderLook& look, float scale) {
    if (sprite == nullptr) return;
    sprite->SetLook(look);
    sprite->GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace

// Uses the scheme set on the popup, or the game's shared one when none is set; Dataset does the
// same.
const MatchingSchemeData& PopupMatchingHint::Scheme() const {
    return matchingSchemeData != nullptr ? *matchingSchemeData : MatchingSchemeData::Game();
}

const AnimalsSpawnDataset& PopupMatchingHint::Dataset() const {
    return animalsDataset != nullptr ? *animalsDataset : AnimalsSpawnDataset::Game();
}

bool PopupMatchingHint::CanShowHint(const AnimalCombination& combination) { return !Exists(combination.resultType); }

// The order of the scheme decides: the first pair with both parents ready and a result not owned
// yet wins. The pointer leads into the scheme's own list, so TryShowHint stores a copy.
const AnimalCombination* PopupMatchingHint::FirstMatchable() const {
    for (const AnimalCombination& c : Scheme().combinations) {
        if (CanShowHint(c) && Available(c.type1) && Available(c.type2)) return &c;
    }
    return nullptr;
}

bool PopupMatchingHint::CanMatch() const { return FirstMatchable() != nullptr; }

// True once the suggested kind has been gained, which makes the hint out of date; false when
// nothing is suggested.
bool PopupMatchingHint::IsCurrentlyShownEggExists() const {
    return currentHintAnimal && Exists(currentHintAnimal->resultType);
}

void PopupMatchingHint::Start() {
    PopupBase::Start();
    popupType = PopupType::Hint;
    TryShowHint();
}

void PopupMatchingHint::TryShowHint() {
    if (state == PopupState::CoolDown) return;
    const AnimalCombination* match = FirstMatchable();
    // When a full match exists, an optional hint that is already Active does not count as standing
    // and is replaced. Without a match, any popup that is growing or shown may stay, unless its
    // egg now exists.
    const bool standing = match ? state == PopupState::BeginShow || (state == PopupState::Active && popupType == PopupType::Hint)
                                : state == PopupState::BeginShow || state == PopupState::Active;
    if (standing && !IsCurrentlyShownEggExists()) return;
    if (match) {
        SetHintObjectVisuals(*match);
        currentHintAnimal = *match;
        return;
    }
    TryShowOptionalHint();
}

void PopupMatchingHint::TryShowOptionalHint() {
    if (state == PopupState::CoolDown) return;
    // Asking again while an optional hint is up only restarts its display time.
    if (state == PopupState::Active && popupType == PopupType::OptionalHint) {
        activeTimer = 0.0f;
        return;
    }
    const bool fullStanding = state == PopupState::Active || (state == PopupState::BeginShow && popupType == PopupType::Hint);
    if (fullStanding && !IsCurrentlyShownEggExists()) return;
    for (const AnimalCombination& c : Scheme().combinations) {
        if (!CanShowHint(c)) continue;
        const bool first = Available(c.type1);
        const bool second = Available(c.type2);
        // Exactly one parent is ready: with an adult type1 and no adult type2 the pair is
        // suggested, with both or neither it is passed over.
        if (first != second) {
            SetHintOptionalObjectVisuals(c, first, second);
            currentHintAnimal = c;
            return;
        }
    }
    Hide();
}

// Tells the machine whether the kind has any pair left worth making. Neither parent has to be
// available, and the state is not checked, so this can replace a cool-down.
bool PopupMatchingHint::TryShowHintWithAnimal(BabyTypes kind) {
    for (const AnimalCombination& c : Scheme().combinations) {
        if (!CanShowHint(c) || (c.type1 != kind && c.type2 != kind)) continue;
        // The same pair is already the current hint, so its pictures, state and timer are left
        // alone.
        if (currentHintAnimal && currentHintAnimal->resultType == c.resultType && currentHintAnimal->type1 == c.type1 &&
            currentHintAnimal->type2 == c.type2) {
            return true;
        }
        SetHintOptionalObjectVisuals(c, Available(c.type1), Available(c.type2));
        currentHintAnimal = c;
        return true;
    }
    return false;
}

// Update does not scale the popup in this state; the machine has already called Hide when the run
// started.
void PopupMatchingHint::BeginCoolDown() {
    coolDownTimer = 0.0f;
    state = PopupState::CoolDown;
}

void PopupMatchingHint::Hide() {
    // Forgetting the pair keeps IsCurrentlyShownEggExists false while the popup shrinks.
    currentHintAnimal.reset();
    activeTimer = 0.0f;
    state = PopupState::BeginHide;
}

void PopupMatchingHint::SetHintObjectVisuals(const AnimalCombination& combination) {
    popupType = PopupType::Hint;
    const AnimalSpawnData* first = Dataset().Find(combination.type1);
    const AnimalSpawnData* second = Dataset().Find(combination.type2);
    const AnimalSpawnData* result = Dataset().Find(combination.resultType);
    // All three records are needed; if one is missing, no picture changes and Show is not called.
    if (first == nullptr || second == nullptr || result == nullptr) return;
    Picture(hintObject.animal1, first->grownUp, adultScale);
    Picture(hintObject.animal2, second->grownUp, adultScale);
    if (hintObject.result != nullptr) hintObject.result->SetLook(result->egg);
    Show();
}

void PopupMatchingHint::SetHintOptionalObjectVisuals(const AnimalCombination& combination, bool firstAvailable,
                                                     bool secondAvailable) {
    popupType = PopupType::OptionalHint;
    for (engine::SpriteRenderer* input : {hintObject.animal1, hintObject.animal2}) {
        if (input != nullptr) input->GetTransform().SetLocalScale({adultScale, adultScale, adultScale});
    }
    const AnimalSpawnData* first = Dataset().Find(combination.type1);
    const AnimalSpawnData* second = Dataset().Find(combination.type2);
    const AnimalSpawnData* result = Dataset().Find(combination.resultType);
    if (first == nullptr || second == nullptr || result == nullptr) return;
    // A missing parent is drawn as its egg at eggScale, which tells the player which animal is
    // still needed.
    Picture(hintObject.animal1, firstAvailable ? first->grownUp : first->egg, firstAvailable ? adultScale : eggScale);
    Picture(hintObject.animal2, secondAvailable ? second->grownUp : second->egg, secondAvailable ? adultScale : eggScale);
    if (hintObject.result != nullptr) hintObject.result->SetLook(result->egg);
    Show();
}

// velocity is carried from frame to frame by SmoothDamp, so a popup that turns round halfway
// changes direction smoothly.
void PopupMatchingHint::Damp(float target) {
    scale = engine::Mathf::SmoothDamp(scale, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                                      engine::Time::DeltaTime());
    if (popupTransform != nullptr) popupTransform->SetLocalScale({scale, scale, scale});
}

void PopupMatchingHint::Update() {
    switch (state) {
        case PopupState::BeginShow:
            Damp(1.0f);
            // SmoothDamp only creeps towards its target, so the last hundredth is skipped and the
            // scale set to exactly 1; hiding does the same at 0.01.
            if (scale >= 0.99f) {
                scale = 1.0f;
                if (popupTransform != nullptr) popupTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
                state = PopupState::Active;
            }
            break;
        case PopupState::BeginHide:
            Damp(0.0f);
            if (scale <= 0.01f) {
                scale = 0.0f;
                if (popupTransform != nullptr) popupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
                state = PopupState::Inactive;
            }
            break;
        case PopupState::Active:
            if (IsCurrentlyShownEggExists()) {
                Hide();
            } else if (popupType == PopupType::OptionalHint) {
                activeTimer += engine::Time::DeltaTime();
                if (activeTimer >= activeTime) Hide();
            }
            break;
        case PopupState::CoolDown:
            coolDownTimer += engine::Time::DeltaTime();
            if (coolDownTimer >= coolDownTime) {
                // The state has to change first, because TryShowHint returns at once while it is
                // CoolDown.
                state = PopupState::Inactive;
                TryShowHint();
            }
            break;
        case PopupState::Inactive:
            break;
    }
}
