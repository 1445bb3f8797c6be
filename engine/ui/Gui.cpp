/*
 * Turns immediate-mode labels and buttons into draw items on the render system's screen queue. A
 * frame step runs the pass, which calls OnGUI on each active drawer, and the drawing calls made
 * there queue their items. Inside an area, labels are only measured and stored, and EndArea places
 * and draws them. The state shared by these calls holds the drawers, the open areas and two button
 * lists, one for the running pass and one for the last finished pass.
 */
#include "engine/ui/Gui.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ComponentList.h"
#include "engine/ui/FrameStep.h"

namespace engine {

namespace {

// Either a flexible space or a label. Text and style are copied because drawing waits until
// EndArea, when the share of each flexible space is known.
struct LayoutEntry {
    bool flexible = false;
    std::string text;
    GuiStyle style;
    float height = 0.0f;
};

struct Area {
    Rect rect;
    std::vector<LayoutEntry> entries;
};

// The open areas form a stack: layout calls go to the last one. A nested area draws at its own
// rectangle and takes no room in the outer one.
struct GuiState {
    ComponentList<GuiBehaviour> drawers;
    std::vector<Area> areas;
    std::vector<Rect> buttons;        // the buttons of the pass running now (GUI space)
    std::vector<Rect> shownButtons;   // those of the last finished pass
};

GuiState& State() {
    // Never destroyed: components still alive at exit unregister after static destruction.
    static auto* state = new GuiState();
    return *state;
}

FrameStep& Step() {
    static FrameStep step(FramePhase::Render, RENDER_SYSTEM_ORDER + Gui::PASS_ORDER, [] { Gui::RunPass(); });
    return step;
}

// Used for measuring in CalcHeight. Label copies the same style fields into its draw item
// separately, so a style field that changes the text's size belongs in both places.
TextSettings SettingsOf(const GuiStyle& style) {
    TextSettings s;
    s.fontSize = style.fontSize;
    s.bold = style.bold;
    s.color = style.textColor;
    s.align = style.alignment;
    s.verticalAlign = style.verticalAlignment;
    s.wordWrap = style.wordWrap;
    s.richText = false;
    return s;
}

}  // namespace

void GuiBehaviour::OnEnable() {
    // Must come before Add: in a new engine epoch this clears the drawers, which would drop the
    // one just added.
    Gui::EnsureRegistered();
    State().drawers.Add(this);
}

void GuiBehaviour::OnDisable() { State().drawers.Remove(this); }

// Also covers a derived class whose OnDisable does not call the base, which would leave a dangling
// pointer in the list.
GuiBehaviour::~GuiBehaviour() { State().drawers.Remove(this); }

void Gui::EnsureRegistered() {
    if (Step().Ensure()) {
        State().drawers.Clear();
        State().areas.clear();
        State().buttons.clear();
        State().shownButtons.clear();
    }
    RenderSystem::EnsureRegistered();
}

GuiStyle Gui::LabelStyle() { return {}; }

GuiStyle Gui::ButtonStyle() {
    GuiStyle style;
    style.alignment = TextAlign::Center;
    style.verticalAlignment = TextVerticalAlign::Middle;
    style.wordWrap = true;
    style.padding = 4.0f;
    style.background = Color(0.2f, 0.2f, 0.2f, 0.85f);
    return style;
}

GuiStyle Gui::Style(std::string_view name) { return name == "Button" ? ButtonStyle() : LabelStyle(); }

// Draws first, then tests for a release. With a screen 1000 high and a rectangle at y 100, height
// 60, the box's lower edge is queued at 1000 - 160 = 840; a touch released at y 870 becomes 130
// and lies inside 100 to 160.
bool Gui::Button(const Rect& given, std::string_view text, const GuiStyle& style) {
    Rect rect = given;
    // Applied before drawing and testing, so the box, the label and the touch area all use the
    // same size.
    if (style.fixedWidth > 0.0f) rect.width = style.fixedWidth;
    if (style.fixedHeight > 0.0f) rect.height = style.fixedHeight;
    const float height = static_cast<float>(Screen::Height());
    if (style.background.a > 0.0f) {
        DrawItem box = DrawItem::ShapeItem(Shape::RoundedRectangle, {rect.width, rect.height}, style.background);
        box.cornerRadius = std::min(rect.width, rect.height) * 0.15f;
        box.pivot = {0.0f, 0.0f};
        box.matrix = Matrix4x4::Translate({rect.x, height - (rect.y + rect.height), 0.0f});
        box.sort.order = SORTING_ORDER;
        RenderSystem::ScreenQueue().Add(std::move(box));
    }
    Label(rect, text, style);
    State().buttons.push_back(rect);
    // Input positions have y up from the bottom; the rectangle has y down from the top.
    auto inside = [&](Vector2 p) {
        const float y = height - p.y;
        // The right and bottom edges are excluded, so two buttons that share an edge never both
        // take one release.
        return p.x >= rect.x && p.x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
    };
    const auto touches = Input::Touches();
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Ended && inside(touch.position)) return true;
    }
    // While there are touches the mouse is not consulted.
    if (!touches.empty()) return false;
    if (Input::GetMouseButtonUp(0)) {
        const Vector3 mouse = Input::MousePosition();
        return inside({mouse.x, mouse.y});
    }
    return false;
}

