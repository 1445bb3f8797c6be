/*
 * Joins rows read from a JSON asset to the buttons of the games popup, and turns a tap on one of
 * them into a scene change or a toy put to use. Awake loads the rows; Popup then finds the popup,
 * hooks its callbacks and binds rows to buttons a single time, so the rows must be in place before
 * the first Popup call. Opening a tab refreshes its rows against the player, animal and room
 * state, which enables or disables the bound entries. Clicks return through OnGameClick and
 * OnActivityClick, which pass the chosen creature kind on through TempDataManager before the room
 * changes scene.
 */
#include "game/world/hub/GamesManager.h"


#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GamesPopup.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/GameListEntries.h"
#include "game/world/hub/HubSounds.h"
#include "game/framework/GameLists.h"
#include "game/world/creatures/IAnimalToy.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/portal/PortalController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"

namespace {

void PlayUi(UISounds sound) { HubSounds::PlayUI(sound); }

int AdultCount() { return AnimalDataManager::Instance().GetAnimalsCount(BabyLifeTypes::Adult); }

// Binds the rows asset's path to the enum reader, so LoadRows passes just the row, the member and
// the value to fall back on.
template <typename E>
E EnumOf(const nlohmann::json& row, const char* member, E fallback) {
    return asset_json::Enum(row, member, fallback, GamesManager::ROWS_ASSET);
}

}  // namespace

// --- rows ----------------------------------------------------------------------------------

const std::map<GamesList, Scenes>& GamesManager::GamesScenes() {
    // Built on the first call and shared afterwards. A game without an entry here has no scene for
    // OnGameClick, apart from Basketball, which is handled there by name.
    static const std::map<GamesList, Scenes> scenes = {
        {GamesList::Jumper, Scenes::Jumper},         {GamesList::JumperPortal, Scenes::JumperPortal},
        {GamesList::Drawing, Scenes::Drawing},       {GamesList::Postcard, Scenes::Masks},
        {GamesList::Food, Scenes::FoodGameMap},      {GamesList::Merge, Scenes::MergeMinigame},
        {GamesList::PopIt, Scenes::PopIt},           {GamesList::Runner, Scenes::Runner},
    };
    return scenes;
}

// Appends to the manager's two lists without clearing them, so a second call would double the
// rows. Awake guards against that by calling it just when both lists are empty.
void GamesManager::LoadRows(GamesManager& manager) {
    auto json = engine::Resources::LoadJson(ROWS_ASSET);
    // The object check has to come first: value() on a JSON value that is not an object throws.
    // With no usable asset both lists stay as they were and the popup gets no entries bound from
    // here.
    if (!json || !json->is_object()) {
        engine::Log::Error(std::string("GamesManager: no rows at '") + ROWS_ASSET + "'");
        return;
    }
    // A missing "lockData" member reads as an empty array, so the loop does nothing and the
    // activities below still load.
    for (const auto& row : json->value("lockData", nlohmann::json::array())) {
        if (!row.is_object()) continue;
        LockedGames game;
        game.game = EnumOf(row, "game", GamesList::Jumper);
        game.lockItem = EnumOf(row, "lockItem", BabyTypes::None);
        game.isEnabled = asset_json::Bool(row, "isEnabled", true, ROWS_ASSET);
        game.entryName = asset_json::Text(row, "entry", ROWS_ASSET);
        // The picture's name is built from the enum name plus "Icon", so renaming an enum entry
        // also changes which name is asked for.
        game.displaySprite = {EnumName(game.game) + "Icon", PrefabLayout::Look(row, "displaySprite")};
        manager.lockData.push_back(game);
    }
    for (const auto& row : json->value("activityLockData", nlohmann::json::array())) {
        if (!row.is_object()) continue;
        LockedActivities activity;
        activity.activity = EnumOf(row, "activity", ActivitiesList::Eating);
        activity.furnitureLockType = EnumOf(row, "furnitureLockType", LockedActivities::FurnitureLockType::Jumper);
        activity.unlockableItemType = EnumOf(row, "unlockableItemType", UnlockableItemType::Bed1);
        activity.specificAnimalUnlockableItems =
            EnumOf(row, "specificAnimalUnlockableItems", SpecificAnimalUnlockableItems::ShakerDisplay);
        // A row that leaves the count out gets 0, which an AnimalCount lock treats as already met,
        // since no adults are needed.
        activity.animalCount = asset_json::Int(row, "animalCount", 0, ROWS_ASSET);
        activity.specificAnimal = EnumOf(row, "specificAnimal", BabyTypes::None);
        activity.isEnabled = asset_json::Bool(row, "isEnabled", true, ROWS_ASSET);
        activity.entryName = asset_json::Text(row, "entry", ROWS_ASSET);
        activity.displaySprite = {EnumName(activity.activity) + "Icon", PrefabLayout::Look(row, "displaySprite")};
        manager.activityLockData.push_back(activity);
    }
}

