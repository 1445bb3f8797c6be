// CustomSkinDressing: how the mini-games, the pickers and the garden dress a creature skeleton
// (world or UI) as a kind: the kind's custom skin (made under the scene's name when none is
// cached, from the kind's own skin rather than its room look), the kind's default outfit
// ("toddler/baby K dressup") added to it, the animation state applied once and the slots put
// in the setup pose so the new attachments show.
//
//   CustomSkinDressing::Dress(BabyTypes::farmer, *skeleton, "jumperSkin");
#pragma once

#include <string_view>

#include "game/framework/BabyTypes.h"

namespace engine {
class SkeletonComponent;
}

namespace CustomSkinDressing {

// False (nothing drawn differently) when the skeleton has no usable data.
bool Dress(BabyTypes kind, engine::SkeletonComponent& skeleton, std::string_view skinName);

}  // namespace CustomSkinDressing
