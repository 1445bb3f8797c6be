/*
 * Builds the egg-skip popup from its layout and applies the skip once it is paid for. Awake hands
 * the base popup a result handler and the coin price; Init then ties the popup to one egg and
 * fills the figures and timer preview. When the base reports success, OnSkipResult lengthens that
 * egg's skip and stores the total. The reward data is shared by all three steps and fetched on
 * first use.
 */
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
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/framework/data/RewardsData.h"

namespace {

namespace ui = engine::ui;

}  // namespace

// Fetched once and kept; a rewardsData set beforehand wins. It can still be null, so callers fall
// back to 0.
const RewardsData* SkipEggTimePopup::Rewards() {
    if (!rewardsData) rewardsData = RewardsData::Instance();
    return rewardsData.get();
}

void SkipEggTimePopup::Awake() {
    SimpleAdPopup::Awake();
    popupTransform = &GetTransform();
    // The handler holds a Ref, not a bare pointer, so a result that comes after the popup is gone
    // is dropped.
    engine::Ref<SkipEggTimePopup> self(this);
    const RewardsData* rewards = Rewards();
    Initialize(
        [self](bool success) {
            if (self) self->OnSkipResult(success);
        },
        rewards ? rewards->eggTimeSkipCoins() : 0);
}

// Must run before a skip can take effect, since OnSkipResult acts only on the egg remembered here.
// The preview takes the reward times 60, whereas the timer itself is later given plain minutes: a
// reward of 30 is passed as 1800 here and as 30 there.
void SkipEggTimePopup::Init(AnimalBabyBehaviour& egg) {
    abb_ = &egg;
    const RewardsData* rewards = Rewards();
    if (rewards && txtCoins) txtCoins->SetText(std::to_string(rewards->eggTimeSkipCoins()));
    if (rewards) coinsCost = rewards->eggTimeSkipCoins();
    for (auto [figure, animation] : {std::pair{egg1, WAITING_ANIMATION}, std::pair{egg2, HATCHING_ANIMATION}}) {
        // A popup built without one of the figures still shows the other.
        if (figure == nullptr) continue;
        figure->ShowEgg(egg.AnimalType());
        figure->PlayLoop(0, animation);
    }
    // The preview shows what the skip gives (OnSkipResult).
    if (speedUp != nullptr && egg.timer) speedUp->Init(*egg.timer, rewards ? rewards->skipEggMinutesReward() * 60.0 : 0.0);
}

void SkipEggTimePopup::OnSkipResult(bool success) {
    if (!success) return;
    AnimalBabyBehaviour* egg = abb_.Get();
    // The egg is forgotten before the skip is applied, so a second success report cannot shorten
    // the same timer again.
    abb_ = nullptr;
    if (egg == nullptr || !egg->timer) return;
    const RewardsData* rewards = Rewards();
    egg->timer->AddToSkipMinutes(rewards ? rewards->skipEggMinutesReward() : 0);
    // The record receives the timer's new total, not the amount just added, so the timer must be
    // changed first: 10 minutes already skipped plus 30 stores 40.
    AnimalDataManager::Instance().SetEggSkipMinutes(egg->AnimalType(), egg->timer->SkipMinutes);
    engine::Log::Info("SkipEggTimePopup: the " + std::string(EnumName(egg->AnimalType())) + " egg's timer skips " +
                      std::to_string(egg->timer->SkipMinutes) + " minutes");
}

// --- the prefab -------------------------------------------------------------------------

namespace {

constexpr const char* LAYOUT = "prefabs/SkipEggTimePopup";

// A missing section comes back as an empty object, so the builders fall to their defaults instead
// of failing on an absent key.
nlohmann::json Part(const nlohmann::json& layout, const char* key) {
    return layout.is_object() && layout.contains(key) ? layout[key] : nlohmann::json::object();
}

}  // namespace

// The fill is a child of the track, and its transform is what the canvas gets as maskedProgress;
// the time text hangs on the frame, beside the track. The text pointer is whatever Text component
// the "text" part produced.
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

// The component and its popupType are set before the shared ad-popup parts are built onto it.
// Figures and timers follow and are handed over as bare pointers to children of this root.
void BuildSkipEggTimePopup(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    const nlohmann::json panel = Part(layout, "panel");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(panel, "size", {500, 640}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(panel, "look"));
    auto* popup = root.AddComponent<SkipEggTimePopup>();
    popup->popupType = Popups::AdSkipEggHatching;
    BuildSimpleAdPopupParts(*popup, layout);

    auto eggFigure = [&](const char* name, const nlohmann::json& part) {
        UiCreatureFigure* figure =
            UiCreatureFigure::Create(name, root.GetTransform(), PrefabLayout::Number(part, "pixelsPerUnit", 100.0f));
        engine::ui::RectOf(figure->GetGameObject()).SetAnchoredPosition(PrefabLayout::Vec(part, "bottom", {}));
        return figure;
    };
    popup->egg1 = eggFigure("Egg", Part(layout, "egg"));
    popup->egg2 = eggFigure("HatchedEgg", Part(layout, "hatchedEgg"));
    PrefabLayout::UiPart("Arrow", root.GetTransform(), Part(layout, "arrow"));

    engine::GameObject* timers = ui::CreateUiObject("SpeedUpTimer", &root.GetTransform());
    popup->speedUp = timers->AddComponent<SpeedUpTimer>();
    // Both displays are built by the same function and differ only in their layout part: `timer`
    // shows the time now, `timerSpeedUp` the time after the skip.
    popup->speedUp->timer = BuildTimerCanvas("TimerNow", timers->GetTransform(), Part(layout, "timerNow"));
    popup->speedUp->timerSpeedUp = BuildTimerCanvas("TimerSpedUp", timers->GetTransform(), Part(layout, "timerSpedUp"));
}

}  // namespace

void SkipEggTimePopup::RegisterPrefab() {
    // The check makes repeated calls harmless: the first registration stays.
    if (!engine::Prefabs::Has(PREFAB)) engine::Prefabs::Register(PREFAB, BuildSkipEggTimePopup);
}
