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
    // Where each room's view was when the player left it, and the creature that went to
    // play (None for none): the room comes back to that creature, else to that view.
    struct ReturnView {
        bool set = false;
        float cameraX = 0.0f;
        BabyTypes focus = BabyTypes::None;
    };
    ReturnView RoomReturnViews[2];
    ReturnView& ReturnViewOf(RoomID room) { return RoomReturnViews[room == RoomID::Second ? 1 : 0]; }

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
