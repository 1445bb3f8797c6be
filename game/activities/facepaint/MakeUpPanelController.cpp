/*
 * Fills the face-paint panel's tool places, greys its type buttons and slides it in and out. A
 * press on a type button travels through its event to SelectMakeupType, while a press on a tool is
 * passed on through OnItemClick. currentMakeUpType links the parts: it decides which button is
 * greyed and which list ReloadCurrentTools puts in again. The resting height must be recorded by
 * Awake before the first slide, because showing the panel moves it back to that height.
 */
#include "game/activities/facepaint/MakeUpPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/framework/CollectionExtensions.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"

void MakeUpTypeButton::OnEnable() {
    // An id of 0 means not subscribed, so enabling twice does not make one press count twice.
    if (button && !clickSubscription_) clickSubscription_ = button->onClick += [this] { OnButtonClick(); };
}

void MakeUpTypeButton::OnDisable() {
    if (button && clickSubscription_) button->onClick -= clickSubscription_;
    clickSubscription_ = 0;
}

void MakeUpPanelController::Awake() {
    // Init calls this directly and the engine may call it as well; the flag keeps a second call
    // from recording a height the panel has slid to.
    if (awake_) return;
    awake_ = true;
    if (panelTransform) initPanelPosition = panelTransform->AnchoredPosition().y;
}

void MakeUpPanelController::OnEnable() {
    for (MakeUpTool* tool : makeupTools) {
        if (!tool) continue;
        toolSubscriptions_.emplace_back(tool, tool->OnToolClick += [this](MakeUpTool& t, bool unlocked) {
            SelectMakeupTool(t, unlocked);
        });
    }
    for (MakeUpTypeButton* button : makeupTypeButtons) {
        if (!button) continue;
        typeSubscriptions_.emplace_back(button, button->OnTypeButtonClick += [this](const auto& list, MakeUpType type) {
            SelectMakeupType(list, type);
        });
    }
}

void MakeUpPanelController::OnDisable() {
    // Each id is kept beside the object it came from, so the lists must be emptied after
    // unsubscribing; OnEnable fills them afresh.
    for (auto& [tool, id] : toolSubscriptions_) tool->OnToolClick -= id;
    for (auto& [button, id] : typeSubscriptions_) button->OnTypeButtonClick -= id;
    toolSubscriptions_.clear();
    typeSubscriptions_.clear();
}

void MakeUpPanelController::Init() {
    Awake();
    if (makeupTypeButtons.empty()) {
        engine::Log::Warning("MakeUp: the tool panel has no type buttons");
        return;
    }
    MakeUpTypeButton* pick = CollectionExtensions::GetRandomItemFromList(makeupTypeButtons);
    if (pick) SelectMakeupType(pick->ToolDataList(), pick->Type());
}

void MakeUpPanelController::SelectMakeupType(const MakeUpTypeButton::ToolList& list, MakeUpType type) {
    currentMakeUpType = type;
    // Needs the new currentMakeUpType from the line above, since the chosen type's own button is
    // the one left disabled.
    SetUIButtonsInteractable(true);
    if (list.size() > makeupTools.size()) {
        engine::Log::Warning("MakeUp: " + EnumName(type) + " lists " + std::to_string(list.size()) + " tools for " +
                             std::to_string(makeupTools.size()) + " tool places; the first ones are shown");
    }
    if (list.empty()) engine::Log::Warning("MakeUp: " + EnumName(type) + " has no tools");
    int row = 0;
    for (std::size_t i = 0; i < makeupTools.size(); ++i) {
        MakeUpTool* tool = makeupTools[i];
        if (!tool) continue;
        const auto data = i < list.size() ? list[i] : nullptr;
        if (!data) {
            tool->GetGameObject().SetActive(false);
        } else {
            tool->GetGameObject().SetActive(true);
            // The player's data is asked on each fill, so a tool bought since the last one shows
            // as unlocked after ReloadCurrentTools.
            const bool unlocked = data->unlockType == MakeUpToolUnlockType::Unlocked ||
                                  PlayerDataManager::Instance().IsMakeUpToolUnlocked(type, data->ToolName());
            tool->SetData(data, row, unlocked);
            // Tools appear one after another: index 0 at once, index 5 after 0.5 s.
            tool->PlayScaleInAnimation(static_cast<float>(i) * SHOW_BUTTON_DELAY);
        }
        // A tool at index 3 gives (3 + 1) % 4 == 0, so index 4 starts the next column at row 0.
        row = (static_cast<int>(i) + 1) % MAX_ITEMS_IN_COLUMN == 0 ? 0 : row + 1;
    }
    // The flag is still false on the first selection, which therefore stays silent; later ones
    // click, including those made by ReloadCurrentTools.
    if (isButtonSoundPlayed) {
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    }
    isButtonSoundPlayed = true;
}

void MakeUpPanelController::ReloadCurrentTools() {
    for (MakeUpTypeButton* button : makeupTypeButtons) {
        if (button && button->Type() == currentMakeUpType) {
            SelectMakeupType(button->ToolDataList(), currentMakeUpType);
            return;
        }
    }
}

void MakeUpPanelController::ShowTools(bool areEnabled) {
    for (MakeUpTool* tool : makeupTools) {
        // The tool in use is passed over, so hiding the others leaves it as it is.
        if (tool && tool != currentTool && tool->Data()) tool->Show(areEnabled);
    }
}

void MakeUpPanelController::SetUIButtonsInteractable(bool enabled) {
    for (MakeUpTypeButton* button : makeupTypeButtons) {
        if (button) button->SetInteractable(enabled && button->Type() != currentMakeUpType);
    }
}

void MakeUpPanelController::ShowMakeupSelectionPanel(bool isEnabled) {
    engine::GameObject& panel = GetGameObject();
    if (!panel.ActiveSelf()) {
        // A panel coming back from hidden forgets the tool last used, so ShowTools treats that
        // tool like the rest again.
        currentTool = nullptr;
        panel.SetActive(true);
    }
    SetUIButtonsInteractable(isEnabled);
    if (!panelTransform) return;
    // Ends a slide still under way, so that two tweens do not both write the panel's height.
    engine::Tweens::Kill(*panelTransform);
    engine::ui::RectTransform& rect = *panelTransform;
    const float to = isEnabled ? initPanelPosition : panelHidePosition;
    auto tween = engine::Tweens::Property(
        rect, [](engine::ui::RectTransform& r) { return r.AnchoredPosition().y; },
        [](engine::ui::RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); }, to,
        PANEL_MOVE_DURATION);
    if (isEnabled) {
        tween.SetEase(engine::Ease::OutSine);
        return;
    }
    // The reference is checked when the slide ends, as the panel may have been destroyed with its
    // scene by then.
    engine::Ref<engine::GameObject> self(&panel);
    tween.OnComplete([self] {
        if (engine::GameObject* go = self.Get()) go->SetActive(false);
    });
}
