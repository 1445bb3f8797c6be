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

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/ShakerDisplayData.h"

class BabyHolder;
class ItemsDisplayMainRoom;

class BabySelectionManager : public engine::Behaviour {
public:
    static constexpr const char* HOLDER_PREFAB = "BabyHolder";

    // --- set with the scene ---
    std::string holderTemplate = HOLDER_PREFAB;
    std::vector<engine::Vector3> pagePositions;
    float animateTime = 0.4f;
    Data::ShakerDisplayData shakerDisplayData;
    bool ignoreUnlockStatus = false;
    engine::Ref<ItemsDisplayMainRoom> itemsDisplayMainRoom;
    engine::Color fullColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color sideColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Vector3 fullScale{0.95f, 0.95f, 1.0f};
    engine::Vector3 sideScale{0.6f, 0.6f, 1.0f};

    // --- state ---
    std::vector<engine::Ref<BabyHolder>> currentItems;
    int currentBabyIndex = 0;
    bool lastDirectionLeft = false;
    bool isAnimating = false;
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
    void Page(bool forward, bool found);
    BabyHolder* Holder(std::size_t i) const;
};
