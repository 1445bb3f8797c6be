/*
 * Builds the creature picker's popup and its portrait from one shared layout, with fallbacks in
 * code for values the layout leaves out. Register stores the two builders under their names, and
 * each fills the root object it is handed. The popup is built without portraits: the picker
 * instantiates them by name when the popup is enabled, so the portrait prefab has to be registered
 * by then. The buttons reach the picker through the popup.
 */
#include "game/world/picker/PickerPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/world/picker/BabyHolder.h"
#include "game/world/picker/BabySelectionManager.h"
#include "game/world/picker/BabySelectionPopUp.h"

namespace ui = engine::ui;
using engine::GameObject;
using PrefabLayout::Part;

namespace PickerPrefabs {

namespace {

const nlohmann::json& Layout() {
    const nlohmann::json& layout = PrefabLayout::LoadOnce(LAYOUT);
    return layout;
}

// The key must hold a string if it is present, since json.value throws on another type. Text that
// FromHtml cannot parse gives the fallback.
engine::Color ColorOf(const nlohmann::json& json, const char* key, engine::Color fallback) {
    return engine::Color::FromHtml(json.value(key, std::string())).value_or(fallback);
}

void BuildHolder(GameObject& root) {
    const nlohmann::json& part = Part(Layout(), "portrait");
    ui::RectTransform& rect = ui::RectOf(root);
    rect.SetSizeDelta(PrefabLayout::Vec(part, "size", {170, 220}));
    auto* back = root.AddComponent<ui::Image>();
    back->SetLook(PrefabLayout::Look(part, "back"));
    // Without raycasts the back image does not catch taps meant for a control it overlaps.
    back->SetRaycastTarget(false);
    auto* holder = root.AddComponent<BabyHolder>();
    UiCreatureFigure* figure =
        UiCreatureFigure::Create("Figure", root.GetTransform(), PrefabLayout::Number(part, "pixelsPerUnit", 100.0f));
    ui::RectOf(figure->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(part, "figurePosition", {0, -90}));
    holder->skeleton = figure;
    for (const auto& name : part.value("bodyAnimationNames", nlohmann::json::array())) {
        // Entries that are not strings are skipped, since get would throw on them.
        if (name.is_string()) holder->bodyAnimationNames.push_back(name.get<std::string>());
    }
    holder->animationsData =
        AnimalAnimationsData::Load(part.value("animationsData", std::string("data/animations/AnimalAnimationsData")));
}

// The handler holds a Ref instead of the reference it was given, so a click after the popup is
// destroyed does nothing. The action is copied into the handler and must not capture anything that
// can go out of scope.
template <typename Fn>
void Control(BabySelectionPopUp& popup, const nlohmann::json& part, const char* fallbackName, Fn action) {
    GameObject* go = PrefabLayout::UiPart(part.value("name", std::string(fallbackName)), popup.GetTransform(), part, true);
    engine::Ref<BabySelectionPopUp> owner(&popup);
    go->AddComponent<ui::Button>()->onClick += [owner, action] {
        if (owner) action(*owner.Get());
    };
}

void BuildPopup(GameObject& root) {
    const nlohmann::json& layout = Layout();
    ui::RectTransform& rect = ui::RectOf(root);
    rect.SetSizeDelta(PrefabLayout::Vec(layout, "size", {500, 620}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(layout, "look"));
    auto* popup = root.AddComponent<BabySelectionPopUp>();
    popup->popupType = Popups::BabySelection;
    PrefabLayout::UiPart("Title", root.GetTransform(), Part(layout, "title"));

    GameObject* carousel = PrefabLayout::UiPart("Carousel", root.GetTransform(), Part(layout, "carousel"));
    auto* picker = carousel->AddComponent<BabySelectionManager>();
    // Initialize makes one portrait for each position, so this list sets the row's length and its
    // middle: three positions give 3 / 2 = 1, the second portrait. Without positions the row is
    // empty, paging does nothing and Play finds no selection.
    for (const auto& at : layout.value("pagePositions", nlohmann::json::array())) {
        // Vec3 reads a value by its key, so each bare position is wrapped in a small object first.
        picker->pagePositions.push_back(PrefabLayout::Vec3(nlohmann::json{{"p", at}}, "p"));
    }
    // The picker's own defaults serve as fallbacks, so the layout need only name what differs.
    picker->animateTime = PrefabLayout::Number(layout, "animateTime", picker->animateTime);
    picker->ignoreUnlockStatus = layout.value("ignoreUnlockStatus", false);
    picker->fullColor = ColorOf(layout, "fullColor", picker->fullColor);
    picker->sideColor = ColorOf(layout, "sideColor", picker->sideColor);
    picker->fullScale = PrefabLayout::Vec3(layout, "fullScale", picker->fullScale);
    picker->sideScale = PrefabLayout::Vec3(layout, "sideScale", picker->sideScale);
    if (auto shakers = Data::ShakerDisplayData::Load()) picker->shakerDisplayData = std::move(*shakers);
    popup->babySelectionManager = picker;

    Control(*popup, Part(layout, "previous"), "PickerPrevious", [](BabySelectionPopUp& p) {
        if (auto* m = p.babySelectionManager.Get()) m->PreviousPage();
    });
    Control(*popup, Part(layout, "next"), "PickerNext", [](BabySelectionPopUp& p) {
        if (auto* m = p.babySelectionManager.Get()) m->NextPage();
    });
    Control(*popup, Part(layout, "play"), "PickerPlay", [](BabySelectionPopUp& p) { p.Play(); });
    Control(*popup, Part(layout, "back"), "PickerBack", [](BabySelectionPopUp& p) { p.BackToGamesMenu(); });
}

}  // namespace

void Register() {
    // The Has checks let Register run more than once: a name already taken keeps its first
    // builder.
    if (!engine::Prefabs::Has(BabySelectionManager::HOLDER_PREFAB)) {
        engine::Prefabs::Register(BabySelectionManager::HOLDER_PREFAB, [](GameObject& root) {
            ui::RectOf(root);
            BuildHolder(root);
        });
    }
    if (!engine::Prefabs::Has(POPUP_PREFAB)) engine::Prefabs::Register(POPUP_PREFAB, BuildPopup);
}

}  // namespace PickerPrefabs
