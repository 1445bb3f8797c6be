/*
 * Gives sprite renderers and UI images the same show, clear and test operations. A sprite renderer
 * counts as empty by the zero size of its look, an image by being disabled, so for images the look
 * and the enabled state have to change together.
 */
#include "game/framework/backgrounds/SpritePictures.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace SpritePictures {

std::optional<engine::PlaceholderLook> Load(std::string_view path) { return engine::PlaceholderLook::Load(path); }

engine::PlaceholderLook Empty() {
    engine::PlaceholderLook look;
    look.size = {0.0f, 0.0f};
    look.color = engine::Color::Clear();
    return look;
}

// One side without a positive size is enough: 3 x 0 is empty. The negated test makes a NaN size
// empty too.
bool IsEmpty(const engine::PlaceholderLook& look) { return !(look.size.x > 0.0f && look.size.y > 0.0f); }

void Show(engine::SpriteRenderer& renderer, const engine::PlaceholderLook& look) { renderer.SetLook(look); }

void Clear(engine::SpriteRenderer& renderer) { renderer.SetLook(Empty()); }

bool Shows(const engine::SpriteRenderer& renderer) { return !IsEmpty(renderer.Look()); }

// An image's size comes from its rectangle, so the empty picture is told by the
// image being switched off.
void Show(engine::ui::Image& image, const engine::PlaceholderLook& look) {
    image.SetLook(look);
    image.SetEnabled(true);
}

void Clear(engine::ui::Image& image) {
    image.SetLook(Empty());
    image.SetEnabled(false);
}

bool Shows(const engine::ui::Image& image) { return image.Enabled(); }

}  // namespace SpritePictures
