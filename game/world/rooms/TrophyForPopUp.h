// TrophyForPopUp: the trophy picture of a popup. Each time it shows it pictures the
// player's trophy level (one picture per level, level 1 first), or the pop-it star while
// the pop-it game still owes it (which marks the star collected). Once the top level has
// been shown it is saved as "AllTrophiesCollected" and the picture stays hidden after.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"

namespace engine::ui {
class Image;
}

class TrophyForPopUp : public engine::Behaviour {
public:
    static constexpr const char* ALL_TROPHIES_COLLECTED = "AllTrophiesCollected";

    std::vector<engine::PlaceholderLook> trophies;  // level 1 first
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::ui::Image> trophy;

    void OnEnable() override { SetTrophyImage(); }
    void SetTrophyImage();
};
