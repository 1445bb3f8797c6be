// EggRewardsHintsController: the popup that shows how a locked reward egg is earned: the
// kind's label picture, its sticker and a button to the restaurant.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/popups/PopupController.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class EggRewardsHintsController : public PopupController {
public:
    static constexpr const char* PREFAB = "EggRewardsHintsPopup";

    engine::Ref<engine::ui::Button> foodMiniGameButton;
    engine::Ref<engine::ui::Image> stickerIcon;
    engine::Ref<engine::ui::Image> labelImage;

    engine::Event<>* OnFoodMiniGameButtonClick();
    void SetPopup(const engine::PlaceholderLook& label, const engine::PlaceholderLook& stickerPicture);

    static void RegisterPrefab();
};