ItemsDisplayMainRoom* GamesManager::ItemsDisplay() const { return itemDisplay.Get(); }

void GamesManager::Awake() {
    // Rows given beforehand in either list keep the asset from being read, so a builder that fills
    // one list must fill the other too if it wants both.
    if (lockData.empty() && activityLockData.empty()) LoadRows(*this);
}

// --- the popup -------------------------------------------------------------------------------

GamesPopup* GamesManager::Popup() {
    // The search repeats on each call until a GamesPopup is found, so callers may run before the
    // popup exists and must accept null. Once found it is kept until OnDisable drops it.
    if (!popup_) {
        PopupsManager* popups = popupsManager ? popupsManager.Get() : PopupsManager::Instance();
        PopupController* found = nullptr;
        if (popups != nullptr) {
            for (const PopupKeyValue& pair : popups->popups) {
                // There is no break, so if two pairs carry the Games type the later one wins.
                if (pair.popupType == Popups::Games) found = pair.popup;
            }
        }
        // The cast gives null both when nothing was found and when the popup is of another class;
        // popup_ then stays empty and the next call tries again.
        if (auto* games = dynamic_cast<GamesPopup*>(found)) {
            popup_ = games;
            // The callbacks live in the popup, not here, so they hold a Ref and test it before
            // calling back instead of capturing a bare this.
            engine::Ref<GamesManager> self(this);
            games->OnGameClick = [self](GamesList game) {
                if (self) self->OnGameClick(game);
            };
            games->OnActivityClick = [self](ActivitiesList activity) {
                if (self) self->OnActivityClick(activity);
            };
            games->OnMinigamesTab = [self] {
                if (self) self->ShowMinigames();
            };
            games->OnActivitiesTab = [self] {
                if (self) self->ShowActivities();
            };
            // The popup's own tab buttons and contents fill in just what was not set before. After
            // a disable and enable the earlier values are therefore kept.
            if (buttonImageData.empty()) buttonImageData = games->tabButtons;
            if (!minigameHolder && games->minigamesContentScrollRect) minigameHolder = &games->minigamesContentScrollRect->GetGameObject();
            if (!activityHolder && games->activitiesContentScrollRect) activityHolder = &games->activitiesContentScrollRect->GetGameObject();
        }
    }
    // Binding depends on its own flag, not on popup_, so finding the popup again after OnDisable
    // hooks the callbacks anew without attaching the entries a second time.
    if (popup_ && !entriesBound_) BindEntries(*popup_.Get());
    return popup_.Get();
}

