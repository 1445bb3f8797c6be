// BabySelectionManager: the creature picker behind the BabySelection popup, a carousel of
// portraits (three here) over the player's adult kinds in the shaker display's order. The
// arrows page one kind forward or backward, the middle portrait is the selection, and Play
// seats the selected creature in the toy of the activity the games popup is starting.
//
//   picker->Initialize();          // rebuilt each time the popup opens
//   picker->NextPage();            // ignored while a page move runs
//   picker->PlayButtonSelected();  // e.g. DressUp: the wardrobe's EquipToy(adult, false, true)
//
// Only adult kinds are offered (all kinds with ignoreUnlockStatus). A search that meets no
// adult kind without a portrait in one turn of the list leaves its portrait empty, so
// fewer adults than portraits never hang the carousel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/ShakerDisplayData.h"
#include "game/world/picker/BabyHolder.h"
#include "game/world/picker/CreatureCarousel.h"

class ItemsDisplayMainRoom;

class BabySelectionManager : public CreatureCarousel<BabyHolder> {
public:
    static constexpr const char* HOLDER_PREFAB = "BabyHolder";

    // --- set with the scene (the row's positions, timing, tints and scales: CreatureCarousel) ---
    std::string holderTemplate = HOLDER_PREFAB;
    Data::ShakerDisplayData shakerDisplayData;
    bool ignoreUnlockStatus = false;
    engine::Ref<ItemsDisplayMainRoom> itemsDisplayMainRoom;

    // --- state ---
    int currentBabyIndex = 0;
    BabyTypes currentlySelectedBaby = BabyTypes::None;

    // The kinds the portraits show, left to right.
    std::vector<BabyTypes> ShownKinds() const;

    void Initialize();
    void NextPage();
    void PreviousPage();
    // Seats the selected adult in the activity's toy and marks the activity played; false
    // (logged) when nothing could start.
    bool PlayButtonSelected();

private:
    // Moves currentBabyIndex to the next kind to show; false when none was found.
    bool FindNextUnlockedBaby(bool forward);
    bool IsShown(BabyTypes kind) const;
    BabyTypes KindAtIndex() const;
    void ShowOn(std::size_t portrait, bool found);
    void UpdateSelected();
    void ShowEntering(BabyHolder& holder, std::size_t slot) override;

    bool enteringFound_ = true;  // the search for the kind coming in found one
};
