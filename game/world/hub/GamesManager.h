// GamesManager: the room's hub for leaving the room. It decides which mini-games and
// activities of the games popup are unlocked (by the adults that exist, the portal and the
// room's items), opens the popup on a tab, remembers which were played, and launches the
// chosen one: a mini-game through the room's scene change, an activity by sending a
// creature into the room's activity toy or, without that toy, to the activity's scene.
//
//   games->ShowGames({GamesList::Runner, NONE});   // the games button, announcing Runner
//   games->PlayGame(GamesList::Food);              // a hint or the egg shop
//
// The rows (which entries exist, their kinds and lock rules) come from ROWS_ASSET.
#pragma once

#include <array>
#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/Scenes.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/ui/GamesPopup.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/items/SpecificAnimalUnlockableToyData.h"

class AnimalBehaviour;
class GameListActivity;
class GameListGame;
class ItemsDisplayMainRoom;
class IAnimalToy;
class PopupsManager;

// A slot of an enumeration that holds no value.
inline constexpr int NO_ENUM_VALUE = INT_MIN;

struct LockedGames {
    GameListGame* gameListGame = nullptr;
    GamesList game = GamesList::Jumper;
    BabyTypes lockItem = BabyTypes::None;
    bool isPlayed = false;
    bool isEnabled = true;
    std::string entryName;  // the popup button the row's entry sits on
    NewItemPicture displaySprite;  // what the games bubble shows when it announces the game
    GameListGame* listGame() const { return gameListGame; }
};

struct LockedActivities {
    enum class FurnitureLockType : int { Jumper = 0, SpecificAnimal = 1, AnimalCount = 2 };

    GameListActivity* gameListActivity = nullptr;
    ActivitiesList activity = ActivitiesList::Eating;
    FurnitureLockType furnitureLockType = FurnitureLockType::Jumper;
    UnlockableItemType unlockableItemType = UnlockableItemType::Bed1;
    SpecificAnimalUnlockableItems specificAnimalUnlockableItems = SpecificAnimalUnlockableItems::ShakerDisplay;
    int animalCount = 0;
    BabyTypes specificAnimal = BabyTypes::None;
    bool isPlayed = false;
    bool isEnabled = true;
    std::string entryName;
    NewItemPicture displaySprite;
    GameListActivity* ListActivity() const { return gameListActivity; }
};

class GamesManager : public engine::Behaviour {
public:
    static constexpr const char* ROWS_ASSET = "data/hub/GamesPopupRows";

    std::vector<LockedGames> lockData;
    std::vector<LockedActivities> activityLockData;
    engine::Ref<PopupsManager> popupsManager;
    engine::Ref<ItemsDisplayMainRoom> itemDisplay;
    // The popup's tab buttons and the two tabs' contents (taken from the popup when not set).
    std::vector<ButtonImageData> buttonImageData;
    engine::Ref<engine::GameObject> minigameHolder;
    engine::Ref<engine::GameObject> activityHolder;
    engine::Event<GamesList> OnGamePlay;
    static inline ActivitiesList selectedActivity = ActivitiesList::Eating;

    // Reads the rows from ROWS_ASSET unless the builder gave them already.
    static void LoadRows(GamesManager& manager);
    static const std::map<GamesList, Scenes>& GamesScenes();

    const std::vector<LockedGames>& LockData();
    const std::vector<LockedActivities>& ActivityLockData();
    ItemsDisplayMainRoom* ItemsDisplay() const;

    // The pair the notification bubbles announce; NO_ENUM_VALUE for a member that names nothing.
    void ShowGames(std::pair<int, int> announced = {NO_ENUM_VALUE, NO_ENUM_VALUE});
    void ShowMinigames();
    void ShowActivities();
    void PlayGame(GamesList game) { OnGameClick(game); }
    void GoToEatingActivity();
    BabyTypes GetGameAnimalLockType(GamesList game) const;
    static bool IsGamePlayed(GamesList game);
    static bool ShouldSelectBaby(ActivitiesList activity) { return activity != ActivitiesList::Gardening; }
    // The room's unlocked toy of the activity (none when it is not there) and the scene the
    // activity has without it; false for a value outside the list.
    static bool TryGetActivityToy(const ItemsDisplayMainRoom* display, ActivitiesList activity, IAnimalToy*& toy, Scenes& scene);
    // An activity whose toy is not in the room, played in its own scene: the creature's kind
    // goes along (its skin kept loaded), the room leaves for the scene and the played flag
    // is saved. False when the build lacks the scene.
    static bool GoToActivityScene(ActivitiesList activity, Scenes scene, BabyTypes kind);

    void RefreshGameList();
    void RefreshActivityList();
    void ActivateGame(LockedGames& row);
    void DeActivateGame(LockedGames& row);
    void ActivateActivity(LockedActivities& row);
    void DeactivateActivity(LockedActivities& row);
    // The tabs: a list comes in (and is refreshed) or goes; the tab buttons show which is open.
    void ActivateGameList();
    void DeactivateGameList();
    void ActivateActivityList();
    void DeactivateActivityList();
    void SetDefaultSelectionButtons();
    void UpdateSelectionButtons();
    void OnGameClick(GamesList game);
    void OnActivityClick(ActivitiesList activity);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GamesPopup* Popup();
    // Shows the popup on one tab: the tab buttons, the lists, the click.
    void OpenTab(bool minigames);
    void BindEntries(GamesPopup& popup);
    void SetGameAnimalSkinToKeepLoaded(GamesList game) const;
    void TryNotifyGame(std::pair<int, int> announced);
    static std::vector<AnimalBehaviour*> TeleportableAnimals();
    // Whether the build holds the scene (logged when it does not).
    static bool SceneExists(Scenes scene);

    engine::Ref<GamesPopup> popup_;
    bool entriesBound_ = false;
};

template <>
struct EnumNames<LockedActivities::FurnitureLockType> {
    using F = LockedActivities::FurnitureLockType;
    static constexpr std::array<std::pair<F, std::string_view>, 3> entries{{
        {F::Jumper, "Jumper"}, {F::SpecificAnimal, "SpecificAnimal"}, {F::AnimalCount, "AnimalCount"},
    }};
};
