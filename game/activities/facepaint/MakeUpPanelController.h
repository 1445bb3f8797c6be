// The face-paint tool panel: a row of make-up type buttons and a fixed set of tool
// objects. Choosing a type fills the tool objects with that type's tools in columns of
// four (rows 0 to 3, each row turned a little more), each showing its coin or ad lock
// until unlocked. The panel hands a tool's click to the controller, slides away while a
// tool paints and comes back afterwards; while hidden it is inactive and hears no tool.
//
//   panel->Init();                                   // a random type, without the click sound
//   panel->OnItemClick += [](MakeUpTool& tool, bool unlocked) { ... };
//   panel->ShowMakeupSelectionPanel(false);          // slides down in 0.45 s
//
// A type listing more tools than there are tool objects shows the first ones (the rest
// are logged); one listing fewer hides the spare objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/facepaint/MakeUpTool.h"

class MakeUpTypeButton : public engine::Behaviour {
public:
    using ToolList = std::vector<std::shared_ptr<const MakeUpToolData>>;

    MakeUpType makeUpType = MakeUpType::Blush;
    engine::ui::Button* button = nullptr;
    ToolList toolDataList;
    engine::Event<const ToolList&, MakeUpType> OnTypeButtonClick;

    MakeUpType Type() const { return makeUpType; }
    const ToolList& ToolDataList() const { return toolDataList; }
    bool Interactable() const { return button && button->Interactable(); }
    void SetInteractable(bool interactable) {
        if (button) button->SetInteractable(interactable);
    }
    void OnButtonClick() { OnTypeButtonClick(toolDataList, makeUpType); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId clickSubscription_ = 0;
};

class MakeUpPanelController : public engine::Behaviour {
public:
    static constexpr float PANEL_MOVE_DURATION = 0.45f;
    static constexpr float SHOW_BUTTON_DELAY = 0.1f;
    static constexpr int MAX_ITEMS_IN_COLUMN = 4;

    std::vector<MakeUpTool*> makeupTools;
    std::vector<MakeUpTypeButton*> makeupTypeButtons;
    engine::ui::RectTransform* panelTransform = nullptr;
    float panelHidePosition = -400.0f;  // the panel's anchored y while hidden
    engine::Event<MakeUpTool&, bool> OnItemClick;
    bool isButtonSoundPlayed = false;
    MakeUpTool* currentTool = nullptr;
    MakeUpType currentMakeUpType = MakeUpType::Blush;
    float initPanelPosition = 0.0f;  // the panel's anchored y when it was made

    MakeUpTool* CurrentTool() const { return currentTool; }
    void SetCurrentTool(MakeUpTool* tool) { currentTool = tool; }

    void Init();
    void SelectMakeupType(const MakeUpTypeButton::ToolList& list, MakeUpType type);
    void ReloadCurrentTools();
    void ShowTools(bool areEnabled);
    void ShowMakeupSelectionPanel(bool isEnabled);
    void SetUIButtonsInteractable(bool enabled);
    void SelectMakeupTool(MakeUpTool& tool, bool isUnlocked) { OnItemClick(tool, isUnlocked); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<MakeUpTool*, engine::SubscriptionId>> toolSubscriptions_;
    std::vector<std::pair<MakeUpTypeButton*, engine::SubscriptionId>> typeSubscriptions_;
    bool awake_ = false;
};
