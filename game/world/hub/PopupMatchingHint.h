// PopupMatchingHint: the bubble beside the matching machine that shows two creatures and
// the egg they make. A full hint shows a pair whose two kinds both live as adults and stays
// until the egg's kind exists; an optional hint shows a pair of which only one kind lives
// (the other drawn as its egg) and hides after activeTime unless asked again. After each
// matching it rests for coolDownTime, then looks again.
//
//   hint->TryShowHint();                          // start, a matching begun, failed or done
//   bool found = hint->TryShowHintWithAnimal(k);  // one pod filled, the other empty
//   hint->BeginCoolDown();                        // a matching finished
//
// A kind exists when it has a creature record; an input is available when its record is an
// adult. A combination whose kinds have no spawn data (no pictures) is never drawn.
#pragma once

#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "game/framework/data/MatchingSchemeData.h"
#include "game/framework/popups/PopupBase.h"
#include "game/world/hub/AnimalSpawnData.h"

struct MatchingHintObject {
    engine::SpriteRenderer* animal1 = nullptr;
    engine::SpriteRenderer* animal2 = nullptr;
    engine::SpriteRenderer* result = nullptr;
};

class PopupMatchingHint : public PopupBase {
public:
    enum class PopupType : int { Hint = 0, OptionalHint = 1 };

    // --- set with the scene ---
    float activeTime = 6.0f;
    float coolDownTime = 4.0f;
    float adultScale = 0.4f;
    float eggScale = 0.8f;
    MatchingHintObject hintObject;
    const MatchingSchemeData* matchingSchemeData = nullptr;   // the game's asset when unset
    const AnimalsSpawnDataset* animalsDataset = nullptr;      // the game's asset when unset

    // --- run-time state ---
    std::optional<AnimalCombination> currentHintAnimal;
    PopupType popupType = PopupType::Hint;
    float activeTimer = 0.0f;
    float coolDownTimer = 0.0f;

    PopupMatchingHint() {
        defaultState = PopupState::BeginHide;
        smoothTime = 0.1f;
    }

    void TryShowHint();
    void TryShowOptionalHint();
    bool TryShowHintWithAnimal(BabyTypes kind);
    void BeginCoolDown();
    void Hide() override;
    bool CanMatch() const;
    // The first combination whose two kinds are in the room and whose hint may show.
    const AnimalCombination* FirstMatchable() const;
    static bool CanShowHint(const AnimalCombination& combination);
    bool IsCurrentlyShownEggExists() const;
    const std::vector<AnimalCombination>& HintData() const { return Scheme().combinations; }

    void Start() override;
    void Update() override;

private:
    const MatchingSchemeData& Scheme() const;
    const AnimalsSpawnDataset& Dataset() const;
    void SetHintObjectVisuals(const AnimalCombination& combination);
    void SetHintOptionalObjectVisuals(const AnimalCombination& combination, bool firstAvailable, bool secondAvailable);
    void Damp(float target);
};
