// The runner's creature picker: a room popup ("RunnerSelection") with a carousel of a few
// slots, each showing an adult kind the player owns with its shaker (or the missing-shaker
// picture), the middle slot larger and brighter. The arrows page through the owned adult
// kinds in the shaker table's order; Play starts the runner with the middle kind.
//
//   picker->Initialize();           // when the popup shows
//   picker->NextPage();             // the slots move left, a new kind comes in on the right
//   picker->PlayButtonSelected();   // TempDataManager::SelectedAnimalForRunner, "Runner_isPlayed"
//
// The search for the next kind makes at most one pass over the table: when every owned
// adult kind is already shown (more slots than such kinds, or a kind missing from the
// table) the carousel stays as it is.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/ShakerDisplayData.h"
#include "game/framework/popups/PopupController.h"
#include "game/world/picker/CreatureCarousel.h"

class AnimalAnimationsData;
class UiCreatureFigure;

// One slot: the kind itself as a UI skeleton (its picker skin and outfit, its signature move,
// body animations one after another) beside its shaker picture.
class BabyAndShakerHolder : public engine::Behaviour {
public:
    static constexpr float OWNED_SHAKER_ANGLE = -16.0f;
    static constexpr float MISSING_SHAKER_ANGLE = 10.0f;

    engine::Ref<UiCreatureFigure> skeletonGraphic;
    std::shared_ptr<const AnimalAnimationsData> animationsData;
    std::vector<std::string> bodyAnimationNames;
    engine::Ref<engine::ui::Image> shakerImage;
    BabyTypes BabyType = BabyTypes::None;

    void SetPosition(const engine::Vector3& localPosition);
    void Refresh(const engine::PlaceholderLook& shakerSprite, BabyTypes kind);
    void UpdateShakerRotationAndScale(bool owned);
    // Tints the creature and the shaker (their own colours times `color`).
    void SetColor(const engine::Color& color);
    float ShakerAngle() const;

private:
    void ApplyTint();
    engine::Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color shakerColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

// The row's positions (one per slot), timing, tints and scales, and its paging, are
// CreatureCarousel's.
class RunnerBabySelectionManager : public CreatureCarousel<BabyAndShakerHolder> {
public:
    // --- set with the popup ---
    std::optional<Data::ShakerDisplayData> shakerDisplayData;
    bool ignoreUnlockStatus = false;
    engine::Vector2 slotSize{220.0f, 300.0f};
    float pixelsPerUnit = 70.0f;             // the creatures' scale
    engine::Vector2 figurePosition{0.0f, -110.0f};  // where their feet stand in the slot
    std::shared_ptr<const AnimalAnimationsData> animationsData;
    std::vector<std::string> bodyAnimationNames;
    float shakerHeight = 130.0f;
    engine::Vector2 shakerPosition{70.0f, -60.0f};

    // --- run time ---
    int currentBabyIndex = 0;
    BabyTypes currentlySelectedBaby = BabyTypes::None;

    void Initialize();
    void NextPage();
    void PreviousPage();
    void PlayButtonSelected();

    void InitializeItems();
    void UpdateItemPositions();
    // Moves currentBabyIndex to the next owned adult kind not shown; false (nothing moved)
    // when one pass over the table finds none.
    bool FindNextUnlockedBaby(bool forward);
    void UpdateItem(BabyAndShakerHolder* holder);
    engine::Vector3 GetPos(int slot) const;
    void UpdateSelectedBaby();
    std::vector<BabyTypes> ShownKinds() const;

private:
    void ShowEntering(BabyAndShakerHolder& holder, std::size_t slot) override;
    BabyAndShakerHolder* MakeSlot(int index);
    bool Usable(BabyTypes kind) const;
};

class RunnerSelectionPopup : public PopupController {
public:
    engine::Ref<RunnerBabySelectionManager> runnerBabySelectionManager;
    PopupController* lastShownPopup = nullptr;

    void OnEnable() override;
    void BackToGamesMenu();
};

// Registers the prefab "RunnerSelectionPopup" (assets/minigames/runner/RunnerSelection.json),
// which the rooms list among their popups.
void RegisterRunnerSelectionPopup();
