// TextureScaler: resizes a texture in place by drawing it into a render texture of the
// new size and reading that back. Sizes are rounded down to multiples of 4
// (1001 x 703 gives 1000 x 700).
//
//   TextureScaler::Scale(*picture, picture->Width() / 3, picture->Height() / 3, FilterMode::Bilinear);
#pragma once

#include "engine/render/Texture.h"

namespace engine {
class Texture2D;
}

namespace TextureScaler {

// False (logged, texture unchanged) when the rounded size is below 4 or the texture
// is not readable.
bool Scale(engine::Texture2D& texture, int width, int height, engine::FilterMode mode);

}  // namespace TextureScaler
