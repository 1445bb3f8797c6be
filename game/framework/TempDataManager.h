// TempDataManager: values one scene leaves for the next during a run (the creature picked
// for a mini-game, the room the player came from, portal outcomes, a few counters).
// Nothing here is saved; each run starts from the initial values below.
#pragma once

#include <memory>

#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/Scenes.h"

struct FoodLevelData;  // the restaurant map's level record

class TempDataManager {
public:
    static TempDataManager& instance();
    static void ResetForTests();

    bool UsedAnimalToMoveBetweenRooms = false;
    BabyTypes SelectedAnimalForMovingBetweenRooms = BabyTypes::None;
    BabyTypes SelectedAnimalForJumper = BabyTypes::None;
    BabyTypes SelectedAnimalForRunner = BabyTypes::None;
    BabyTypes SelectedAnimalForTeeth = BabyTypes::None;
    BabyTypes SelectedAnimalForActivity = BabyTypes::None;
    BabyTypes SelectedLockedAnimalForHint = BabyTypes::None;
    bool ClosePortal = false;
    bool WonPortal = false;
    std::shared_ptr<FoodLevelData> SelectedFoodLevel;
    bool IsFoodLevelRewardsReduced = false;
    bool SkipTimesDebug = false;
    int JumperToysCount = 0;
    RoomID RecentlyVisitedRoom = RoomID::Main;
    bool ShowSpecialKitchenItems = true;
    int NewPaintingIndex = -1;
    bool TutorialMode = false;
    int RoomVisitCounter = 0;
    int WatchAdPopupClickCounter = 0;
    ChefClothes CurrentChefClothes = ChefClothes::None;

    // The room a mini-game returns to.
    Scenes PreviousRoomScene() const {
        return RecentlyVisitedRoom != RoomID::Main ? Scenes::SecondRoom : Scenes::MainRoom;
    }

private:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    explicit TempDataManager(ConstructionKey) {}
};
