/*
 * Builds the popup registry with its overlay and the games popup from their layouts, and places
 * popups by name. Instantiating the manager prefab creates the canvas, then the overlay, then the
 * PopupsManager component, and last calls PlacePopups, which instantiates further prefabs under
 * the same object; those names must be registered by then. The games popup is put together from
 * two scrolling lists and its tab buttons, where the layout names a method as text and a lookup
 * turns it into a call on the popup. Tap callbacks hold the popup through a Ref and test it before
 * each call.
 */
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/ui/Fade.h"
#include "game/framework/ui/GamesPopup.h"

namespace {

namespace ui = engine::ui;

constexpr const char* MANAGER_LAYOUT = "prefabs/PopupsManager";
constexpr const char* GAMES_LAYOUT = "prefabs/GamesPopup";

// Falls back on a missing key, on a value that is not a string and on text that FromHtml cannot
// read, so a bad colour leaves the caller's default.
engine::Color ColorOr(const nlohmann::json& json, const char* key, engine::Color fallback) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return fallback;
    return engine::Color::FromHtml(json[key].get<std::string>()).value_or(fallback);
}

// The scene's popups on a canvas of their own, the dimming overlay behind whichever is
// open, and the popups named by the layout placed and registered.
void BuildPopupsManager(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(MANAGER_LAYOUT);
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>()->SetSortingOrder(layout.value("sortingOrder", 50));
    root.AddComponent<ui::GraphicRaycaster>();

    const nlohmann::json overlay = layout.value("overlay", nlohmann::json::object());
    // Made before the popups, so it comes first among the root's children and they are drawn over
    // it.
    engine::GameObject* fadeObject = ui::CreateUiObject("Fade", &root.GetTransform());
    ui::RectOf(*fadeObject).Stretch();
    auto* fade = fadeObject->AddComponent<Fade>();
    fade->bg = fadeObject->AddComponent<ui::Image>();
    fade->black = ColorOr(overlay, "black", fade->black);
    fade->transparent = ColorOr(overlay, "transparent", fade->transparent);
    fade->fadeTime = overlay.value("fadeTime", fade->fadeTime);
    // Starts in its transparent colour and outside raycasts, so that as built it takes no touches
    // from the popups or the scene.
    fade->bg->SetColor(fade->transparent);
    fade->bg->SetRaycastTarget(false);

    // Has to be on the root before PlacePopups, which looks the manager up there and returns
    // without a word when it finds none.
    root.AddComponent<PopupsManager>();
    PlacePopups(root, layout.value("popups", nlohmann::json::array()));
}

using Handler = void (GamesPopup::*)();

// Maps the names a layout may give to the methods they run. A new button in the layout needs its
// method listed here, or BuildList logs it and leaves it without an action. The table is built
// once, at the first call.
const std::map<std::string, Handler, std::less<>>& Handlers() {
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"PlayJumperV2", &GamesPopup::PlayJumperV2},
        {"PlayPortalJumper", &GamesPopup::PlayPortalJumper},
        {"PlayDrawing", &GamesPopup::PlayDrawing},
        {"PlayBasketball", &GamesPopup::PlayBasketball},
        {"PlayPostcard", &GamesPopup::PlayPostcard},
        {"PlayFood", &GamesPopup::PlayFood},
        {"PlayMerge", &GamesPopup::PlayMerge},
        {"PlayPopIt", &GamesPopup::PlayPopIt},
        {"PlayRunner", &GamesPopup::PlayRunner},
        {"StartEatingActivity", &GamesPopup::StartEatingActivity},
        {"StartDressUpActivity", &GamesPopup::StartDressUpActivity},
        {"StartFacepaintActivity", &GamesPopup::StartFacepaintActivity},
        {"StartBathActivity", &GamesPopup::StartBathActivity},
        {"StartTeethCleaningActivity", &GamesPopup::StartTeethCleaningActivity},
        {"StartGardeningActivity", &GamesPopup::StartGardeningActivity},
    };
    return handlers;
}

