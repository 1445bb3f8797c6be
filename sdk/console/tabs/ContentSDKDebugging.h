// SDKDebuggingEntry: one toggle row of the console's SDK Debugging tab. It switches one
// service's test mode (the saved int "SDKDebugging_<name>_enabled") and shows or hides
// that service's rows in the SDK Debugging Logs tab.
//
// ContentSDKDebugging: the tab; it makes a row for every service registered with
// SDKDebug, those registered before it exists when it is initialised.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/core/SDKDebug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class SDKDebuggingEntry final : public engine::Behaviour {
public:
    static const std::vector<engine::Ref<SDKDebuggingEntry>>& instances() { return rows; }

    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textButton;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Image> img;
    SDKDebug::ServiceName filter = SDKDebug::ServiceName::Brisko;
    bool isEnabled = false;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void OnDestroy() override;

    void Init(SDKDebug::ServiceName service);
    void Toggle();

private:
    void ShowState();

    static inline std::vector<engine::Ref<SDKDebuggingEntry>> rows;
    bool setUp = false;
};

class ContentSDKDebugging final : public engine::Behaviour {
public:
    static constexpr const char* ROW_TEMPLATE = "DebugConsole_SDKDebuggingEntry";

    static ContentSDKDebugging* instance() { return tabInstance.Get(); }

    engine::Ref<engine::GameObject> tList;
    engine::Ref<engine::ui::ScrollRect> scroll_rect;
    std::string rowTemplate = ROW_TEMPLATE;

    void Init();
    void InitDebugEntry(SDKDebug::ServiceName service);
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ContentSDKDebugging> tabInstance;
    engine::SubscriptionId registrations = 0;
};

}  // namespace Wrenfield::Utils::Debug::Console
