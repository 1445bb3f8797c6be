// SpritePictures: the game's pictures are placeholder looks stored as data assets
// ("Backgrounds/bg1" is assets/Backgrounds/bg1.json). A renderer or UI image that shows
// no picture holds the empty look: zero size, nothing drawn.
//
//   if (auto look = SpritePictures::Load("Backgrounds/bg1")) SpritePictures::Show(*renderer, *look);
//   SpritePictures::Clear(*renderer);
//   bool shown = SpritePictures::Shows(*renderer);
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/PlaceholderLook.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

namespace SpritePictures {

// The picture at the resource path; nullopt with one logged error naming the path when
// the asset is missing or malformed.
std::optional<engine::PlaceholderLook> Load(std::string_view path);

engine::PlaceholderLook Empty();
bool IsEmpty(const engine::PlaceholderLook& look);

void Show(engine::SpriteRenderer& renderer, const engine::PlaceholderLook& look);
void Clear(engine::SpriteRenderer& renderer);
bool Shows(const engine::SpriteRenderer& renderer);

// A UI image keeps its rectangle; the picture gives shape, colour and label.
void Show(engine::ui::Image& image, const engine::PlaceholderLook& look);
void Clear(engine::ui::Image& image);
bool Shows(const engine::ui::Image& image);

}  // namespace SpritePictures
