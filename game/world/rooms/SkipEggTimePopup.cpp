#include "game/world/rooms/SkipEggTimePopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/timers/SpeedUpTimer.h"
#include "game/framework/timers/Timer.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/framework/data/RewardsData.h"

namespace {

namespace ui = engine::ui;

constexpr const char* CREATURE_LOOKS = "data/creatures/CreatureLooks";

// The kind's body colour from the creature looks table; the layout's colour stays when the
// kind has none there. Stands for the shop's egg pictures until the shop has art.
void TintForKind(engine::ui::Image* image, BabyTypes kind) {
    if (image == nullptr) return;
    const nlohmann::json looks = engine::Resources::LoadJson(CREATURE_LOOKS).value_or(nlohmann::json::object());
    const std::string name(EnumName(kind));
    const auto kinds = looks.find("kinds");
    if (kinds == looks.end() || !kinds->is_object() || !kinds->contains(name)) return;
    const nlohmann::json& entry = (*kinds)[name];
    if (!entry.is_object() || !entry.contains("body") || !entry["body"].is_string()) return;
    if (auto colour = engine::Color::FromHtml(entry["body"].get<std::string>())) image->SetColor(*colour);
}

}  // namespace

const RewardsData* SkipEggTimePopup::Rewards() {
    if (!rewardsData) rewardsData = RewardsData::Instance();
    return rewardsData.get();
}

void SkipEggTimePopup::Awake() {
    SimpleAdPopup::Awake();
    popupTransform = &GetTransform();
    engine::Ref<SkipEggTimePopup> self(this);
    const RewardsData* rewards = Rewards();
    Initialize(
        [self](bool success) {
            if (self) self->OnSkipResult(success);
        },
        rewards ? rewards->eggTimeSkipCoins() : 0);
}

void SkipEggTimePopup::Init(AnimalBabyBehaviour& egg) {
    abb_ = &egg;
    const RewardsData* rewards = Rewards();
    if (rewards && txtCoins) txtCoins->SetText(std::to_string(rewards->eggTimeSkipCoins()));
    if (rewards) coinsCost = rewards->eggTimeSkipCoins();
    TintForKind(egg1, egg.AnimalType());
    TintForKind(egg2, egg.AnimalType());
    if (speedUp != nullptr && egg.timer) speedUp->Init(*egg.timer);
}

void SkipEggTimePopup::OnSkipResult(bool success) {
    if (!success) return;
    AnimalBabyBehaviour* egg = abb_.Get();
    abb_ = nullptr;
    if (egg == nullptr || !egg->timer) return;
    const RewardsData* rewards = Rewards();
    egg->timer->AddToSkipMinutes(rewards ? rewards->skipEggMinutesReward() : 0);
    AnimalDataManager::Instance().SetEggSkipMinutes(egg->AnimalType(), egg->timer->SkipMinutes);
    engine::Log::Info("SkipEggTimePopup: the " + std::string(EnumName(egg->AnimalType())) + " egg's timer skips " +
                      std::to_string(egg->timer->SkipMinutes) + " minutes");
}

// --- the prefab -------------------------------------------------------------------------

namespace {

constexpr const char* LAYOUT = "prefabs/SkipEggTimePopup";

nlohmann::json Part(const nlohmann::json& layout, const char* key) {
    return layout.is_object() && layout.contains(key) ? layout[key] : nlohmann::json::object();
}

}  // namespace

TimerCanvas* BuildTimerCanvas(const char* name, engine::Transform& parent, const nlohmann::json& part) {
    engine::GameObject* object = PrefabLayout::UiPart(name, parent, Part(part, "frame"));
    auto* canvas = object->AddComponent<TimerCanvas>();
    engine::GameObject* track = PrefabLayout::UiPart("Track", object->GetTransform(), Part(part, "track"));
    engine::GameObject* fill = PrefabLayout::UiPart("Fill", track->GetTransform(), Part(part, "fill"));
    canvas->maskedProgress = &fill->GetTransform();
    canvas->timeLeft = PrefabLayout::UiPart("TimeLeft", object->GetTransform(), Part(part, "text"))->GetComponent<ui::Text>();
    return canvas;
}

namespace {

void BuildSkipEggTimePopup(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    const nlohmann::json panel = Part(layout, "panel");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(panel, "size", {500, 640}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(panel, "look"));
    auto* popup = root.AddComponent<SkipEggTimePopup>();
    popup->popupType = Popups::AdSkipEggHatching;
    BuildSimpleAdPopupParts(*popup, layout);

    popup->egg1 = PrefabLayout::UiPart("Egg", root.GetTransform(), Part(layout, "egg"))->GetComponent<ui::Image>();
    popup->egg2 = PrefabLayout::UiPart("HatchedEgg", root.GetTransform(), Part(layout, "hatchedEgg"))->GetComponent<ui::Image>();
    PrefabLayout::UiPart("Arrow", root.GetTransform(), Part(layout, "arrow"));

    engine::GameObject* timers = ui::CreateUiObject("SpeedUpTimer", &root.GetTransform());
    popup->speedUp = timers->AddComponent<SpeedUpTimer>();
    popup->speedUp->timer = BuildTimerCanvas("TimerNow", timers->GetTransform(), Part(layout, "timerNow"));
    popup->speedUp->timerSpeedUp = BuildTimerCanvas("TimerSpedUp", timers->GetTransform(), Part(layout, "timerSpedUp"));
}

}  // namespace

void SkipEggTimePopup::RegisterPrefab() {
    if (!engine::Prefabs::Has(PREFAB)) engine::Prefabs::Register(PREFAB, BuildSkipEggTimePopup);
}