void GamesManager::BindEntries(GamesPopup& popup) {
    // Set before the work starts, so a row whose button is missing is reported once and not looked
    // for again.
    entriesBound_ = true;
    auto find = [&popup](const std::string& name) -> engine::GameObject* {
        engine::Transform* found = nullptr;
        for (engine::ui::ScrollRect* list : {popup.minigamesContentScrollRect, popup.activitiesContentScrollRect}) {
            // Skips a list that is absent or has no content, and stops searching after the first
            // hit. The mini-games list comes first, so a name present in both lists resolves to
            // the mini-games one.
            if (list == nullptr || list->Content() == nullptr || found != nullptr) continue;
            found = list->Content()->GetTransform().Find(name);
        }
        if (found == nullptr) engine::Log::Error("GamesManager: the games popup has no entry '" + name + "'");
        return found ? &found->GetGameObject() : nullptr;
    };
    for (LockedGames& row : lockData) {
        engine::GameObject* button = find(row.entryName);
        // The row keeps a null entry pointer. The refresh, activate and notify methods test for
        // that, so the row can still be counted as unlocked without a button.
        if (button == nullptr) continue;
        // The portal game and the food game need their own entry classes; the remaining games
        // share the plain one. The pointer is stored as the base type, which is why the portal is
        // found again by a cast below.
        if (row.game == GamesList::JumperPortal) {
            row.gameListGame = GameListGame::AttachTo<GameListPortalJumperGame>(*button);
        } else if (row.game == GamesList::Food) {
            row.gameListGame = GameListGame::AttachTo<GameListFoodGame>(*button);
        } else {
            row.gameListGame = GameListGame::AttachTo<GameListGame>(*button);
        }
        row.gameListGame->gameId = row.game;
        if (auto* portal = dynamic_cast<GameListPortalJumperGame*>(row.gameListGame)) {
            // The portal entry shows two creature kinds taken from its own fields, so the row's
            // lockItem is not used for its picture.
            portal->SetLockKinds({portal->firstBabyType, portal->secondBabyType});
        } else {
            row.gameListGame->SetLockKinds({row.lockItem});
        }
        if (NotificationController* badge = row.gameListGame->notification) {
            // Game and activity badges share the same prefix, so the enum name is what tells their
            // keys apart.
            badge->InitNotification("GamesPanel_" + std::string(EnumName(row.game)), NotificationType::Misc);
        }
    }
    for (LockedActivities& row : activityLockData) {
        engine::GameObject* button = find(row.entryName);
        if (button == nullptr) continue;
        row.gameListActivity = GameListGame::AttachTo<GameListActivity>(*button);
        row.gameListActivity->activityId = row.activity;
        // The egg of the creature it waits for; as many plain eggs as adults it needs; a
        // plain egg for a toy still to be won.
        using Lock = LockedActivities::FurnitureLockType;
        if (row.furnitureLockType == Lock::SpecificAnimal) {
            row.gameListActivity->SetLockKinds({row.specificAnimal});
        } else if (row.furnitureLockType == Lock::AnimalCount) {
            // The picture shows between one and three eggs: a count of 0 gives 1, 2 gives 2 and 5
            // gives 3. This affects the picture alone; RefreshActivityList compares against the
            // unclamped count. Jumper rows get no call here and keep the entry's own kinds.
            row.gameListActivity->SetLockKinds(std::vector<BabyTypes>(static_cast<std::size_t>(std::clamp(row.animalCount, 1, 3)), BabyTypes::None));
        }
        if (NotificationController* badge = row.gameListActivity->notification) {
            badge->InitNotification("GamesPanel_" + std::string(EnumName(row.activity)), NotificationType::Misc);
        }
    }
}

void GamesManager::OnEnable() { Popup(); }

void GamesManager::OnDisable() {
    // Unhooks the callbacks before letting go of the popup, so its clicks no longer reach a
    // disabled manager. With popup_ empty, the next Popup call, normally from OnEnable, hooks them
    // again.
    if (GamesPopup* games = popup_.Get()) {
        games->OnGameClick = nullptr;
        games->OnActivityClick = nullptr;
        games->OnMinigamesTab = nullptr;
        games->OnActivitiesTab = nullptr;
    }
    popup_ = nullptr;
}

// --- refreshing --------------------------------------------------------------------------------

const std::vector<LockedGames>& GamesManager::LockData() {
    // Refreshing first means the caller gets current isPlayed values, but it also makes this
    // getter change the popup's entries and the saved unlocked count.
    RefreshGameList();
    return lockData;
}

