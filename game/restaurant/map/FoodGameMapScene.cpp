#include "game/restaurant/map/FoodGameMapScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/SceneFlow.h"
#include "game/world/SceneTransitionController.h"
#include "game/world/eggrewards/CollectableSticker.h"
#include "game/world/eggrewards/EggGiftBox.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/eggrewards/EggRewardsPrefabs.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarsBar.h"

namespace {

constexpr const char* LAYOUT = "data/restaurant/scenes/FoodGameMap";

}  // namespace

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

namespace {

const EggRewardsPlayerData* Progress(BabyTypes kind) { return PlayerDataManager::Instance().EggRewardAnimalsData().get(kind); }
bool EggUnlocked(BabyTypes kind) {
    const EggRewardsPlayerData* saved = Progress(kind);
    return saved != nullptr && saved->IsEggUnlocked;
}
bool Complete(const LockedEggRewardAnimal& entry) {
    return PlayerDataManager::Instance().GetUnlockedStickersCount(entry.animalType) >= entry.requiredStickersCount;
}
Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

}  // namespace

void FoodMapController::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.0f, true);
    }
    EggRewardsCollectablesController* stickers = collectables.Get();
    const Vector3 home = homeButton ? homeButton->Position() : Vector3{};
    for (const auto& [kind, entry] : rewardsData.LockedAnimals()) {
        EggGiftBox* box = giftBoxes.contains(kind) ? giftBoxes[kind].Get() : nullptr;
        if (box != nullptr) {
            if (EggUnlocked(kind)) {
                box->GetGameObject().SetActive(false);
            } else {
                box->OnGiftBoxClick = [this](BabyTypes k, EggGiftBox& b) { TryUnlockEggReward(k, b); };
                box->OnHomeButtonReach = [this] { PlayHomeButtonPopupAnim(); };
                box->Init(entry, true, home);
            }
        }
        if (stickers && EggUnlocked(kind) && !Complete(entry)) {
            stickers->SpawnClickableStickers(rewardsData, kind, {}, Flat(home), false);
        }
    }
    if (stickers) {
        stickers->OnBarClickInFoodGame = [this](BabyTypes kind, bool animate) { GoToLockedAnimalStickerHint(kind, animate); };
        stickers->OnBarUpdate = [this] { UpdateCollectablesController(); };
    }
    UpdateCollectablesController();
    BabyTypes& hinted = TempDataManager::instance().SelectedLockedAnimalForHint;
    if (hinted != BabyTypes::None) {
        GoToLockedAnimalStickerHint(hinted, false);
        hinted = BabyTypes::None;
    }
}

EggGiftBox* FoodMapController::NextLockedBox() const { return nextLockedBox_.Get(); }

void FoodMapController::UpdateCollectablesController() {
    EggRewardsCollectablesController* stickers = collectables.Get();
    if (stickers == nullptr) return;
    for (const auto& [kind, entry] : rewardsData.LockedAnimals()) {
        if (stickers->ClickedStickerAnimal && stickers->ClickedStickerAnimal->animalType != kind) continue;
        if (EggUnlocked(kind) && Complete(entry) && !AnimalDataManager::AnimalExists(kind)) {
            stickers->ShowUnlockedEggHint(entry.animalEgg);
            break;
        }
    }
    nextLockedBox_ = nullptr;
    for (const auto& [kind, entry] : rewardsData.LockedAnimals()) {
        if (Complete(entry) && EggUnlocked(kind)) continue;
        // Every reward's restaurant is open on this map, so a kind whose egg is still locked
        // waits for its gift box and the walk goes on.
        if (!EggUnlocked(kind)) continue;
        if (kind == stickers->LockedAnimal) {
            stickers->ChangeBarCount(nullptr);
        } else {
            stickers->Init(entry);
        }
        return;
    }
    stickers->HideStickerBar();
}

