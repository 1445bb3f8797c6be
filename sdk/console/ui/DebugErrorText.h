// DebugErrorText: a large red warning at the bottom of the safe area, for faults a
// developer must notice (an ad location without enabled ads). It shows only when the
// developer console is open, and once shown it stays for the rest of the run.
//
//   DebugErrorText::Show("Ad Services Error. Check Console!");
//
// The component is made on the SDK root object "Wrenfield" at the first showing.
#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Gui.h"

namespace Wrenfield::Utils::Debug {

class DebugErrorText final : public engine::GuiBehaviour {
public:
    static constexpr const char* DEFAULT_TEXT = "Check console for errors!";

    // Nothing while the console is closed; a given text replaces the label for good.
    static void Show(const std::optional<std::string>& text = std::nullopt);

    static const std::string& labelError() { return labelText; }
    static DebugErrorText* instance() { return errorInstance.Get(); }
    // Bold 48 px red, from the default label style.
    static const engine::GuiStyle& labelStyle();

    void OnGUI() override;
    void OnDestroy() override;

    static void ResetForTests();

private:
    static inline std::string labelText = DEFAULT_TEXT;
    static inline engine::Ref<DebugErrorText> errorInstance;
};

}  // namespace Wrenfield::Utils::Debug
