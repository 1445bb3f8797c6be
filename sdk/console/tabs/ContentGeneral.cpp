/*
 * Turns the tab's button clicks and the speed field's end-edit event into changes of the engine's
 * time scale, the saved pop-up flag and spawned prefabs, then rewrites the labels to match.
 * Whether the pop-up is on lives in saved data and not in a member, so labels and toggles read it
 * afresh. Setup connects the plain buttons a single time, while OnEnable and OnDisable pair the
 * two subscriptions that are held by id.
 */
#include "sdk/console/tabs/ContentGeneral.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/core/Input.h"
#include "sdk/core/GeneratorConstants.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/Wrenfield.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

// Whether the object lies under the SDK root (the console's own buttons do).
bool UnderSdkRoot(const engine::GameObject& object) {
    // The name is spelled from the global namespace because inside namespace Wrenfield the bare
    // word finds the class first. Without an instance the answer is false, so a button then counts
    // as the game's own.
    const ::Wrenfield::Wrenfield* root = ::Wrenfield::Wrenfield::instance();
    return root && object.GetTransform().IsChildOf(root->GetGameObject().GetTransform());
}

}  // namespace

// A key that was never saved reads as 0, so the pop-up is off by default; a value other than 1
// also counts as off.
bool ContentGeneral::PopUpEnabled() { return SavedData::GetInt(SAVED_DATA_KEY, 0) == 1; }

void ContentGeneral::SetPopUpEnabled(bool enabled) { SavedData::SetInt(SAVED_DATA_KEY, enabled ? 1 : 0); }

void ContentGeneral::Setup() {
    // Both the builder and Awake may call this. A second pass would add each handler again, and
    // one click would then change the speed by two steps.
    if (setUp) return;
    setUp = true;
    if (copyInfoButton) copyInfoButton->onClick += [this] { CopyInfo(); };
    if (increaseSpeedButton) increaseSpeedButton->onClick += [this] { IncreaseGameSpeed(speedStep); };
    if (decreaseSpeedButton) decreaseSpeedButton->onClick += [this] { DecreaseGameSpeed(-speedStep); };
    if (markButtonsButton) markButtonsButton->onClick += [this] { TryShowAllButtonsClickArea(); };
    if (removeMarksButton) removeMarksButton->onClick += [this] { RemoveAllHitboxes(); };
    if (gameSpeedInput) gameSpeedInput->SetTextWithoutNotify(engine::text::FormatGeneral(engine::Time::TimeScale()));
}

void ContentGeneral::Init() {
    // Brings the pop-up back when the saved flag says it was left on; otherwise only the label is
    // set and no pop-up is created.
    if (PopUpEnabled()) {
        EnablePopUp();
        if (performanceMonitorEnableButtonText) performanceMonitorEnableButtonText->SetText(TEXT_ENABLED);
    } else if (performanceMonitorEnableButtonText) {
        performanceMonitorEnableButtonText->SetText(TEXT_DISABLED);
    }
}

void ContentGeneral::OnEnable() {
    // An id of 0 means not subscribed, so enabling twice in a row can't connect the click twice.
    if (performanceMonitorEnableButton && popUpSubscription == 0) {
        popUpSubscription = performanceMonitorEnableButton->onClick += [this] { TogglePopUp(); };
    }
    // The label names what the next click does, not the present state: with the flag on it reads
    // "Disable Pop Up".
    if (performanceMonitorEnableButtonText) {
        performanceMonitorEnableButtonText->SetText(PopUpEnabled() ? TEXT_ENABLED : TEXT_DISABLED);
    }
    if (gameSpeedInput && speedSubscription == 0) {
        speedSubscription = gameSpeedInput->onEndEdit += [this](const std::string& text) { ChangeGameSpeed(text); };
    }
    if (buildInfoText) buildInfoText->SetText(BuildInfo());
}

void ContentGeneral::OnDisable() {
    if (performanceMonitorEnableButton && popUpSubscription != 0) {
        performanceMonitorEnableButton->onClick -= popUpSubscription;
    }
    // The id is cleared even when the button is gone, so the next OnEnable starts from the
    // unsubscribed state.
    popUpSubscription = 0;
    if (gameSpeedInput && speedSubscription != 0) gameSpeedInput->onEndEdit -= speedSubscription;
    speedSubscription = 0;
}

