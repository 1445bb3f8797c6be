/*
 * Runs the popup that lets the player skip part of a washing machine's wait. Opening it asks the
 * current room to show the popup and then ties it to one machine, whose price and countdown it
 * displays. From then on it ends in one of two ways: the reward succeeds and the machine is told,
 * or the countdown runs out by itself. Both ways drop the machine reference before closing, which
 * keeps either from acting twice.
 */
#include "game/toys/machines/SkipWashingPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/timers/SpeedUpTimer.h"
#include "game/framework/timers/Timer.h"
#include "game/toys/machines/ToyWashingMachine.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/framework/data/RewardsData.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/SkipEggTimePopup.h"

const RewardsData* SkipWashingPopup::Rewards() {
    // Fetched on first use and then kept. If the instance was null, the next call tries again, so
    // callers must handle a null result.
    if (!rewardsData) rewardsData = RewardsData::Instance();
    return rewardsData.get();
}

bool SkipWashingPopup::OpenFor(ToyWashingMachine& machine) {
    RoomBase* room = RoomBase::instance();
    // With no room, or when the room shows nothing, the result is false and no click is heard.
    PopupController* popup = room ? room->ShowPopup(Popups::WatchAdToSkipWashing) : nullptr;
    if (popup == nullptr) {
        engine::Log::Info("SkipWashingPopup: the washing skip popup cannot show now");
        return false;
    }
    if (auto* sound = SoundController::Instance()) sound->PlayUISound(UISounds::ButtonClick);
    // The room returns a general popup, so the type is checked before it is given the machine.
    if (auto* skip = dynamic_cast<SkipWashingPopup*>(popup)) skip->Init(machine);
    return true;
}

void SkipWashingPopup::Awake() {
    SimpleAdPopup::Awake();
    popupTransform = &GetTransform();
    // The callback can outlive the popup, so it captures a reference it can test; a plain `this`
    // could dangle.
    engine::Ref<SkipWashingPopup> self(this);
    const RewardsData* rewards = Rewards();
    Initialize(
        [self](bool success) {
            if (self) self->OnRewardComplete(success);
        },
        rewards ? rewards->washingSkipCoins() : 0);
}

void SkipWashingPopup::Init(ToyWashingMachine& machine) {
    washingMachine_ = &machine;
    const RewardsData* rewards = Rewards();
    if (rewards) coinsCost = rewards->washingSkipCoins();
    if (rewards && txtCoins) txtCoins->SetText(std::to_string(coinsCost));
    // The minutes become seconds here: a skip of 30 would be passed as 1800.0.
    if (speedUp != nullptr && machine.WashingTimer()) speedUp->Init(*machine.WashingTimer(), ToyWashingMachine::SKIP_MINUTES * 60.0);
}

// The downcast holds because Init, the one place here that stores a machine, takes a
// ToyWashingMachine. A cleared reference gives null.
ToyWashingMachine* SkipWashingPopup::Machine() const { return static_cast<ToyWashingMachine*>(washingMachine_.Get()); }

void SkipWashingPopup::Update() {
    SimpleAdPopup::Update();
    ToyWashingMachine* machine = Machine();
    // Once the countdown is over there is nothing left to skip. Clearing the reference first stops
    // the next update from closing again and makes a late reward do nothing.
    if (machine && machine->WashingTimer() && machine->WashingTimer()->OverTargetTime()) {
        washingMachine_ = nullptr;
        Close();
    }
}

void SkipWashingPopup::OnRewardComplete(bool success) {
    ToyWashingMachine* machine = Machine();
    // A failed reward returns early and keeps the machine, so the popup stays open for another
    // try.
    if (!success || machine == nullptr) return;
    machine->OnAdWatched();
    washingMachine_ = nullptr;
    Close();
}

// --- the prefab -------------------------------------------------------------------------

namespace {

namespace ui = engine::ui;

constexpr const char* LAYOUT = "prefabs/SkipWashingPopup";

void BuildSkipWashingPopup(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(LAYOUT);
    const nlohmann::json& panel = PrefabLayout::Part(layout, "panel");
    ui::RectOf(root).SetSizeDelta(PrefabLayout::Vec(panel, "size", {500, 640}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(panel, "look"));
    // The component has to exist before the shared parts are built, since they are attached to it.
    auto* popup = root.AddComponent<SkipWashingPopup>();
    popup->popupType = Popups::WatchAdToSkipWashing;
    BuildSimpleAdPopupParts(*popup, layout);
    PrefabLayout::UiPart("Machine", root.GetTransform(), PrefabLayout::Part(layout, "machine"));
    engine::GameObject* timers = ui::CreateUiObject("SpeedUpTimer", &root.GetTransform());
    popup->speedUp = timers->AddComponent<SpeedUpTimer>();
    popup->speedUp->timer = BuildTimerCanvas("TimerNow", timers->GetTransform(), PrefabLayout::Part(layout, "timerNow"));
    popup->speedUp->timerSpeedUp =
        BuildTimerCanvas("TimerSpedUp", timers->GetTransform(), PrefabLayout::Part(layout, "timerSpedUp"));
}

}  // namespace

void SkipWashingPopup::RegisterPrefab() {
    // The check makes repeated registration harmless: a second call leaves the first builder in
    // place.
    if (!engine::Prefabs::Has(PREFAB)) engine::Prefabs::Register(PREFAB, BuildSkipWashingPopup);
}
