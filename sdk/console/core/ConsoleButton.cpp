/*
 * Forwards the widget's click and applies label and indicator changes to the widgets. Both
 * indicator setters raise OnWarningImageUpdate, so the window can recompute its own indicator.
 */
#include "sdk/console/core/ConsoleButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Wrenfield::Utils::Debug::Console {

void ConsoleButton::Setup() {
    if (setUp) return;
    // Set even when there is no widget, so button has to be assigned before the first call; later
    // calls do nothing.
    setUp = true;
    if (button && clickSubscription == 0) clickSubscription = button->onClick += [this] { OnClick(); };
}

void ConsoleButton::OnEnable() {
    // On a portrait screen the buttons take a fixed size that fits two rows of labels.
    if (rt && engine::Screen::Height() > engine::Screen::Width()) rt->SetSizeDelta({125.0f, 40.0f});
}

void ConsoleButton::SetButtonText(const std::string& name) {
    // Kept even without a label widget, because the window finds its buttons by this name.
    buttonName = name;
    if (text) text->SetText(name);
}

engine::Color ConsoleButton::WarningColor() const {
    return warningImage ? warningImage->GetColor() : engine::Color::Clear();
}

void ConsoleButton::SetWarningColor(const engine::Color& color) {
    if (warningImage) warningImage->SetColor(color);
    OnWarningImageUpdate();
}

bool ConsoleButton::WarningEnabled() const { return warningImage && warningImage->GetGameObject().ActiveSelf(); }

void ConsoleButton::SetWarningEnabled(bool enabled) {
    if (warningImage) warningImage->GetGameObject().SetActive(enabled);
    OnWarningImageUpdate();
}

}  // namespace Wrenfield::Utils::Debug::Console