const std::vector<LockedActivities>& GamesManager::ActivityLockData() {
    RefreshActivityList();
    return activityLockData;
}

void GamesManager::RefreshGameList() {
    // Called for its side effect: the rows must be bound to their buttons before they can be
    // switched below. A null result is fine, as each row tests its own pointer.
    Popup();
    int count = 0;
    auto& animals = AnimalDataManager::Instance();
    for (LockedGames& row : lockData) {
        // A disabled row is hidden entirely, unlike a locked one, which goes through Disable. It
        // is also left out of the unlocked count.
        if (!row.isEnabled) {
            if (row.gameListGame) row.gameListGame->GetGameObject().SetActive(false);
            continue;
        }
        // The flag is just ever raised here; a row already marked as played is not set back to
        // false.
        if (PlayerDataManager::Instance().GetIsMinigamePlayed(row.game)) row.isPlayed = true;
        bool unlocked = false;
        // The portal game ignores adults: it is open while the portal has a cooldown timer that is
        // not showing, and locked when there is no portal.
        if (row.game == GamesList::JumperPortal) {
            PortalController* portal = PortalController::Instance();
            unlocked = portal != nullptr && portal->HasCooldownTimer() && !portal->CooldownTimerShowing();
        } else {
            unlocked = animals.AnimalExistsWithLifeType(row.lockItem, BabyLifeTypes::Adult);
        }
        if (unlocked) {
            ActivateGame(row);
            ++count;
        } else {
            DeActivateGame(row);
        }
    }
    // Stores how many enabled rows came out unlocked. With eight rows, one disabled and three
    // locked, the value is 4.
    PlayerDataManager::SetUnlockedMinigameCount(count);
}

void GamesManager::RefreshActivityList() {
    Popup();
    auto& animals = AnimalDataManager::Instance();
    ItemsDisplayMainRoom* display = itemDisplay.Get();
    for (LockedActivities& row : activityLockData) {
        if (!row.isEnabled) {
            if (row.gameListActivity) row.gameListActivity->GetGameObject().SetActive(false);
            continue;
        }
        if (PlayerDataManager::Instance().GetIsActivityPlayed(row.activity)) row.isPlayed = true;
        bool unlocked = false;
        switch (row.furnitureLockType) {
            case LockedActivities::FurnitureLockType::AnimalCount:
                // The needed number is inclusive: with animalCount 4, three adults leave the row
                // locked and the fourth opens it.
                unlocked = AdultCount() >= row.animalCount;
                break;
            case LockedActivities::FurnitureLockType::SpecificAnimal:
                // Both conditions must hold: a grown creature of the kind and its item unlocked in
                // the room. Without a room display the row stays locked.
                unlocked = animals.AnimalExistsWithLifeType(row.specificAnimal, BabyLifeTypes::Adult) && display &&
                           display->IsSpecificAnimalItemUnlocked(row.specificAnimalUnlockableItems);
                break;
            case LockedActivities::FurnitureLockType::Jumper:
                unlocked = display && display->IsJumperUnlockableItemUnlocked(row.unlockableItemType);
                break;
            default:
                // Reached just by a value outside the three lock types. A new type needs a case
                // here, and BindEntries must decide which kinds it pictures.
                throw std::out_of_range("furnitureLockType");
        }
        if (unlocked) {
            ActivateActivity(row);
        } else {
            DeactivateActivity(row);
        }
    }
}

// These four helpers skip rows without a bound button, so a refresh is harmless before the popup
// is found.
void GamesManager::ActivateGame(LockedGames& row) {
    if (row.gameListGame) row.gameListGame->Enable();
}

void GamesManager::DeActivateGame(LockedGames& row) {
    if (row.gameListGame) row.gameListGame->Disable();
}

void GamesManager::ActivateActivity(LockedActivities& row) {
    if (row.gameListActivity) row.gameListActivity->Enable();
}

void GamesManager::DeactivateActivity(LockedActivities& row) {
    if (row.gameListActivity) row.gameListActivity->Disable();
}

