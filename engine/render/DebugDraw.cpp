/*
 * Collects debug lines and quads as items of one render queue in screen pixels, and keeps
 * world-space lines in a list of their own until their time is over. ProjectWorldLines joins the
 * two: it has to run before the queue is drawn, turning the kept lines into ordinary screen lines
 * through the main camera. Both containers share one static state without a lock, so calls from
 * several threads must not overlap.
 */
#include "engine/render/DebugDraw.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// `until` is on the unscaled clock; `drawn` records that the line was projected at least once,
// which lets it expire on time.
struct WorldLineItem {
    Vector3 from, to;
    Color color;
    double until = 0.0;
    bool drawn = false;
};

struct DebugState {
    RenderQueue queue;
    std::vector<WorldLineItem> worldLines;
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
    // The rectangle's x and y name a corner, so the pivot is put there to match the translation.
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

// Walks the corners in a ring: {20, 20, 100, 40} gives (20, 20), (20, 60), (120, 60), (120, 20)
// and back.
void DebugDraw::RectOutline(const Rect& rect, const Color& color, float width) {
    const Vector2 a{rect.x, rect.y}, b{rect.x, rect.y + rect.height};
    const Vector2 c{rect.x + rect.width, rect.y + rect.height}, d{rect.x + rect.width, rect.y};
    Line(a, b, color, width);
    Line(b, c, color, width);
    Line(c, d, color, width);
    Line(d, a, color, width);
}

void DebugDraw::WorldLine(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
    if (!Accepting()) return;
    // Negative durations count as zero. At clock 12, a line for 1.5 seconds gets `until` 13.5.
    State().worldLines.push_back({from, to, color, Time::UnscaledTime() + std::max(0.0f, seconds), false});
}

std::size_t DebugDraw::WorldLineCount() { return State().worldLines.size(); }

void DebugDraw::ProjectWorldLines() {
    auto& lines = State().worldLines;
    if (lines.empty()) return;
    const double now = Time::UnscaledTime();
    // Unpainted runs never draw them: those go a second after their time.
    std::erase_if(lines, [now](const WorldLineItem& line) { return line.until + 1.0 <= now; });
    // Without a main camera the lines wait undrawn until the clean-up above takes them.
    if (Camera* camera = Camera::Main()) {
        for (WorldLineItem& line : lines) {
            const Vector3 a = camera->WorldToScreenPoint(line.from);
            const Vector3 b = camera->WorldToScreenPoint(line.to);
            Line({a.x, a.y}, {b.x, b.y}, line.color, 2.0f);
            line.drawn = true;
        }
    }
    // Checked after drawing, so a line of zero seconds still gets one frame.
    std::erase_if(lines, [now](const WorldLineItem& line) { return line.drawn && line.until <= now; });
}

// Read when an item is added, so items already queued stay there.
void DebugDraw::SetEnabled(bool enabled) { State().enabled = enabled; }
bool DebugDraw::Enabled() { return State().enabled; }
RenderQueue& DebugDraw::Queue() { return State().queue; }

}  // namespace engine
