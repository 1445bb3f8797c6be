#include "engine/render/DebugDraw.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

struct DebugState {
    RenderQueue queue;
    bool enabled = true;
};

DebugState& State() {
    static DebugState state;
    return state;
}

// Whether to take the item; makes sure the frame step that draws it runs.
bool Accepting() {
    if (!State().enabled) return false;
    RenderSystem::EnsureRegistered();
    return true;
}

}  // namespace

void DebugDraw::Line(Vector2 from, Vector2 to, const Color& color, float width) {
    if (!Accepting()) return;
    DrawItem item;
    item.kind = DrawKind::Line;
    item.lineFrom = from;
    item.lineTo = to;
    item.outlineWidth = width;
    item.color = color;
    State().queue.Add(std::move(item));
}

void DebugDraw::Quad(const Rect& rect, const Color& color) {
    if (!Accepting()) return;
    DrawItem item = DrawItem::ShapeItem(Shape::Rectangle, {rect.width, rect.height}, color);
    item.pivot = {0.0f, 0.0f};
    item.matrix = Matrix4x4::Translate({rect.x, rect.y, 0.0f});
    State().queue.Add(std::move(item));
}

void DebugDraw::Quad(const Vector2 (&corners)[4], const Color& color) {
    if (!Accepting()) return;
    DrawItem item;
    item.kind = DrawKind::Quad;
    for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
    item.color = color;
    State().queue.Add(std::move(item));
}

void DebugDraw::RectOutline(const Rect& rect, const Color& color, float width) {
    const Vector2 a{rect.x, rect.y}, b{rect.x, rect.y + rect.height};
    const Vector2 c{rect.x + rect.width, rect.y + rect.height}, d{rect.x + rect.width, rect.y};
    Line(a, b, color, width);
    Line(b, c, color, width);
    Line(c, d, color, width);
    Line(d, a, color, width);
}

void DebugDraw::SetEnabled(bool enabled) { State().enabled = enabled; }
bool DebugDraw::Enabled() { return State().enabled; }
RenderQueue& DebugDraw::Queue() { return State().queue; }

}  // namespace engine
