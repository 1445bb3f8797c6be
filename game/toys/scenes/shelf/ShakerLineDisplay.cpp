/*
 * Fills one shelf line with shaker pictures, stretches it on request and opens the runner's
 * creature picker from it. The pictures and the zoom belong to the shelf, reached through its
 * instance.
 */
#include "game/toys/scenes/shelf/ShakerLineDisplay.h"

#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/toys/scenes/shelf/ToyShakerDisplay.h"

namespace UI {

void ShakerLineDisplay::Setup() {
    setUp_ = true;
    if (Toys::ToyShakerDisplay* shelf = Toys::ToyShakerDisplay::Instance()) shelf->SetNextShakerSprites(shakerImages);
}

void ShakerLineDisplay::ScaleBoxesAndShakers(float height) {
    if (scalerTransform == nullptr) return;
    // Axis 1 is the vertical one.
    scalerTransform->SetSizeWithCurrentAnchors(1, height);
}

void ShakerLineDisplay::OpenRunnerSelection() {
    if (AnimalDataManager::Instance().GetAnimalsCount(BabyLifeTypes::Adult) < 4) return;
    if (Toys::ToyShakerDisplay* shelf = Toys::ToyShakerDisplay::Instance()) {
        // The zoom-out is asked for before the popup is shown.
        if (shelf->zoomController) shelf->zoomController->ZoomOut();
    }
    if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowPopup(Popups::RunnerSelection);
}

}  // namespace UI
