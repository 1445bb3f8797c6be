/*
 * Answers the list views' questions about cell count, height and content, and moves a list's
 * content while one of its arrows is held. InitData swaps a list's entries, reloads the view and
 * starts a coroutine that takes the cells a frame later and raises OnDataReload, on which the
 * panel scales them in. SetCell sets a button's state anew and hooks its taps to the panel. What
 * is open or worn reaches the cells through the controller's CurrentTypes and through itemName.
 */
#include "game/activities/dressup/ClothPanelLists.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/activities/dressup/ClothesPanelController.h"
#include "game/activities/dressup/DressUpController.h"
#include "game/framework/PlayerDataManager.h"

// --- the list base -------------------------------------------------------------------------------

engine::ui::ScrollRect* ClothPanelScrollController::ScrollRect() const { return scroll ? scroll->Scroll() : nullptr; }

void ClothPanelScrollController::ToggleScroll(bool on) {
    if (engine::ui::ScrollRect* rect = ScrollRect()) rect->SetVertical(on);
}

// The distance follows the frame time, so the speed does not depend on the frame rate: a
// scrollSpeed of 1 and a frame of 0.02 s give 1 * 0.02 * 1000 = 20 units.
float ClothPanelScrollController::CalculateScrollMoveDistance() const {
    return scrollSpeed * engine::Time::DeltaTime() * ScrollSpeedMultiplier;
}

void ClothPanelScrollController::OnMoveDown() {
    if (content) content->SetAnchoredPosition(content->AnchoredPosition() + engine::Vector2{0.0f, CalculateScrollMoveDistance()});
}

void ClothPanelScrollController::OnMoveUp() {
    if (content) content->SetAnchoredPosition(content->AnchoredPosition() - engine::Vector2{0.0f, CalculateScrollMoveDistance()});
}

void ClothPanelScrollController::SetArrows(HoldButton* nextArrow, HoldButton* previousArrow) {
    next = nextArrow;
    previous = previousArrow;
    if (IsActiveAndEnabled()) OnEnable();
}

void ClothPanelScrollController::Show(bool shown) {
    GetGameObject().SetActive(shown);
    for (HoldButton* arrow : {next, previous}) {
        if (arrow) arrow->GetGameObject().SetActive(shown);
    }
}

void ClothPanelScrollController::OnEnable() {
    // The handlers sit on the arrows, which are separate objects, so they look the list up through
    // a Ref and do nothing once it is gone.
    engine::Ref<ClothPanelScrollController> self(this);
    if (next) next->SetWhilePointerDown([self] {
        if (auto* me = self.Get()) me->OnMoveDown();
    });
    if (previous) previous->SetWhilePointerDown([self] {
        if (auto* me = self.Get()) me->OnMoveUp();
    });
}

// An arrow held down while the list is switched off would otherwise keep moving its content.
void ClothPanelScrollController::OnDisable() {
    if (next) next->SetWhilePointerDown(nullptr);
    if (previous) previous->SetWhilePointerDown(nullptr);
}

// The first fill has to hand the view its data source; after that a reload is enough. InitData can
// therefore be called whether or not the view has been set up.
void ClothPanelScrollController::Reload() {
    if (scroll == nullptr) return;
    if (scroll->Initialized()) {
        scroll->ReloadData();
    } else {
        scroll->Initialize(this);
    }
}

// --- categories ----------------------------------------------------------------------------------

ClothTypes ClothTypeScroll::TypesOf(std::size_t index) {
    const std::size_t count = buttonDataHolder ? buttonDataHolder->ButtonData().size() : 0;
    // The lists are kept and rebuilt only when the number of categories changes. The panel
    // compares them by pointer to notice a tap on the category already open, so new objects on
    // each call would make every tap look like a change.
    if (types_.size() != count) {
        types_.clear();
        for (const ClothTypeButtonData& data : buttonDataHolder->ButtonData()) {
            types_.push_back(std::make_shared<const std::vector<ClothType>>(data.Types()));
        }
    }
    return index < types_.size() ? types_[index] : nullptr;
}

void ClothTypeScroll::Initialize() {
    if (scroll) scroll->Initialize(this);
    StartCoroutine(RaiseInitComplete());
}

engine::Routine ClothTypeScroll::RaiseInitComplete() {
    co_await engine::NextFrame();
    OnInitComplete();
}

float ClothTypeScroll::GetInitialContentSize() {
    // With a minimumCellCount of 5 but only 3 categories, the result at the default height is 3 *
    // 256 = 768.
    const int shown = std::min(scroll ? scroll->minimumCellCount : 0, GetItemCount());
    return buttonHeight * static_cast<float>(shown);
}

int ClothTypeScroll::GetItemCount() {
    return buttonDataHolder ? static_cast<int>(buttonDataHolder->ButtonData().size()) : 0;
}