// --- tabs ------------------------------------------------------------------------------------------

void GamesManager::ShowMinigames() { OpenTab(true); }

void GamesManager::ShowActivities() { OpenTab(false); }

void GamesManager::OpenTab(bool minigames) {
    // Run first so that the tab buttons, the two contents and popup_ are filled in before the
    // steps below use them.
    Popup();
    if (minigames) {
        // The mini-games tab is taken to be the default one, so opening it puts the buttons in
        // their default state, while the activities tab shows the reverse.
        SetDefaultSelectionButtons();
        DeactivateActivityList();
        ActivateGameList();
    } else {
        UpdateSelectionButtons();
        DeactivateGameList();
        ActivateActivityList();
    }
    // The popup is shown after the tab has been switched and refreshed, so it does not come up
    // with the previous tab's content.
    if (PopupsManager* popups = popupsManager ? popupsManager.Get() : PopupsManager::Instance()) popups->ShowPopup(Popups::Games);
    PlayUi(UISounds::ButtonClick);
}

void GamesManager::ActivateGameList() {
    if (engine::GameObject* holder = minigameHolder.Get()) {
        // The content is made active before its animation starts.
        holder->SetActive(true);
        if (GamesPopup* games = popup_.Get()) games->AnimateTabContent(true);
    }
    // Outside the holder check on purpose of the count: the unlocked number is updated even when
    // there is no content to show.
    RefreshGameList();
}

void GamesManager::DeactivateGameList() {
    if (engine::GameObject* holder = minigameHolder.Get()) holder->SetActive(false);
}

void GamesManager::ActivateActivityList() {
    if (engine::GameObject* holder = activityHolder.Get()) {
        holder->SetActive(true);
        if (GamesPopup* games = popup_.Get()) games->AnimateTabContent(false);
    }
    RefreshActivityList();
}

void GamesManager::DeactivateActivityList() {
    if (engine::GameObject* holder = activityHolder.Get()) holder->SetActive(false);
}

// The default tab's button looks selected and the other not.
void GamesManager::SetDefaultSelectionButtons() {
    for (ButtonImageData& button : buttonImageData) {
        // This is where isOn is written; UpdateSelectionButtons reads it to work out the reversed
        // look.
        button.isOn = button.isDefault;
        if (button.Image) button.Image->SetLook(button.isDefault ? button.OnSprite : button.OffSprite);
    }
}

// The other tab is open: every button shows the opposite of its own state, so the default
// one looks unselected and the other selected.
void GamesManager::UpdateSelectionButtons() {
    // isOn is read but not flipped, so opening the activities tab twice in a row gives the same
    // look both times.
    for (ButtonImageData& button : buttonImageData) {
        if (button.Image) button.Image->SetLook(button.isOn ? button.OffSprite : button.OnSprite);
    }
}

void GamesManager::ShowGames(std::pair<int, int> announced) {
    RoomCallLog::Record("GamesManager.ShowGames");
    // The second member alone picks the tab. The default pair of two empty slots opens the
    // mini-games, and TryNotifyGame then finds nothing to scroll to.
    if (announced.second == NO_ENUM_VALUE) {
        ShowMinigames();
    } else {
        ShowActivities();
    }
    // Comes after the tab is open, so the list being scrolled is the active one.
    TryNotifyGame(announced);
}

