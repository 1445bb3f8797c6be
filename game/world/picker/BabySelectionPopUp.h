// BabySelectionPopUp: the popup of the creature picker: each time it opens its carousel is
// rebuilt; its back control returns to the games popup.
#pragma once

#include "engine/core/Object.h"
#include "game/framework/popups/PopupController.h"

class BabySelectionManager;

class BabySelectionPopUp : public PopupController {
public:
    engine::Ref<BabySelectionManager> babySelectionManager;

    void OnEnable() override;
    void BackToGamesMenu();
    // Play: the picker seats its creature, then the popup closes.
    void Play();
};
