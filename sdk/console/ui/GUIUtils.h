// GUIUtils and GUIStyles: helpers for the immediate-mode label pass (engine/ui/Gui.h).
//
//   void OnGUI() override {
//       GUIUtils::OutlinedLabel(rect, "Warning", GUIStyles::label_bold_24(), engine::Color::Black());
//   }
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Gui.h"

namespace Wrenfield::Utils {

struct GUIUtils {
    // The text four times in `outline`, one pixel to the left, right, down and up, then
    // once in the style's own colour on top, so it reads on light and dark backgrounds.
    static void OutlinedLabel(const engine::Rect& rect, std::string_view text, const engine::GuiStyle& style,
                              const engine::Color& outline) {
        engine::GuiStyle back = style;
        back.textColor = outline;
        constexpr float shifts[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        for (const auto& shift : shifts) {
            engine::Gui::Label({rect.x + shift[0], rect.y + shift[1], rect.width, rect.height}, text, back);
        }
        engine::Gui::Label(rect, text, style);
    }
};

struct GUIStyles {
    // The GUI's label style in bold at 24 pixels.
    static const engine::GuiStyle& label_bold_24() {
        static const engine::GuiStyle style = [] {
            engine::GuiStyle bold = engine::Gui::LabelStyle();
            bold.bold = true;
            bold.fontSize = 24.0f;
            return bold;
        }();
        return style;
    }
};

}  // namespace Wrenfield::Utils