float ClothTypeScroll::SetCell(engine::GameObject& cell, int index) {
    auto* button = cell.GetComponent<ClothTypeButton>();
    if (button == nullptr || controller == nullptr) return buttonHeight;
    const ClothTypeButtonData& data = buttonDataHolder->ButtonData()[static_cast<std::size_t>(index)];
    const std::string id = controller->GetDressUpController() ? controller->GetDressUpController()->DressupSceneId() : "";
    button->SetData(data, TypesOf(static_cast<std::size_t>(index)), id);
    const ClothTypes& current = controller->CurrentTypes();
    // A category counts as open when it shares at least one type with the current list, and the
    // open one's button does not answer. A category without types stands for the outfit sets: its
    // button answers only while a category with types is open.
    if (!data.Types().empty()) {
        bool selected = false;
        if (current) {
            for (ClothType type : data.Types()) {
                selected = selected || std::find(current->begin(), current->end(), type) != current->end();
            }
        }
        button->SetInteractable(!selected);
    } else {
        button->SetInteractable(current && !current->empty());
    }
    controller->SetTypeButtonCallback(*button);
    return buttonHeight;
}

// --- items ---------------------------------------------------------------------------------------

void ClothItemScroll::InitData(std::vector<std::shared_ptr<const ClothData>> data, const std::string& name) {
    itemName = name;
    ButtonData = std::move(data);
    // The remove entry takes index 0, so three hats make four cells.
    if (removeButtonData) ButtonData.insert(ButtonData.begin(), removeButtonData);
    Reload();
    StartCoroutine(TakeCells());
}

engine::Routine ClothItemScroll::TakeCells() {
    co_await engine::NextFrame();
    ClothButtons = CellsOf<ClothButton>();
    OnDataReload();
}

float ClothItemScroll::GetInitialContentSize() {
    const int shown = std::min(scroll ? scroll->minimumCellCount : 0, GetItemCount());
    float size = 0.0f;
    for (int i = 0; i < shown; ++i) size += ButtonData[static_cast<std::size_t>(i)]->CellHeightInScroll();
    return size;
}

int ClothItemScroll::GetItemCount() { return static_cast<int>(ButtonData.size()); }

float ClothItemScroll::SetCell(engine::GameObject& cell, int index) {
    const std::shared_ptr<const ClothData>& item = ButtonData[static_cast<std::size_t>(index)];
    auto* button = cell.GetComponent<ClothButton>();
    if (button == nullptr) return item->CellHeightInScroll();
    if (controller) controller->AddClothButtonCallback(*button);
    button->SetInteractable(item->Name() != itemName);
    button->SetData(item, item->IconScale(), IsClothUnlocked(*item));
    return item->CellHeightInScroll();
}

bool ClothItemScroll::IsClothUnlocked(const ClothData& item) {
    if (item.IsRemoveEntry()) return true;
    if (item.UnlockType() == LockType::Unlocked || item.UnlockType() == LockType::Included) return true;
    if (PlayerDataManager::Instance().IsClothUnlocked(item.Type(), item.Name())) return true;
    // This last check has a side effect: an item that is locked in the player's data but worn by
    // some animal is unlocked there, so that later calls can already succeed at the check before
    // it.
    return IsClothEquippedByAnyAnimal(item.Type(), item.Name());
}

bool ClothItemScroll::IsClothEquippedByAnyAnimal(ClothType type, const std::string& name) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    for (const auto& [kind, worn] : player.GetAnimalsClothing()) {
        const std::string* wornName = worn.get(type);
        if (wornName && *wornName == name) {
            player.UnlockCloth(type, name);
            return true;
        }
    }
    return false;
}

// --- outfit sets ---------------------------------------------------------------------------------

void ClothSetScroll::InitData(const std::vector<std::shared_ptr<const ClothSetData>>& sets) {
    ButtonData = sets;
    // The take-off-all entry is made afresh on each call and put at index 0; the panel's badge
    // check relies on that and starts at 1. The flag is set last, so it holds with or without
    // removeButtonData.
    auto removeAll = std::make_shared<ClothSetData>();
    if (removeButtonData) removeAll->InitFromClothData(*removeButtonData);
    removeAll->isRemoveEntry = true;
    ButtonData.insert(ButtonData.begin(), removeAll);
    Reload();
    StartCoroutine(TakeCells());
}

engine::Routine ClothSetScroll::TakeCells() {
    co_await engine::NextFrame();
    ClothButtons = CellsOf<ClothSetButton>();
    OnDataReload();
}

void ClothSetScroll::RefreshButtonLockStates() {
    // No reload is made, so the buttons are not scaled in again; only the cells the view holds now
    // are updated.
    for (ClothSetButton* button : CellsOf<ClothSetButton>()) button->UpdateLockStatus();
}

float ClothSetScroll::GetInitialContentSize() {
    const int shown = std::min(scroll ? scroll->minimumCellCount : 0, GetItemCount());
    float size = 0.0f;
    for (int i = 0; i < shown; ++i) size += ButtonData[static_cast<std::size_t>(i)]->CellHeight();
    return size;
}

int ClothSetScroll::GetItemCount() { return static_cast<int>(ButtonData.size()); }

float ClothSetScroll::SetCell(engine::GameObject& cell, int index) {
    const std::shared_ptr<const ClothSetData>& set = ButtonData[static_cast<std::size_t>(index)];
    if (auto* button = cell.GetComponent<ClothSetButton>()) {
        if (controller) controller->AddClothSetCallback(*button);
        button->SetData(set);
    }
    return set->CellHeight();
}
