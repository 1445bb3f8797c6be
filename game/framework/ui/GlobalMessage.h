// GlobalMessage: the one overlay that lives across scenes. It shows a short message for
// `visibleTime` seconds and, on its own, a dimming fade with a pulsing label.
//
//   if (GlobalMessage* overlay = GlobalMessage::Instance())
//       overlay->Show(GlobalMessage::AD_NOT_AVAILABLE_MESSAGE);
//   GlobalMessage::Instance()->ToggleFade(true);
//
// The scene sets label, fade, fadeLabel and messagePanel before the object wakes. The
// first overlay to wake is kept; one that arrives later with a new scene hides the kept
// one and removes itself at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GlobalMessage : public engine::Behaviour {
public:
    static constexpr const char* AD_NOT_AVAILABLE_MESSAGE = "Ad not available";
    static constexpr float FADE_ALPHA = 0.8f;
    static constexpr float FADE_SECONDS = 0.55f;
    static constexpr float FADE_LABEL_SCALE = 0.9f;
    static constexpr float FADE_LABEL_PULSE_SECONDS = 0.8f;

    engine::ui::Text* label = nullptr;
    engine::ui::Image* fade = nullptr;
    engine::ui::Text* fadeLabel = nullptr;
    engine::GameObject* messagePanel = nullptr;
    float visibleTime = 4.0f;
    float currentTime = 0.0f;

    static GlobalMessage* Instance() { return instance_.Get(); }
    static void SetInstance(GlobalMessage* overlay) { instance_ = overlay; }
    static bool IsActive();

    // An empty or blank message shows the previous text again.
    void Show(const std::string& message);
    void HideMessage();
    void HideOnClick() { HideMessage(); }
    void ToggleFade(bool isEnabled);
    void HideFade();

    void Awake() override;
    void Update() override;

private:
    bool FadeShowing() const { return fade != nullptr && fade->GetGameObject().ActiveSelf(); }
    bool PanelShowing() const { return messagePanel != nullptr && messagePanel->ActiveSelf(); }

    static inline engine::Ref<GlobalMessage> instance_;
};
