/*
 * Builds the start menu's object tree in code, taking looks, places and texts of paths from one
 * JSON layout. BuildStartMenu sets up the services first, then the camera, the canvas with its
 * StartMenuManager, the pictures, and last the controls. The controls reach the manager by two
 * routes: Play calls it directly, while a switch writes to its SDK indicator, whose change event
 * the manager listens to.
 */
#include "game/world/hub/StartMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/framework/Scenes.h"
#include "game/framework/backgrounds/ImageLoader.h"
#include "game/framework/backgrounds/SpritePictures.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/view/PlatformBehaviours.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/badges/NotificationInitializer.h"
#include "game/world/hub/StartMenuManager.h"
#include "sdk/core/IndicatorManager.h"

namespace ui = engine::ui;
using engine::GameObject;

namespace {

using PrefabLayout::Part;

constexpr const char* LAYOUT = "data/hub/StartMenu";

// A switch of one of the SDK's indicators: its look while on, the "off" look while off.
void Switch(const char* name, engine::Transform& canvas, const nlohmann::json& part, Wrenfield::Indicators::IndicatorType type) {
    GameObject* go = PrefabLayout::UiPart(name, canvas, part, true);
    auto* toggle = go->AddComponent<ui::Toggle>();
    auto* image = go->GetComponent<ui::Image>();
    const engine::PlaceholderLook on = PrefabLayout::Look(part, "look");
    // The on look is the fallback, so a part without an "off" entry looks the same in both
    // positions.
    const engine::PlaceholderLook off = PrefabLayout::Look(part, "off", on);
    auto& indicator = Wrenfield::Indicators::IndicatorManager::GetController(type);
    // The image pointer and both looks are captured by value because this lambda is copied into
    // the toggle's handler, which runs long after Switch has returned.
    auto show = [image, on, off](bool value) {
        if (image) image->SetLook(value ? on : off);
    };
    // The toggle starts from the indicator's value without raising onValueChanged, so building the
    // menu does not count as the player flipping the switch.
    toggle->SetIsOnWithoutNotify(indicator.Value());
    show(indicator.Value());
    // A flip changes the picture first and then stores the value in the indicator. The controller
    // is looked up again by type, so the handler keeps no reference to it.
    toggle->onValueChanged += [type, show](bool value) {
        show(value);
        Wrenfield::Indicators::IndicatorManager::GetController(type).SetValue(value);
    };
}

// The services the start menu brings: the drag threshold for the screen's density and the
// run-long one-time badge queue. (The frame rate stays the build setting's: the desktop
// gives no refresh rate to choose it by.)
void AddStartMenuServices() {
    GameObject* services = GameObject::Create("StartMenuServices");
    services->AddComponent<DragThreshold>();
    // An existing queue is kept, so coming back to the menu does not create a second one.
    if (NotificationInitializer::Instance() == nullptr) {
        GameObject::Create("NotificationInitializer")->AddComponent<NotificationInitializer>();
    }
}

}  // namespace

void BuildStartMenu(engine::Scene&) {
    AddLastingServices();
    AddStartMenuServices();
    // The layout has to stay alive until the end of this function, since picturePart below is a
    // reference into it.
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    // There are two fallbacks: a missing "background" gives #EDF5DB, and a text that FromHtml
    // cannot read gives white.
    camera->SetBackgroundColor(engine::Color::FromHtml(layout.value("background", "#EDF5DB")).value_or(engine::Color::White()));

    GameObject* canvasObject = ui::CreateUiObject("StartMenuCanvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    auto* menu = canvasObject->AddComponent<StartMenuManager>();

    // The picture banner across the top.
    const nlohmann::json& picturePart = Part(layout, "picture");
    GameObject* picture = ui::CreateUiObject("StartMenuPicture", &canvasObject->GetTransform());
    ui::RectTransform& pictureRect = ui::RectOf(*picture);
    // The anchors span the whole top edge and the pivot sits on it, so the banner hangs down from
    // the top. A width delta of 0 means as wide as the canvas: on a canvas 800 wide with no
    // "height" given, the banner is 800 by 260.
    pictureRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    pictureRect.SetPivot({0.5f, 1.0f});
    pictureRect.SetSizeDelta({0.0f, picturePart.value("height", 260.0f)});
    auto* pictureImage = picture->AddComponent<ui::Image>();
    pictureImage->SetRaycastTarget(false);
    SpritePictures::Clear(*pictureImage);
    auto* loader = picture->AddComponent<ImageLoader>();
    loader->background = pictureImage;
    loader->path = picturePart.value("path", "StartMenuBackground");
    // StartMenuManager::Start walks this list to load the pictures, so a loader that is not added
    // here would not be started by it.
    menu->imageLoader.push_back(loader);

    // The meadow along the bottom and the creatures on it: pictures, not touched.
    if (layout.contains("meadow")) PrefabLayout::UiPart("StartMenuMeadow", canvasObject->GetTransform(), Part(layout, "meadow"));
    for (const nlohmann::json& friendPart : layout.value("friends", nlohmann::json::array())) {
        // Entries of the list that are not objects are skipped, and an entry without a name shares
        // the default one.
        if (friendPart.is_object()) {
            PrefabLayout::UiPart(friendPart.value("name", "StartMenuFriend"), canvasObject->GetTransform(), friendPart);
        }
    }

    GameObject* play = PrefabLayout::UiPart("PlayButton", canvasObject->GetTransform(), Part(layout, "play"), true);
    // The click handler holds a Ref and tests it, so a click that arrives after the manager is
    // destroyed does nothing.
    engine::Ref<StartMenuManager> manager(menu);
    play->AddComponent<ui::Button>()->onClick += [manager] {
        if (manager) manager->PlayButtonClicked();
    };
    Switch("MusicSwitch", canvasObject->GetTransform(), Part(layout, "music"), Wrenfield::Indicators::IndicatorType::Music);
    Switch("SoundsSwitch", canvasObject->GetTransform(), Part(layout, "sounds"), Wrenfield::Indicators::IndicatorType::Sounds);
    engine::Log::Info("Start menu scene: " + EnumName(Scenes::IntroScene));
}