Rect Gui::SafeAreaRect() {
    const Rect safe = Screen::SafeArea();
    const float height = static_cast<float>(Screen::Height());
    // The top of the safe area in y-up space becomes its distance from the top of the screen: with
    // height 1000 and YMax 900, y is 100.
    return {safe.XMin(), height - safe.YMax(), safe.width, safe.height};
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (text.empty() || style.textColor.a <= 0.0f) return;
    const float height = static_cast<float>(Screen::Height());
    const float pad = style.padding;
    // Padding wider than the rectangle gives size 0 instead of a negative one.
    const Vector2 size{std::max(0.0f, rect.width - 2.0f * pad), std::max(0.0f, rect.height - 2.0f * pad)};
    DrawItem item = DrawItem::TextItem(std::string(text), style.fontSize, style.textColor);
    item.bold = style.bold;
    item.align = style.alignment;
    item.verticalAlign = style.verticalAlignment;
    item.wrap = style.wordWrap;
    item.size = size;
    item.pivot = {0.0f, 0.0f};
    // GUI space has y down from the top; the screen queue has y up from the bottom.
    item.matrix = Matrix4x4::Translate({rect.x + pad, height - (rect.y + rect.height) + pad, 0.0f});
    item.sort.order = SORTING_ORDER;
    if (style.clipping) {
        item.clip = true;
        // Cuts at the outer rectangle, not the padded one, so text may run into the padding before
        // it is clipped.
        item.clipRect = {rect.x, height - (rect.y + rect.height), rect.width, rect.height};
    }
    RenderSystem::ScreenQueue().Add(std::move(item));
}

float Gui::CalcHeight(std::string_view text, const GuiStyle& style, float width) {
    // The same inner width that Label draws with: width 200 and padding 4 wrap at 192, and 8 is
    // added to the height. Without wrapping no width limits the line.
    const float inner = style.wordWrap ? std::max(0.0f, width - 2.0f * style.padding) : Mathf::Infinity;
    return TextLayout::PreferredValues(text, SettingsOf(style), inner).y + 2.0f * style.padding;
}

void Gui::BeginArea(const Rect& rect) { State().areas.push_back({rect, {}}); }

void Gui::FlexibleSpace() {
    if (State().areas.empty()) return;
    LayoutEntry entry;
    entry.flexible = true;
    State().areas.back().entries.push_back(std::move(entry));
}

void Gui::Label(std::string_view text, const GuiStyle& style) {
    if (State().areas.empty()) {
        Log::Warning("Gui::Label without BeginArea: drawn at the top of the screen");
        Label({0.0f, 0.0f, static_cast<float>(Screen::Width()), CalcHeight(text, style, static_cast<float>(Screen::Width()))},
              text, style);
        return;
    }
    Area& area = State().areas.back();
    LayoutEntry entry;
    entry.text = std::string(text);
    entry.style = style;
    // Measured at the area's full width, which is also the width EndArea draws it with.
    entry.height = CalcHeight(text, style, area.rect.width);
    area.entries.push_back(std::move(entry));
}

// Adds up the label heights first, then places the entries from the top down. In an area 1000 high
// with labels of 40 and 60 and two flexible spaces, each space gets (1000 - 100) / 2 = 450. Labels
// taller than the area leave a share of 0 and run on past its bottom.
void Gui::EndArea() {
    if (State().areas.empty()) {
        Log::Warning("Gui::EndArea without BeginArea");
        return;
    }
    Area area = std::move(State().areas.back());
    State().areas.pop_back();
    float fixed = 0.0f;
    int flexible = 0;
    for (const LayoutEntry& e : area.entries) {
        if (e.flexible) ++flexible;
        else fixed += e.height;
    }
    const float share = flexible > 0 ? std::max(0.0f, area.rect.height - fixed) / static_cast<float>(flexible) : 0.0f;
    float y = area.rect.y;
    for (const LayoutEntry& e : area.entries) {
        if (e.flexible) {
            y += share;
            continue;
        }
        Label({area.rect.x, y, area.rect.width, e.height}, e.text, e.style);
        y += e.height;
    }
}

bool Gui::ButtonAt(const Vector2& screenPosition) {
    const float y = static_cast<float>(Screen::Height()) - screenPosition.y;
    for (const Rect& rect : State().shownButtons) {
        if (screenPosition.x >= rect.x && screenPosition.x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height) {
            return true;
        }
    }
    return false;
}

void Gui::RunPass() {
    State().buttons.clear();
    for (GuiBehaviour* drawer : State().drawers.Snapshot()) {
        // Asked at each drawer's turn, since an OnGUI earlier in the pass may have disabled it.
        if (!drawer->IsActiveAndEnabled()) continue;
        // One drawer's exception is logged here, so the others still draw.
        try {
            drawer->OnGUI();
        } catch (const std::exception& e) {
            Log::Error(std::string("OnGUI failed: ") + e.what());
        }
        // An area left open by a drawer is closed so the next one starts clean.
        while (!State().areas.empty()) EndArea();
    }
    // Publishes the finished pass for ButtonAt; the older list left in buttons is cleared when the
    // next pass starts.
    State().shownButtons.swap(State().buttons);
}

}  // namespace engine
