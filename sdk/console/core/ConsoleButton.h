// ConsoleButton: one navigation button of the developer console: a label naming its
// tab and a small indicator that shows when the tab has news (a warning or an error).
//
//   button->SetButtonText("Logs");                       // label and buttonName
//   button->SetWarningColor({1, 0, 0, 1});  button->SetWarningEnabled(true);
//   button->OnClick += [&] { console.ShowCustomTab(tab); };
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class ConsoleButton final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> warningImage;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::RectTransform> rt;
    std::string buttonName;
    bool HasError = false;

    engine::Event<> OnClick;
    engine::Event<> OnWarningImageUpdate;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;

    const std::string& ButtonText() const { return buttonName; }
    void SetButtonText(const std::string& name);
    engine::Color WarningColor() const;
    void SetWarningColor(const engine::Color& color);
    bool WarningEnabled() const;
    void SetWarningEnabled(bool enabled);

private:
    engine::SubscriptionId clickSubscription = 0;
    bool setUp = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
