// WorldText: text placed in the world by its object's transform, drawn by the cameras
// with the sprites (sorting layer and order like a sprite renderer).
//
//   auto* label = go->AddComponent<WorldText>();
//   label->SetText("Level <color=#FFD700>3</color>");
//   label->SetFontSize(0.5f);                  // world units per em
//   label->SetSize({4, 1});                    // the box it is aligned and wrapped in
//   label->SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
//   label->SetSortingOrder(10);
//
// The box is centred on the object by default (pivot 0.5, 0.5). Drawn in
// FramePhase::Render before the renderer, so changes made in Update and LateUpdate
// (effects included) show in the same frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/text/TextProperties.h"

namespace engine {

class WorldText : public Behaviour, public TextProperties {
public:
    static constexpr int DRAW_ORDER = -30;  // in FramePhase::Render, before the renderer

    WorldText();
    ~WorldText() override;

    Vector2 Size() const { return size_; }
    void SetSize(const Vector2& size);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);
    // The box in the object's local units.
    Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layerPosition) { sortingLayer_ = layerPosition; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

    // Adds this text to the world queue; the frame step calls it for every enabled one.
    void Submit();

protected:
    TextBlock& PrepareBlock() override;

private:
    Vector2 size_{20.0f, 5.0f};
    Vector2 pivot_{0.5f, 0.5f};
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
};

}  // namespace engine
