/*
 * Rebuilds the picker on opening and closes the popup from Play only when something has started.
 */
#include "game/world/picker/BabySelectionPopUp.h"

#include "game/framework/popups/PopupsManager.h"
#include "game/world/picker/BabySelectionManager.h"

void BabySelectionPopUp::OnEnable() {
    PopupController::OnEnable();
    if (BabySelectionManager* manager = babySelectionManager.Get()) manager->Initialize();
}

void BabySelectionPopUp::BackToGamesMenu() {
    PopupsManager* popups = PopupsManager::Instance();
    if (popups == nullptr) return;
    // CloseActivePopup names no popup, so it has to run before the games popup becomes the active
    // one.
    popups->CloseActivePopup();
    popups->ShowPopup(Popups::Games);
}

void BabySelectionPopUp::Play() {
    BabySelectionManager* manager = babySelectionManager.Get();
    if (manager != nullptr && manager->PlayButtonSelected()) Close();
}