void FoodMapController::ScrollTo(float contentX, bool animate) {
    ui::RectTransform* content = stripContent.Get();
    ui::RectTransform* viewport = stripViewport.Get();
    if (content == nullptr || viewport == nullptr) return;
    const float width = content->SizeDelta().x;
    const float view = viewport->SizeDelta().x;
    // contentX is measured from the content's middle; the content hangs from the view's left edge.
    const float target = std::clamp(view * 0.5f - (contentX + width * 0.5f), std::min(0.0f, view - width), 0.0f);
    Vector2 at = content->AnchoredPosition();
    at.x = target;
    engine::Tweens::Kill(*content);
    if (!animate) {
        content->SetAnchoredPosition(at);
        return;
    }
    engine::Ref<ui::RectTransform> ref = content;
    const float from = content->AnchoredPosition().x;
    engine::Tweens::Value(from, target, 0.6f, [ref, at](const float& x) {
        if (ref) ref->SetAnchoredPosition({x, at.y});
    }).SetTarget(content).SetEase(engine::Ease::OutSine);
}

void FoodMapController::GoToLockedAnimalStickerHint(BabyTypes kind, bool animate) {
    scrolledTo_ = kind;
    if (EggRewardsCollectablesController* stickers = collectables.Get()) {
        auto list = stickers->EggRewardsClickableStickers().find(kind);
        if (list != stickers->EggRewardsClickableStickers().end()) {
            for (const auto& sticker : list->second) {
                if (sticker && sticker->GetGameObject().ActiveInHierarchy()) {
                    ScrollTo(ui::RectOf(sticker->GetGameObject()).AnchoredPosition().x, animate);
                    return;
                }
            }
        }
    }
    if (giftBoxes.contains(kind) && giftBoxes[kind]) {
        ScrollTo(ui::RectOf(giftBoxes[kind]->GetGameObject()).AnchoredPosition().x, animate);
    }
}

void FoodMapController::PlayHomeButtonPopupAnim() {
    if (engine::Transform* home = homeButton.Get()) {
        engine::Tweens::Kill(*home);
        home->SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::Tweens::Scale(*home, 1.2f, 0.4f).SetEase(engine::Ease::InBounce).SetLoops(2, engine::LoopType::Yoyo);
    }
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear);
}

void FoodMapController::TryUnlockEggReward(BabyTypes kind, EggGiftBox& box) {
    if (EggUnlocked(kind)) return;
    PlayerDataManager::Instance().SetEggRewardAnimalUnlocked(kind);
    unlockingBox_ = &box;
    if (ui::Image* egg = unlockPopupEgg.Get()) egg->SetLook(box.LockedEggAnimal.animalEgg);
    if (engine::GameObject* popup = unlockPopup.Get()) popup->SetActive(true);
    if (EggRewardsCollectablesController* stickers = collectables.Get()) stickers->HideLockedEggHint();
    engine::Log::Info("FoodGameMap: the " + EnumName(kind) + " egg is unlocked");
    if (unlockPopup == nullptr) CloseUnlockPopup();
}

void FoodMapController::CloseUnlockPopup() {
    if (engine::GameObject* popup = unlockPopup.Get()) popup->SetActive(false);
    EggGiftBox* box = unlockingBox_.Get();
    unlockingBox_ = nullptr;
    if (box == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    const BabyTypes kind = box->LockedEggAnimal.animalType;
    if (EggRewardsCollectablesController* stickers = collectables.Get()) {
        const Vector3 home = homeButton ? homeButton->Position() : Vector3{};
        stickers->SpawnClickableStickers(rewardsData, kind, Flat(box->GetTransform().Position()), Flat(home), true);
    }
    box->PlayUnlockAnimation();
    UpdateCollectablesController();
}

void FoodMapController::OpenScene(Scenes scene) {
    if (leaving_) return;
    leaving_ = true;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    if (scene != TempDataManager::instance().PreviousRoomScene()) TempDataManager::instance().SelectedFoodLevel.reset();
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        engine::Log::Error("FoodGameMap: no scene transition to open " + EnumName(scene));
        leaving_ = false;
        return;
    }
    auto id = std::make_shared<engine::SubscriptionId>();
    *id = transition->onScreenShown += [transition, id, scene] {
        transition->onScreenShown -= *id;
        transition->StartSceneLoad(scene);
    };
    transition->ShowLoadingScreen(true, 0.0f);
}

