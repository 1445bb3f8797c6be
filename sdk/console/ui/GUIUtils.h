// GUIUtils: helpers for the immediate-mode label pass (engine/ui/Gui.h).
//
//   void OnGUI() override { GUIUtils::OutlinedLabel(rect, "Warning", style, engine::Color::Black()); }
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Gui.h"

namespace Wrenfield::Utils {

struct GUIUtils {
    // The text in `style`, over eight copies in `outline` moved one pixel each way, so it
    // reads on light and dark backgrounds alike.
    static void OutlinedLabel(const engine::Rect& rect, std::string_view text, const engine::GuiStyle& style,
                              const engine::Color& outline) {
        engine::GuiStyle back = style;
        back.textColor = outline;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                engine::Gui::Label({rect.x + dx, rect.y + dy, rect.width, rect.height}, text, back);
            }
        }
        engine::Gui::Label(rect, text, style);
    }
};

}  // namespace Wrenfield::Utils