void ContentGeneral::EnablePopUp(const std::string&) {
    // The pop-up is created on first use and afterwards only hidden and shown. It becomes a
    // sibling of the console's input object, or gets no parent when there is no console or input.
    // The saved flag is left as it is; TogglePopUp writes it.
    if (!popUp) {
        DebugConsole* console = DebugConsole::instance();
        engine::Transform* parent = nullptr;
        if (console && console->input) parent = console->input->GetGameObject().GetTransform().Parent();
        popUp = engine::Prefabs::Instantiate(popUpTemplate, parent);
    }
    if (popUp) popUp->SetActive(true);
}

void ContentGeneral::DisablePopUp() {
    if (popUp) popUp->SetActive(false);
}

void ContentGeneral::TogglePopUp() {
    if (PopUpEnabled()) {
        DisablePopUp();
        SetPopUpEnabled(false);
        if (performanceMonitorEnableButtonText) performanceMonitorEnableButtonText->SetText(TEXT_DISABLED);
    } else {
        EnablePopUp();
        SetPopUpEnabled(true);
        if (performanceMonitorEnableButtonText) performanceMonitorEnableButtonText->SetText(TEXT_ENABLED);
    }
}

std::string ContentGeneral::BuildInfo() {
    return std::string("Build Generator: '") + GeneratorConstants::GENERATOR_NAME + "'\nBranch: '" +
           GeneratorConstants::BRANCH_NAME + "'\nCommit id: '" + GeneratorConstants::COMMIT_ID + "'";
}

void ContentGeneral::CopyInfo() {
    // A click during the wait must end the earlier routine, or that one would put the old label
    // back too soon. With clicks at 0 and 2 seconds the label returns 3 seconds after the second
    // click.
    if (copiedRoutine) StopCoroutine(copiedRoutine);
    copiedRoutine = StartCoroutine(ShowCopied());
}

engine::Routine ContentGeneral::ShowCopied() {
    if (copyInfoText) copyInfoText->SetText("Copied!");
    engine::Clipboard::SetText(BuildInfo());
    co_await engine::WaitForSeconds(COPIED_SECONDS);
    if (copyInfoText) copyInfoText->SetText("Copy Info");
}

void ContentGeneral::ChangeGameSpeed(const std::string& text) {
    float speed = 0.0f;
    // Empty or unreadable text leaves both the time scale and the typed text as they are.
    if (text.empty() || !engine::text::TryParseFloat(text, speed)) return;
    // Typing "10" gives 5 and typing "0" gives 0.25, so the game can't be brought to a standstill
    // from this field.
    engine::Time::SetTimeScale(std::clamp(speed, MIN_GAME_SPEED, MAX_GAME_SPEED));
    ShowSpeed(false);
}

void ContentGeneral::IncreaseGameSpeed(float amount) {
    // Clamping the sum keeps the buttons within the same limits as the field: 4.9 plus 0.25
    // becomes 5, and 0.25 minus 0.25 stays 0.25.
    engine::Time::SetTimeScale(std::clamp(engine::Time::TimeScale() + amount, MIN_GAME_SPEED, MAX_GAME_SPEED));
    ShowSpeed(true);
}

// Both buttons add their amount; the decrease button passes a negative one.
void ContentGeneral::DecreaseGameSpeed(float amount) { IncreaseGameSpeed(amount); }

void ContentGeneral::ShowSpeed(bool twoDecimals) {
    if (!gameSpeedInput) return;
    const float scale = engine::Time::TimeScale();
    gameSpeedInput->SetTextWithoutNotify(twoDecimals ? engine::text::FormatFixed(scale, 2)
                                                     : engine::text::FormatGeneral(scale));
}

void ContentGeneral::TryShowAllButtonsClickArea() {
    // Old marks go first, or a second press would lay new marks over them.
    RemoveAllHitboxes();
    for (engine::ui::Button* button : engine::FindObjectsOfType<engine::ui::Button>()) {
        engine::GameObject& object = button->GetGameObject();
        if (!object.ActiveInHierarchy() || UnderSdkRoot(object)) continue;
        // The mark is a child of the button and so moves with it. Buttons created later have no
        // mark until this runs again.
        if (engine::GameObject* mark = engine::Prefabs::Instantiate(hitAreaTemplate, &object.GetTransform())) {
            hitboxes.emplace_back(mark);
        }
    }
}

void ContentGeneral::RemoveAllHitboxes() {
    for (auto it = hitboxes.rbegin(); it != hitboxes.rend(); ++it) {
        // A mark may already be gone together with its button, so the reference is tested before
        // use.
        if (*it) engine::Object::Destroy(it->Get());
    }
    hitboxes.clear();
}

}  // namespace Wrenfield::Utils::Debug::Console