// One scrolling list: a masked view whose content stacks the buttons from the top.
ui::ScrollRect* BuildList(GamesPopup& popup, const nlohmann::json& list, const nlohmann::json& layout) {
    engine::GameObject* view = PrefabLayout::UiPart(list.value("name", std::string("List")), popup.GetTransform(), list, true);
    view->AddComponent<ui::RectMask2D>();
    view->AddComponent<ui::CanvasGroup>();  // the tab's fade
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ui::MovementType::Clamped);

    engine::GameObject* content = ui::CreateUiObject("Content", &view->GetTransform());
    ui::RectTransform& contentRect = ui::RectOf(*content);
    // Anchored along the view's top edge with the pivot on top, so the content is as wide as the
    // view and grows downwards as buttons are added.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    const float padding = layout.value("padding", 12.0f);
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    column->SetSpacing(layout.value("spacing", 12.0f));
    column->SetPadding({padding, padding, padding, padding});
    column->SetChildControlWidth(true);
    // The group takes each child's height from its LayoutElement and does not stretch it, and the
    // fitter below sizes the content to the sum. Three buttons of 84 with spacing 12 and padding
    // 12 give 3 * 84 + 2 * 12 + 2 * 12 = 300.
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    content->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(ui::FitMode::PreferredSize);
    scroll->SetContent(&contentRect);

    const float height = layout.value("buttonHeight", 84.0f);
    for (const auto& entry : list.value("buttons", nlohmann::json::array())) {
        engine::GameObject* button = ui::CreateUiObject(entry.value("name", std::string("Button")), &content->GetTransform());
        auto* image = button->AddComponent<ui::Image>();
        image->SetLook(PrefabLayout::Look(entry, "look"));
        button->AddComponent<ui::LayoutElement>()->SetPreferredHeight(height);
        auto* control = button->AddComponent<ui::Button>();
        const std::string handlerName = entry.value("handler", std::string());
        const auto handler = Handlers().find(handlerName);
        // An unknown name leaves the button in the list with its look and height but no click
        // action.
        if (handler == Handlers().end()) {
            engine::Log::Error("GamesPopup: the button '" + button->Name() + "' names no handler '" + handlerName + "'");
            continue;
        }
        engine::Ref<GamesPopup> owner = &popup;
        control->onClick += [owner, method = handler->second] {
            if (owner) (owner.Get()->*method)();
        };
    }
    return scroll;
}

// The tab buttons: each shows its "onLook" while its tab is the one open, its "offLook"
// otherwise, and reports a tap to the popup's tab callback with a squash.
void BuildTabs(GamesPopup& popup, const nlohmann::json& tabs) {
    for (const auto& tab : tabs) {
        if (!tab.is_object()) continue;
        const std::string handler = tab.value("handler", std::string());
        // Only these two names are known; any other gives null, and the tab is skipped before an
        // object is made for it.
        void (GamesPopup::*method)() = handler == "ShowMinigames"    ? &GamesPopup::ShowMinigamesTab
                                       : handler == "ShowActivities" ? &GamesPopup::ShowActivitiesTab
                                                                     : nullptr;
        const std::string name = tab.value("name", std::string("Tab"));
        if (method == nullptr) {
            engine::Log::Error("GamesPopup: the tab '" + name + "' names no handler '" + handler + "'");
            continue;
        }
        engine::GameObject* object = PrefabLayout::UiPart(name, popup.GetTransform(), tab, true);
        ButtonImageData data;
        data.OnSprite = PrefabLayout::Look(tab, "onLook");
        // Without an offLook the tab looks the same open and closed.
        data.OffSprite = PrefabLayout::Look(tab, "offLook", data.OnSprite);
        // Belongs on the ShowMinigames tab: BuildGamesPopup opens the first list whatever this
        // flag says, and the flag decides which tab is drawn as open at the start.
        data.isDefault = tab.value("isDefault", false);
        data.isOn = data.isDefault;
        data.Image = object->GetComponent<ui::Image>();
        // UiPart adds an image only for a part with a "look", and a tab may carry just "onLook"
        // and "offLook".
        if (data.Image == nullptr) data.Image = object->AddComponent<ui::Image>();
        data.Image->SetLook(data.isDefault ? data.OnSprite : data.OffSprite);
        popup.tabButtons.push_back(data);
        engine::Ref<GamesPopup> owner = &popup;
        engine::Ref<engine::GameObject> button = object;
        object->AddComponent<ui::Button>()->onClick += [owner, button, method] {
            if (button) GamesPopup::AnimateTabButton(button->GetTransform());
            if (owner) (owner.Get()->*method)();
        };
    }
}