void GamesManager::TryNotifyGame(std::pair<int, int> announced) {
    GamesPopup* games = Popup();
    if (games == nullptr) return;
    GameListGame* entry = nullptr;
    bool minigames = true;
    // The first member takes precedence; the activity is looked at just when no game is named.
    if (announced.first != NO_ENUM_VALUE) {
        for (const LockedGames& row : lockData) {
            if (static_cast<int>(row.game) == announced.first) {
                entry = row.gameListGame;
                break;
            }
        }
    } else if (announced.second != NO_ENUM_VALUE) {
        minigames = false;
        for (const LockedActivities& row : activityLockData) {
            if (static_cast<int>(row.activity) == announced.second) {
                entry = row.gameListActivity;
                break;
            }
        }
    }
    // Covers an empty announcement, a value without a row, and a row whose button was not found.
    // The popup stays open without scrolling.
    if (entry == nullptr) return;
    engine::Log::Info(std::string("GamesManager: the ") + (minigames ? "mini-games" : "activities") + " scroll to " +
                      entry->GetGameObject().Name());
    engine::Ref<GamesPopup> popup(games);
    engine::Ref<GameListGame> target(entry);
    // The sign is turned because the entry's local y is passed as a distance down the list: y of
    // -240 becomes 240. The callback tests both Refs, since either object may be gone when it
    // runs.
    games->ForceScrollTo(minigames, -entry->GetTransform().LocalPosition().y, [popup, target] {
        if (popup && target) popup->AnimateGameButton(target->GetTransform());
    });
}

// --- launching ----------------------------------------------------------------------------------------

BabyTypes GamesManager::GetGameAnimalLockType(GamesList game) const {
    // These three games report no lock kind whatever their row says, so their lockItem is still
    // used for unlocking but not given out here.
    if (game == GamesList::Postcard || game == GamesList::Food || game == GamesList::Merge) return BabyTypes::None;
    for (const LockedGames& row : lockData) {
        if (row.game == game) return row.lockItem;
    }
    // None is also the answer for a missing row, so the log line is what tells that case from a
    // game without a lock kind.
    engine::Log::Error("GamesManager: no row of game " + std::string(EnumName(game)));
    return BabyTypes::None;
}

bool GamesManager::IsGamePlayed(GamesList game) { return PlayerDataManager::Instance().GetIsMinigamePlayed(game); }

// Marks the kind in the game's row to stay loaded. A game without a row is logged and nothing is
// marked, but the launch in OnGameClick carries on.
void GamesManager::SetGameAnimalSkinToKeepLoaded(GamesList game) const {
    for (const LockedGames& row : lockData) {
        if (row.game != game) continue;
        if (AnimalsManager* animals = AnimalsManager::Instance()) animals->SetAnimalToKeepLoaded(row.lockItem);
        return;
    }
    engine::Log::Error("GamesManager: no row of game " + std::string(EnumName(game)));
}

bool GamesManager::SceneExists(Scenes scene) {
    // Scenes are looked up by their enum name, so the enum entry and the scene's name in the build
    // must match.
    if (engine::SceneManager::HasScene(EnumName(scene))) return true;
    engine::Log::Error("GamesManager: the scene " + std::string(EnumName(scene)) + " is not in this build; the room stays");
    return false;
}

