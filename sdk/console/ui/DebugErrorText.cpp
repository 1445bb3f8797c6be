/*
 * Draws a red, outlined warning along the bottom of the safe area. Show stores the text and makes
 * or re-enables one shared component, whose OnGUI then draws the label. The text is static, so it
 * outlives the component.
 */
#include "sdk/console/ui/DebugErrorText.h"

#include "engine/math/Color.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/console/ui/GUIUtils.h"
#include "sdk/core/Wrenfield.h"

namespace Wrenfield::Utils::Debug {

const engine::GuiStyle& DebugErrorText::labelStyle() {
    static const engine::GuiStyle style = [] {
        engine::GuiStyle s = engine::Gui::LabelStyle();
        s.bold = true;
        s.fontSize = 48.0f;
        s.textColor = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        return s;
    }();
    return style;
}

void DebugErrorText::Show(const std::optional<std::string>& text) {
    // A call while the console is closed is dropped whole: its text is not kept for later.
    if (!Console::DebugConsole::console_open()) return;
    if (text) labelText = *text;
    DebugErrorText* shown = errorInstance.Get();
    if (shown == nullptr) {
        ::Wrenfield::Wrenfield* root = ::Wrenfield::Wrenfield::instance();
        engine::GameObject* host = root ? &root->GetGameObject() : engine::GameObject::Find("Wrenfield");
        if (host == nullptr) host = engine::GameObject::Create("Wrenfield");
        shown = host->AddComponent<DebugErrorText>();
        errorInstance = shown;
    }
    shown->SetEnabled(true);
}

void DebugErrorText::OnGUI() {
    // The label sits on the bottom edge of the safe area, as a flexible space above it
    // would push it; the outline needs the label's own rectangle.
    const engine::Rect area = engine::Gui::SafeAreaRect();
    // The height decides where the label starts, so a taller text grows upward: with y 0, area
    // height 1000 and label height 60 it starts at 940.
    const float height = engine::Gui::CalcHeight(labelText, labelStyle(), area.width);
    GUIUtils::OutlinedLabel({area.x, area.y + area.height - height, area.width, height}, labelText, labelStyle(),
                            engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
}

void DebugErrorText::OnDestroy() {
    // Only the registered component clears the reference; another instance going away must not.
    if (errorInstance.Get() == this) errorInstance = nullptr;
}

void DebugErrorText::ResetForTests() {
    labelText = DEFAULT_TEXT;
    errorInstance = nullptr;
}

}  // namespace Wrenfield::Utils::Debug
