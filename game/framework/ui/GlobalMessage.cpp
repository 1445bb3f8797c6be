/*
 * Keeps one overlay object across scenes that shows a timed message panel and a dimming fade. The
 * two share the object's active state: showing either one activates it, and whichever is hidden
 * last deactivates it. Update counts only while the object is active, and Show restarts the count.
 */
#include "game/framework/ui/GlobalMessage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ui/GraphicFade.h"

namespace {

// Empty text counts as blank too. The unsigned char matters because std::isspace is undefined for
// negative values, which bytes of non-ASCII text can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

bool GlobalMessage::IsActive() {
    const GlobalMessage* overlay = Instance();
    return overlay != nullptr && overlay->GetGameObject().ActiveSelf();
}

void GlobalMessage::Awake() {
    GlobalMessage* recorded = Instance();
    if (recorded == nullptr) {
        SetInstance(this);
        if (messagePanel) messagePanel->SetActive(false);
        if (fade) fade->GetGameObject().SetActive(false);
        if (fadeLabel) {
            engine::Tweens::Scale(fadeLabel->GetTransform(), FADE_LABEL_SCALE, FADE_LABEL_PULSE_SECONDS)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        // Detached first, so that the object kept across scene loads is a root and does not depend
        // on a parent that goes with its scene.
        if (GetTransform().Parent() != nullptr) GetTransform().SetParent(nullptr);
        engine::Object::DontDestroyOnLoad(&GetGameObject());
        GetGameObject().SetActive(false);
    } else if (recorded == this) {
        GetGameObject().SetActive(false);
    } else {
        // A copy that came with a newly loaded scene: whatever the kept one showed goes.
        recorded->GetGameObject().SetActive(false);
        engine::Object::DestroyImmediate(&GetGameObject());
    }
}

void GlobalMessage::Show(const std::string& message) {
    // Blank text leaves the label as it was, but the panel is still shown and its time restarted.
    if (label != nullptr && !IsBlank(message)) label->SetText(message);
    GetGameObject().SetActive(true);
    if (messagePanel) messagePanel->SetActive(true);
    currentTime = 0.0f;
}

void GlobalMessage::HideMessage() {
    if (messagePanel) messagePanel->SetActive(false);
    // A fade still on screen needs the object active, so HideFade does this step later.
    if (!FadeShowing()) GetGameObject().SetActive(false);
    currentTime = 0.0f;
}

void GlobalMessage::Update() {
    currentTime += engine::Time::DeltaTime();
    if (currentTime >= visibleTime) HideMessage();
}

void GlobalMessage::ToggleFade(bool isEnabled) {
    if (fade == nullptr) return;
    if (isEnabled) {
        if (FadeShowing()) return;
        // Cleared before activation, so the first visible frame does not flash the alpha left from
        // before.
        SetAlpha(*fade, 0.0f);
        GetGameObject().SetActive(true);
        fade->GetGameObject().SetActive(true);
        engine::Tweens::Kill(*fade);
        FadeAlpha(*fade, FADE_ALPHA, FADE_SECONDS);
    } else {
        if (!FadeShowing()) return;
        engine::Tweens::Kill(*fade);
        // The fade's object stays active until the alpha reaches 0; hiding it at once would cut
        // the animation off.
        FadeAlpha(*fade, 0.0f, FADE_SECONDS).OnComplete([this] { HideFade(); });
    }
}

void GlobalMessage::HideFade() {
    if (fade) fade->GetGameObject().SetActive(false);
    // The counterpart of the check in HideMessage: a message still showing keeps the object
    // active.
    if (!PanelShowing()) GetGameObject().SetActive(false);
}