void GamesManager::OnGameClick(GamesList game) {
    // A game whose scene this build lacks keeps the child in the room, with nothing changed.
    const auto row = GamesScenes().find(game);
    const Scenes target = game == GamesList::Basketball ? Scenes::Basketball
                          : row != GamesScenes().end() ? row->second
                                                       : Scenes::None;
    // Checked before anything is written, so a refused click leaves the selections, music, popup
    // and played flag alone and just plays the refusal sound.
    if (target == Scenes::None || !SceneExists(target)) {
        PlayUi(UISounds::NotEnough);
        return;
    }
    PopupsManager* popups = popupsManager ? popupsManager.Get() : PopupsManager::Instance();
    auto& temp = TempDataManager::instance();
    switch (game) {
        case GamesList::Jumper:
            // Clears the field the portal variant also uses; otherwise the strawberry chosen by an
            // earlier portal game could carry over into the plain one.
            temp.SelectedAnimalForJumper = BabyTypes::None;
            SetGameAnimalSkinToKeepLoaded(game);
            break;
        case GamesList::Basketball:
        case GamesList::Food:
            SetGameAnimalSkinToKeepLoaded(game);
            break;
        case GamesList::JumperPortal:
            temp.SelectedAnimalForJumper = BabyTypes::strawberry;
            // Names the kind directly instead of reading the row, so it always matches the
            // selection made on the line above.
            if (AnimalsManager* animals = AnimalsManager::Instance()) animals->SetAnimalToKeepLoaded(BabyTypes::strawberry);
            PlayUi(UISounds::PortalJumperTransition);
            break;
        case GamesList::Merge:
            AnimalBalancer::Instance().SetAnimalsToNotBeUnloaded();
            break;
        case GamesList::Runner:
            if (popups) popups->CloseActivePopup();
            // With four or more adults the child chooses the runner in another popup, and the
            // return leaves the game unmarked, the music playing and the room in place. With three
            // or fewer the dragon is used and the launch goes on.
            if (AdultCount() >= 4) {
                if (popups) popups->ShowPopup(Popups::RunnerSelection);
                return;
            }
            temp.SelectedAnimalForRunner = BabyTypes::dragon;
            break;
        default:
            break;
    }
    if (popups) popups->CloseActivePopup();
    // Placed after the Runner's early return, so a game counts as played when it is actually being
    // launched, not when a selection popup opens.
    PlayerDataManager::Instance().SetIsMinigamePlayed(game);
    PlayUi(UISounds::ButtonClick);
    if (auto* music = MusicController::Instance()) {
        if (game == GamesList::Postcard) {
            music->StopAndUnloadCelebrationMusic();
        } else {
            music->StopCurrentTrack();
        }
    }
    for (const LockedGames& row : lockData) {
        if (row.game != game) continue;
        // Launching the game also takes away its badge, if the row has a bound entry that carries
        // one.
        if (row.gameListGame && row.gameListGame->notification) row.gameListGame->notification->TryRemoveNotification();
        break;
    }
    // Listeners hear of the game before the room is asked to change scene.
    OnGamePlay(game);
    // Basketball is not in the scene table; its court is its own scene.
    if (RoomBase* room = RoomBase::instance()) room->ToScene(target);
}

// Keeps the order of the manager's list, which matters because OnActivityClick sends the first
// creature in the result.
std::vector<AnimalBehaviour*> GamesManager::TeleportableAnimals() {
    std::vector<AnimalBehaviour*> movable;
    if (AnimalsManager* animals = AnimalsManager::Instance()) {
        for (const auto& creature : animals->Animals) {
            if (creature && creature->CanBeTeleported()) movable.push_back(creature.Get());
        }
    }
    return movable;
}

void GamesManager::GoToEatingActivity() {
    ItemsDisplayMainRoom* display = itemDisplay.Get();
    // Eating has no scene to fall back on, so the click is passed on just when the room has an
    // item for it; otherwise the call does nothing.
    if (display && ItemsDisplayBase::FirstStarting(display->itemsMap, ActivitiesList::Eating)) {
        OnActivityClick(ActivitiesList::Eating);
    }
}

// Three outcomes: a toy to use in the room, a null toy with a scene to go to, or a null toy with
// Scenes::None, meaning the activity cannot start. The return value tells whether the activity is
// known, not whether a toy was found.
bool GamesManager::TryGetActivityToy(const ItemsDisplayMainRoom* display, ActivitiesList activity, IAnimalToy*& toy,
                                     Scenes& scene) {
    // Both outputs are reset first, so they hold defined values even when the result is false.
    toy = nullptr;
    scene = Scenes::None;
    // The route whose items hold the activity's toy.
    UnlockableItem* item = nullptr;
    switch (activity) {
        case ActivitiesList::Eating:
        case ActivitiesList::Bath:
            // Eating and Bath leave the scene at None: they can be played with the room's item and
            // in no other way.
            item = display ? ItemsDisplayBase::FirstStarting(display->itemsMap, activity) : nullptr;
            break;
        case ActivitiesList::DressUp:
            item = display ? ItemsDisplayBase::FirstStarting(display->animalItemsMap, activity) : nullptr;
            scene = Scenes::DressUp;
            break;
        case ActivitiesList::MakeUp:
            item = display ? ItemsDisplayBase::FirstStarting(display->specificAnimalItemsMap, activity) : nullptr;
            scene = Scenes::MakeUp;
            break;
        case ActivitiesList::Teeth:
            item = display ? ItemsDisplayBase::FirstStarting(display->itemsMap, activity) : nullptr;
            scene = Scenes::TeethCleaning;
            break;
        case ActivitiesList::Gardening:
            item = display ? ItemsDisplayBase::FirstStarting(display->specificAnimalItemsMap, activity) : nullptr;
            scene = Scenes::Gardening;
            break;
        default:
            return false;
    }
    // Null when no item was found, and also when the item is not an animal toy; callers treat the
    // two alike and turn to the scene.
    toy = dynamic_cast<IAnimalToy*>(item);
    return true;
}