namespace {

ui::Image* ImagePart(const char* name, engine::Transform& parent, const nlohmann::json& part, bool raycast = false) {
    engine::GameObject* go = PrefabLayout::UiPart(name, parent, part, raycast);
    auto* image = go->GetComponent<ui::Image>();
    if (image == nullptr) image = go->AddComponent<ui::Image>();
    image->SetRaycastTarget(raycast);
    return image;
}

EggGiftBox* BuildGiftBox(engine::Transform& content, const nlohmann::json& boxLayout, const nlohmann::json& reward,
                         BabyTypes kind) {
    const std::string name = "GiftBox_" + EnumName(kind);
    nlohmann::json at = PrefabLayout::Part(boxLayout, "back");
    at["position"] = reward.value("box", nlohmann::json::array({0, 0}));
    ui::Image* back = ImagePart(name.c_str(), content, at, true);
    engine::GameObject& root = back->GetGameObject();
    auto* box = root.AddComponent<EggGiftBox>();
    box->giftBoxBack = back;
    box->eggImage = ImagePart("Egg", root.GetTransform(), PrefabLayout::Part(boxLayout, "egg"));
    box->giftBoxFront = ImagePart("Front", root.GetTransform(), PrefabLayout::Part(boxLayout, "front"));
    box->giftBoxTop = ImagePart("Top", root.GetTransform(), PrefabLayout::Part(boxLayout, "top"));
    box->lockImage = ImagePart("Lock", root.GetTransform(), PrefabLayout::Part(boxLayout, "lock"));
    nlohmann::json locked = nlohmann::json::object();
    locked["position"] = reward.value("lockedAt", reward.value("box", nlohmann::json::array({0, 0})));
    locked["size"] = nlohmann::json::array({10, 10});
    box->lockedPosition = &PrefabLayout::UiPart(name + "_Locked", content, locked)->GetTransform();
    return box;
}

// The strip of reward kinds: a masked, sideways-scrolling view with each kind's gift box and
// stickers, the shared bar, the unlocked-egg hint and the unlock popup.
void BuildRewardsStrip(FoodMapController& map, engine::GameObject& canvas, const nlohmann::json& layout) {
    RegisterEggRewardsPrefabs();
    map.rewardsData = EggRewardsData::Load(EggRewardsData::RESOURCE_PATH);
    const nlohmann::json& strip = PrefabLayout::Part(layout, "strip");
    engine::GameObject* view = PrefabLayout::UiPart("RewardsStrip", canvas.GetTransform(), strip);
    view->AddComponent<ui::RectMask2D>();
    engine::GameObject* content = ui::CreateUiObject("RewardsContent", &view->GetTransform());
    ui::RectTransform& contentRect = ui::RectOf(*content);
    contentRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetSizeDelta({PrefabLayout::Number(strip, "contentWidth", 1200.0f), PrefabLayout::Vec(strip, "size", {540, 300}).y});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    map.stripViewport = &ui::RectOf(*view);
    map.stripContent = &contentRect;

    engine::GameObject* controllerObject = ui::CreateUiObject("EggRewardsCollectables", &canvas.GetTransform());
    auto* stickers = controllerObject->AddComponent<EggRewardsCollectablesController>();
    stickers->starsBar = BuildStarsBar(canvas.GetTransform());
    const nlohmann::json& barAt = PrefabLayout::Part(layout, "bar");
    if (StarsBar* bar = stickers->starsBar.Get(); bar && barAt.contains("position")) {
        ui::RectOf(bar->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(barAt, "position", {}));
    }
    const nlohmann::json& boxLayout = PrefabLayout::Part(layout, "giftBox");
    for (const auto& reward : strip.value("rewards", nlohmann::json::array())) {
        const auto kind = ParseEnum<BabyTypes>(reward.value("kind", std::string()));
        if (!kind || map.rewardsData.Find(*kind) == nullptr) {
            engine::Log::Error("FoodGameMap: a strip entry names no reward kind: " + reward.dump());
            continue;
        }
        map.giftBoxes[*kind] = BuildGiftBox(contentRect.GetTransform(), boxLayout, reward, *kind);
        EggRewardsCollectablesController::EggRewardsClickableSticker list;
        list.animal = *kind;
        int i = 0;
        for (const auto& at : reward.value("stickers", nlohmann::json::array())) {
            nlohmann::json part = PrefabLayout::Part(layout, "sticker");
            part["position"] = at;
            const std::string name = "Sticker_" + EnumName(*kind) + "_" + std::to_string(i++);
            engine::GameObject* go = ui::CreateUiObject(name, &contentRect.GetTransform());
            ui::RectOf(*go).SetSizeDelta(PrefabLayout::Vec(part, "size", {80, 80}));
            ui::RectOf(*go).SetAnchoredPosition(PrefabLayout::Vec(part, "position", {}));
            auto* sticker = go->AddComponent<CollectableSticker>();
            sticker->glowEffect2 = ImagePart("Glow2", go->GetTransform(), PrefabLayout::Part(part, "glow2"));
            sticker->glowEffect1 = ImagePart("Glow1", go->GetTransform(), PrefabLayout::Part(part, "glow1"));
            nlohmann::json face = PrefabLayout::Part(part, "face");
            sticker->sticker = ImagePart("Face", go->GetTransform(), face, true);
            // The face takes the click; the sticker object answers it.
            sticker->sticker->GetGameObject().AddComponent<ui::Button>()->onClick += [ref = engine::Ref<CollectableSticker>(sticker)] {
                if (ref) ref->Collect();
            };
            go->SetActive(false);
            list.stickers.emplace_back(sticker);
        }
        stickers->clickableStickers.push_back(std::move(list));
    }
    const nlohmann::json& hint = PrefabLayout::Part(layout, "unlockedEggHint");
    stickers->unlockedEggHint = ImagePart("UnlockedEggHint", canvas.GetTransform(), hint);
    stickers->unlockedEggHintIcon = ImagePart("UnlockedEggIcon", stickers->unlockedEggHint->GetTransform(), PrefabLayout::Part(hint, "icon"));
    stickers->unlockedEggHint->GetGameObject().SetActive(false);
    map.collectables = stickers;

    const nlohmann::json& popupLayout = PrefabLayout::Part(layout, "unlockPopup");
    ui::Image* popup = ImagePart("UnlockPopup", canvas.GetTransform(), popupLayout, true);
    PrefabLayout::UiPart("UnlockTitle", popup->GetTransform(), PrefabLayout::Part(popupLayout, "title"));
    map.unlockPopupEgg = ImagePart("UnlockEgg", popup->GetTransform(), PrefabLayout::Part(popupLayout, "egg"));
    engine::GameObject* ok = PrefabLayout::UiPart("UnlockPopupOk", popup->GetTransform(), PrefabLayout::Part(popupLayout, "ok"), true);
    ok->AddComponent<ui::Button>()->onClick += [ref = engine::Ref<FoodMapController>(&map)] {
        if (ref) ref->CloseUnlockPopup();
    };
    popup->GetGameObject().SetActive(false);
    map.unlockPopup = &popup->GetGameObject();
}

}  // namespace

