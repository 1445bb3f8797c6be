// RawImage: a texture (for example a render texture or a drawing) shown in a UI
// rectangle, tinted by the colour; uvRect picks the part of the texture.
//
//   auto* view = go->AddComponent<ui::RawImage>();
//   view->SetTexture(renderTexture);
//   view->SetUvRect({0, 0, 0.5f, 1});          // the left half
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class RawImage : public Graphic {
public:
    const Texture* GetTexture() const { return texture_; }
    void SetTexture(const Texture* texture) { texture_ = texture; }
    const engine::Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const engine::Rect& rect) { uvRect_ = rect; }

    void Draw(RenderQueue& queue, const DrawItem& placement, const Color& tint) override;

private:
    const Texture* texture_ = nullptr;
    engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