void GamesManager::OnActivityClick(ActivitiesList activity) {
    // Stored before the selection popup may open, because the method returns there and the choice
    // would otherwise be lost.
    selectedActivity = activity;
    const std::vector<AnimalBehaviour*> movable = TeleportableAnimals();
    // Both counts must reach four. With five adults of which three can be teleported, no selection
    // opens and the first of the three goes. Gardening skips the question, as it takes no creature
    // along.
    if (activity != ActivitiesList::Gardening && AdultCount() >= 4 && movable.size() >= 4) {
        PopupsManager* popups = popupsManager ? popupsManager.Get() : PopupsManager::Instance();
        if (popups) popups->ShowPopup(Popups::BabySelection);
        return;
    }
    AnimalBehaviour* creature = movable.empty() ? nullptr : movable.front();
    ItemsDisplayMainRoom* display = itemDisplay.Get();
    IAnimalToy* toy = nullptr;
    Scenes scene = Scenes::None;
    // A value TryGetActivityToy does not know stops here, before any flag is saved or scene
    // changed.
    if (!TryGetActivityToy(display, activity, toy, scene)) throw std::out_of_range("_activity");
    auto& player = PlayerDataManager::Instance();
    // The toy in the room comes before the scene, so an activity that has both is played in the
    // room.
    if (toy != nullptr) {
        toy->EquipToy(creature, false, true);
        player.SetIsActivityPlayed(activity);
        return;
    }
    // Reached by Eating and Bath when their toy is missing. The played flag stays untouched.
    if (scene == Scenes::None) {
        engine::Log::Error("GamesManager: " + std::string(EnumName(activity)) + " needs its toy in the room; nothing starts");
        return;
    }
    if (!SceneExists(scene)) return;
    // Gardening leaves without a creature, so it must be handled before the check below, which
    // would stop it when no creature is free.
    if (activity == ActivitiesList::Gardening) {
        if (RoomBase* room = RoomBase::instance()) room->ToScene(scene);
        player.SetIsActivityPlayed(activity);
        return;
    }
    if (creature == nullptr) {
        engine::Log::Error("GamesManager: no creature can go to " + std::string(EnumName(activity)) + "; nothing starts");
        return;
    }
    GoToActivityScene(activity, scene, creature->AnimalType());
}

bool GamesManager::GoToActivityScene(ActivitiesList activity, Scenes scene, BabyTypes kind) {
    // Tested again here because the method is public and can be called without going through
    // OnActivityClick. On false nothing has been changed.
    if (!SceneExists(scene)) return false;
    // The kind is written before the scene change is requested, so the activity's scene can read
    // it when it starts.
    TempDataManager::instance().SelectedAnimalForActivity = kind;
    // The teeth scene reads its own field: without it the child would meet another creature.
    if (activity == ActivitiesList::Teeth) TempDataManager::instance().SelectedAnimalForTeeth = kind;
    // Must come before leaving the room, so that the chosen creature's skin is marked to stay
    // loaded when the scene changes.
    if (AnimalsManager* animals = AnimalsManager::Instance()) animals->SetAnimalToKeepLoaded(kind);
    if (RoomBase* room = RoomBase::instance()) room->ToScene(scene);
    if (auto* music = MusicController::Instance()) music->StopCurrentTrack();
    PlayerDataManager::Instance().SetIsActivityPlayed(activity);
    return true;
}
