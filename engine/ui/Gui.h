// Gui: the immediate-mode pass for on-screen labels (debug text, frame rate, warnings).
// Behaviours derived from GuiBehaviour get OnGUI once a frame and draw labels there;
// nothing is kept between frames.
//
//   class FpsLabel : public GuiBehaviour {
//   public:
//       void OnGUI() override {
//           GuiStyle style = Gui::LabelStyle();
//           style.fontSize = 40;  style.textColor = {0, 0, 0.5f, 1};
//           Gui::Label({0, 0, float(Screen::Width()), 40}, "60 FPS", style);
//       }
//   };
//
//   void OnGUI() override {                       // a label pushed to the bottom
//       Gui::BeginArea(Gui::SafeAreaRect());
//       Gui::FlexibleSpace();
//       Gui::Label("Check console for errors!", style);
//       Gui::EndArea();
//   }
//
//   if (Gui::Button({400, 100, 140, 60}, "Add coins", Gui::ButtonStyle())) AddCoins();
//
// A button draws a box and its label and is true in the pass of the frame in which a touch
// or the left mouse button was released inside it. A style's fixed width and height
// (when above 0) size the button from its rectangle's top-left corner.
//
// Rectangles here are in GUI space: screen pixels from the TOP-left corner, y down, as
// immediate-mode GUIs measure them. Labels draw over every canvas. Between BeginArea
// and EndArea, Label and FlexibleSpace stack from the top of the area; the flexible
// spaces share the height the labels leave.
// Hand-written rather than Dear ImGui: a few labels drawn through the screen queue are all
// the pass needs, and they must show in the offscreen (headless) frames too.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderQueue.h"

namespace engine {

struct GuiStyle {
    float fontSize = 16.0f;  // pixels
    bool bold = false;
    Color textColor = Color::White();
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool wordWrap = false;
    // Empty space kept around the text inside the rectangle.
    float padding = 0.0f;
    // Buttons: the box behind the label, its size when above 0, and whether the label is
    // cut at the box's edges.
    Color background = Color::Clear();
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    bool clipping = false;
};

class GuiBehaviour : public Behaviour {
public:
    virtual void OnGUI() = 0;
    void OnEnable() override;
    void OnDisable() override;
    ~GuiBehaviour() override;
};

class Gui {
public:
    static constexpr int SORTING_ORDER = 32767;  // over every canvas
    static constexpr int PASS_ORDER = -10;       // in FramePhase::Render, before the renderer

    // A copy of the default label style (white, 16 px, left and top, no wrapping).
    static GuiStyle LabelStyle();
    // A copy of the default button style (white 16 px text centred on dark grey, wrapped).
    static GuiStyle ButtonStyle();
    // The style of that name ("Label", "Button"); the label style for any other name.
    static GuiStyle Style(std::string_view name);
    // Screen::SafeArea in GUI space.
    static Rect SafeAreaRect();

    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    // True when a touch or a left click ended inside the button this frame.
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
    // Whether a button of the last pass covers this screen point (y up, as input gives
    // it): a touch there belongs to that button, so the event system lets nothing of a
    // canvas or the world behind it take the touch.
    static bool ButtonAt(const Vector2& screenPosition);
    // Layout forms, inside BeginArea / EndArea.
    static void BeginArea(const Rect& rect);
    static void EndArea();
    static void FlexibleSpace();
    static void Label(std::string_view text, const GuiStyle& style);
    // Height a label needs at this width.
    static float CalcHeight(std::string_view text, const GuiStyle& style, float width);

    // Runs one pass now (OnGUI of every enabled GuiBehaviour); the frame step does this.
    static void RunPass();
    static void EnsureRegistered();
};

}  // namespace engine
