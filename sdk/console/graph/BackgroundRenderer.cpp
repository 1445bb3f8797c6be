/*
 * Stacks coloured bands into a graph backdrop and places the value and time labels over it. The
 * setters store their input and lay out the affected labels at once, while Draw only emits the
 * band rectangles. Bands are stored from the top down, so both the label pass and Draw walk them
 * in reverse, adding up heights from the bottom edge. The two walks must agree, or labels would
 * drift away from their bands.
 */
#include "sdk/console/graph/BackgroundRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/RectTransform.h"

namespace Wrenfield::PerformanceMonitor::Graph {

void BackgroundRenderer::SetSections(const std::vector<GraphVerticalSection>& list) {
    sections = list;
    UpdateSize();
}

void BackgroundRenderer::SetSecondsToSave(float seconds) {
    secondsToSave = seconds;
    UpdateTimeLabels();
}

// May come before or after SetSections: whichever runs second finds both bands and template and
// makes the labels. An empty name keeps the present template.
void BackgroundRenderer::CreateLegend(const std::string& templateName) {
    if (templateName.empty()) return;
    textPrefab = templateName;
    UpdateValueLabels();
    UpdateTimeLabels();
}

void BackgroundRenderer::UpdateSize() {
    int height = 0;
    for (const GraphVerticalSection& band : sections) height += band.size;
    // Axis 1 is the height: bands of 60 and 30 make the backdrop 90 high. Graph::Init reads this
    // size back.
    Rect().SetSizeWithCurrentAnchors(1, static_cast<float>(height));
    UpdateValueLabels();
}

void BackgroundRenderer::UpdateValueLabels() {
    float top = 0.0f;
    for (auto band = sections.rbegin(); band != sections.rend(); ++band) {
        top += static_cast<float>(band->size);
        // Only a band without a label gets a new one, so repeated calls move and rewrite the same
        // labels.
        if (!band->textElement && !textPrefab.empty()) {
            if (engine::GameObject* label = engine::Prefabs::Instantiate(textPrefab, &GetTransform())) {
                band->textElement = label->GetComponentInChildren<engine::ui::Text>(true);
            }
        }
        if (!band->textElement) continue;
        engine::ui::RectTransform& rect = band->textElement->Rect();
        rect.SetAnchors({0, 0}, {0, 0});
        // The sum already includes this band, so it is the band's top edge. With sizes 60 and 30
        // from the bottom and labels 10 high, the positions are 55 and 85.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, top - rect.Size().y * 0.5f});
        band->textElement->SetText(std::to_string(band->value));
    }
}

std::vector<std::string> BackgroundRenderer::TimeLabels(float seconds, int count) {
    std::vector<std::string> texts;
    float value = seconds;
    for (int i = 0; i < count; ++i) {
        // The cast drops the fraction: 10 seconds over four labels read -10s, -6s, -3s, -0s.
        texts.push_back("-" + std::to_string(static_cast<int>(value)) + "s");
        if (count > 1) value -= seconds / static_cast<float>(count - 1);
    }
    return texts;
}

void BackgroundRenderer::UpdateTimeLabels() {
    const int count = static_cast<int>(horizontalSection.size());
    if (count == 0) return;
    const float width = Rect().Size().x;
    float x = 0.0f, value = secondsToSave;
    for (const auto& label : horizontalSection) {
        if (!label) continue;  // a missing label takes no place
        engine::ui::RectTransform& rect = label->Rect();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
        label->SetText("-" + std::to_string(static_cast<int>(value)) + "s");
        // A single label stays at the left with the full span; the check avoids dividing by zero.
        if (count > 1) {
            x += width / static_cast<float>(count - 1);
            value -= secondsToSave / static_cast<float>(count - 1);
        }
    }
}

void BackgroundRenderer::Draw(engine::RenderQueue& queue, const engine::DrawItem& placement, const engine::Color& tint) {
    if (sections.empty()) return;
    const float width = placement.size.x;
    // Drawing is relative to the pivot, so this is the bottom-left corner: a 200 by 90 area with a
    // centred pivot starts at (-100, -45).
    const engine::Vector2 origin{-placement.pivot.x * placement.size.x, -placement.pivot.y * placement.size.y};
    float y = 0.0f;
    for (auto band = sections.rbegin(); band != sections.rend(); ++band) {
        const float height = static_cast<float>(band->size);
        engine::DrawItem item = placement;
        item.kind = engine::DrawKind::Shape;
        item.shape = engine::Shape::Rectangle;
        item.texture = nullptr;
        item.matrix = placement.matrix * engine::Matrix4x4::Translate({origin.x, origin.y + y, 0.0f});
        item.size = {width, height};
        item.pivot = {0.0f, 0.0f};
        item.color = band->color * tint;
        queue.Add(item);
        y += height;
    }
}

}  // namespace Wrenfield::PerformanceMonitor::Graph
