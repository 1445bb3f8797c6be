/*
 * Decides what the popup pictures by testing the owed star first, then the saved all-collected
 * flag, then the level, returning as soon as one of the first two applies.
 */
#include "game/world/rooms/TrophyForPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/framework/PlayerDataManager.h"
#include "sdk/core/SavedData.h"

void TrophyForPopUp::SetTrophyImage() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    if (player.SpawnStarInPopIt()) {
        player.SetCollectedPopItStar(true);
        if (star) star->SetActive(true);
        return;
    }
    if (Wrenfield::SavedData::GetInt(ALL_TROPHIES_COLLECTED, 0) == 1) {
        GetGameObject().SetActive(false);
        return;
    }
    const int level = player.TrophieLevel();
    // Levels count from 1: with 5 pictures, level 5 uses index 4, while level 0 or 6 hides the
    // object.
    if (level != 0 && static_cast<int>(trophies.size()) >= level) {
        if (trophy) trophy->SetLook(trophies[static_cast<std::size_t>(level - 1)]);
    } else {
        GetGameObject().SetActive(false);
    }
    // Written after the picture is set, so the top level is still shown this time.
    if (level == static_cast<int>(trophies.size())) Wrenfield::SavedData::SetInt(ALL_TROPHIES_COLLECTED, 1);
}
