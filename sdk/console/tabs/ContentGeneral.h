// ContentGeneral: the console's "General" tab: the build's information with a copy
// button, the performance pop-up's switch (kept across starts in the saved int
// "wren_perfomance_monitor_enabled"), the game speed, and marks on the touch area of
// every button of the game. The console's command "performance" shows the pop-up also
// while the console is locked.
//
//   general->ChangeGameSpeed("2");        // time scale 2 (kept within 0.25 .. 5)
//   general->TryShowAllButtonsClickArea();
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class ContentGeneral final : public engine::Behaviour {
public:
    static constexpr const char* SAVED_DATA_KEY = "wren_perfomance_monitor_enabled";
    static constexpr const char* TEXT_ENABLED = "Disable Pop Up";
    static constexpr const char* TEXT_DISABLED = "Enable Pop Up";
    static constexpr const char* POP_UP_TEMPLATE = "DebugConsole_PerformancePopUp";
    static constexpr const char* HIT_AREA_TEMPLATE = "DebugConsole_HitArea";
    static constexpr float MIN_GAME_SPEED = 0.25f;
    static constexpr float MAX_GAME_SPEED = 5.0f;
    static constexpr double COPIED_SECONDS = 3.0;

    static bool PopUpEnabled();
    static void SetPopUpEnabled(bool enabled);

    engine::Ref<engine::ui::Button> performanceMonitorEnableButton;
    engine::Ref<engine::ui::Text> performanceMonitorEnableButtonText;
    engine::Ref<engine::ui::Text> buildInfoText;
    engine::Ref<engine::ui::Text> copyInfoText;
    engine::Ref<engine::ui::Button> copyInfoButton;
    engine::Ref<engine::ui::InputField> gameSpeedInput;
    engine::Ref<engine::ui::Button> increaseSpeedButton, decreaseSpeedButton;
    float speedStep = 0.25f;
    engine::Ref<engine::ui::Button> markButtonsButton, removeMarksButton;
    std::string popUpTemplate = POP_UP_TEMPLATE;
    std::string hitAreaTemplate = HIT_AREA_TEMPLATE;
    engine::Ref<engine::GameObject> popUp;
    std::vector<engine::Ref<engine::GameObject>> hitboxes;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void EnablePopUp(const std::string& ignored = {});
    void DisablePopUp();
    void TogglePopUp();
    void CopyInfo();
    void ChangeGameSpeed(const std::string& text);
    void IncreaseGameSpeed(float amount);
    void DecreaseGameSpeed(float amount);
    void TryShowAllButtonsClickArea();
    void RemoveAllHitboxes();

    static std::string BuildInfo();

private:
    engine::Routine ShowCopied();
    void ShowSpeed(bool twoDecimals);

    engine::SubscriptionId popUpSubscription = 0;
    engine::SubscriptionId speedSubscription = 0;
    engine::RoutineHandle copiedRoutine;
    bool setUp = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