void BuildFoodGameMap(engine::Scene&) {
    AddLastingServices();
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(engine::Color::FromHtml(layout.value("background", "#C5E1A5")).value_or(engine::Color::White()));

    engine::GameObject* canvas = engine::ui::CreateUiObject("FoodGameMapUI");
    canvas->AddComponent<engine::ui::Canvas>()->SetSortingOrder(5);
    canvas->AddComponent<engine::ui::GraphicRaycaster>();
    auto* map = canvas->AddComponent<FoodMapController>();
    PrefabLayout::UiPart("Title", canvas->GetTransform(), PrefabLayout::Part(layout, "title"));
    for (const auto& entry : layout.value("buttons", nlohmann::json::array())) {
        const auto scene = entry.is_object() ? ParseEnum<Scenes>(entry.value("scene", std::string())) : std::nullopt;
        if (!scene) {
            engine::Log::Error("FoodGameMap: a button names no scene");
            continue;
        }
        engine::GameObject* go = PrefabLayout::UiPart(entry.value("name", EnumName(*scene) + "Button"), canvas->GetTransform(), entry, true);
        go->AddComponent<engine::ui::Button>()->onClick += [map, target = *scene] { map->OpenScene(target); };
    }
    const nlohmann::json& home = PrefabLayout::Part(layout, "home");
    engine::GameObject* homeObject = PrefabLayout::UiPart("HomeButton", canvas->GetTransform(), home, true);
    homeObject->AddComponent<engine::ui::Button>()->onClick += [map] {
        map->OpenScene(TempDataManager::instance().PreviousRoomScene());
    };
    map->homeButton = &homeObject->GetTransform();
    BuildRewardsStrip(*map, *canvas, layout);
    engine::Log::Info("Room scene: " + EnumName(Scenes::FoodGameMap));
}