void BuildGamesPopup(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(GAMES_LAYOUT);
    ui::RectTransform* rect = root.AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(PrefabLayout::Vec(layout, "size", {480, 820}));
    auto* panel = root.AddComponent<ui::Image>();
    panel->SetLook(PrefabLayout::Look(layout, "look"));
    auto* popup = root.AddComponent<GamesPopup>();

    if (layout.contains("title")) PrefabLayout::UiPart("Title", root.GetTransform(), layout["title"]);
    const nlohmann::json lists = layout.value("lists", nlohmann::json::array());
    // Lists are told apart by position: the first holds the mini-games, the second the activities,
    // and further ones are ignored.
    if (lists.size() >= 1) popup->minigamesContentScrollRect = BuildList(*popup, lists[0], layout);
    if (lists.size() >= 2) {
        popup->activitiesContentScrollRect = BuildList(*popup, lists[1], layout);
        popup->activitiesContentScrollRect->GetGameObject().SetActive(false);  // the mini-games' tab opens first
    }
    // The popup starts on the mini-games' list; a layout without lists leaves it with no scroll
    // view, hence the check before the content is read.
    popup->scrollView = popup->minigamesContentScrollRect;
    if (popup->scrollView) popup->scrollViewContent = popup->scrollView->Content();
    BuildTabs(*popup, layout.value("tabs", nlohmann::json::array()));

    const nlohmann::json close = layout.value("closeButton", nlohmann::json::object());
    engine::GameObject* closeObject =
        PrefabLayout::UiPart(close.value("name", std::string("CloseButton")), root.GetTransform(), close, true);
    engine::Ref<GamesPopup> owner = popup;
    closeObject->AddComponent<ui::Button>()->onClick += [owner] {
        if (owner) owner->Close();
    };
}

}  // namespace

void PlacePopups(engine::GameObject& managerObject, const nlohmann::json& entries) {
    auto* manager = managerObject.GetComponent<PopupsManager>();
    if (manager == nullptr || !entries.is_array()) return;
    for (const auto& entry : entries) {
        if (!entry.is_object()) continue;
        const std::string prefab = entry.value("prefab", std::string());
        const std::string typeName = entry.value("type", std::string());
        // The type is parsed first, so an unknown one instantiates nothing.
        const std::optional<Popups> type = ParseEnum<Popups>(typeName);
        engine::GameObject* object = type ? engine::Prefabs::Instantiate(prefab, &managerObject.GetTransform()) : nullptr;
        auto* popup = object ? object->GetComponent<PopupController>() : nullptr;
        if (popup == nullptr) {
            engine::Log::Error("PopupsManager: cannot place the popup '" + prefab + "' of type '" + typeName + "'");
            continue;
        }
        object->SetActive(false);
        popup->popupType = *type;  // a shared template (SimpleAdPopup) serves under the type it is placed as
        // The entry's name defaults to its prefab's. Entries that share a prefab each get an
        // instance of their own, told apart by name and type.
        manager->popups.push_back({entry.value("name", prefab), *type, popup});
    }
}

void RegisterPopupPrefabs() {
    engine::Prefabs::Register("PopupsManager", BuildPopupsManager);
    engine::Prefabs::Register("GamesPopup", BuildGamesPopup);
}
