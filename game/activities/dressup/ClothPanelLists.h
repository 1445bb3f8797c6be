// The three lists of the clothes panel, each the data source of a RecyclingListView:
// the categories (ClothTypeScroll), the items of the chosen category with the remove entry
// first (ClothItemScroll) and the outfit sets with the take-off-all entry first
// (ClothSetScroll). Their common base scrolls the content while an arrow button is held.
//
//   items->InitData(hats, "cap_red");      // cap_red's button is not interactable
//   sets->InitData(availableSets);
//   items->OnDataReload += [] { ... };      // one frame later, with the new cells
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/RecyclingListView.h"
#include "game/activities/dressup/ClothButtons.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/framework/data/ContentData.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui
class ClothesPanelController;

class ClothPanelScrollController : public engine::Behaviour, public engine::ui::RecyclingListDataSource {
public:
    static constexpr float ScrollSpeedMultiplier = 1000.0f;

    engine::ui::RectTransform* content = nullptr;
    HoldButton* next = nullptr;
    HoldButton* previous = nullptr;
    float scrollSpeed = 1.0f;
    engine::ui::RecyclingListView* scroll = nullptr;

    engine::ui::ScrollRect* ScrollRect() const;
    void ToggleScroll(bool on);
    float CalculateScrollMoveDistance() const;
    void OnMoveDown();
    void OnMoveUp();

    // The arrow buttons, wired at once when the list is already enabled (a list built
    // active is enabled before its arrows exist).
    void SetArrows(HoldButton* nextArrow, HoldButton* previousArrow);
    // Shows or hides the list with its arrows: they stand beside it in the panel, and a
    // hidden list's arrows (the sets share the clothes' place) must not take the presses.
    void Show(bool shown);
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The list view's cells that carry a component of type T, top to bottom.
    template <typename T>
    std::vector<T*> CellsOf() const {
        std::vector<T*> cells;
        if (scroll == nullptr) return cells;
        for (engine::GameObject* cell : scroll->Cells()) {
            if (T* found = cell->GetComponent<T>()) cells.push_back(found);
        }
        return cells;
    }
    void Reload();
};

class ClothTypeScroll : public ClothPanelScrollController {
public:
    std::shared_ptr<const ClothTypeButtonDataHolder> buttonDataHolder;
    ClothesPanelController* controller = nullptr;
    float buttonHeight = 256.0f;
    engine::Event<> OnInitComplete;

    const ClothTypeButtonDataHolder* DataHolder() const { return buttonDataHolder.get(); }
    // Each category's types as one list object, so a category always passes the same one.
    ClothTypes TypesOf(std::size_t index);
    std::vector<ClothTypeButton*> ClothTypeButtons() const { return CellsOf<ClothTypeButton>(); }
    void Initialize();

    float GetInitialContentSize() override;
    int GetItemCount() override;
    float SetCell(engine::GameObject& cell, int index) override;

private:
    engine::Routine RaiseInitComplete();
    std::vector<ClothTypes> types_;
};

class ClothItemScroll : public ClothPanelScrollController {
public:
    ClothesPanelController* controller = nullptr;
    std::shared_ptr<const ClothData> removeButtonData;
    std::string itemName = "_";
    std::vector<std::shared_ptr<const ClothData>> ButtonData;
    std::vector<ClothButton*> ClothButtons;
    engine::Event<> OnDataReload;

    void InitData(std::vector<std::shared_ptr<const ClothData>> data, const std::string& name);
    // The list view's cells now (ClothButtons is taken one frame after a reload).
    std::vector<ClothButton*> Cells() const { return CellsOf<ClothButton>(); }
    void SetItemName(const std::string& name) { itemName = name; }
    static bool IsClothUnlocked(const ClothData& item);
    static bool IsClothEquippedByAnyAnimal(ClothType type, const std::string& name);

    float GetInitialContentSize() override;
    int GetItemCount() override;
    float SetCell(engine::GameObject& cell, int index) override;

private:
    engine::Routine TakeCells();
};

class ClothSetScroll : public ClothPanelScrollController {
public:
    ClothesPanelController* controller = nullptr;
    std::shared_ptr<const ClothData> removeButtonData;
    std::vector<std::shared_ptr<const ClothSetData>> ButtonData;
    std::vector<ClothSetButton*> ClothButtons;
    engine::Event<> OnDataReload;

    void InitData(const std::vector<std::shared_ptr<const ClothSetData>>& sets);
    std::vector<ClothSetButton*> Cells() const { return CellsOf<ClothSetButton>(); }
    void RefreshButtonLockStates();

    float GetInitialContentSize() override;
    int GetItemCount() override;
    float SetCell(engine::GameObject& cell, int index) override;

private:
    engine::Routine TakeCells();
};
