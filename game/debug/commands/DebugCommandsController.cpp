/*
 * Registers console words from debugCommandData and runs a handler for the typed line. Start pairs
 * records with handlers; the console later calls back with the whole line, which Words splits at
 * spaces, and small parsers turn the second word into a number or an on/off choice. Many handlers
 * first check that the scene or object they need is there, and return quietly or with a log entry
 * if it is not. Where a handler reloads the scene, the reload comes last, after the data has been
 * written.
 */
#include "game/debug/commands/DebugCommandsController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Preferences.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/makeup/MakeUpSkinsCacheManager.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"
#include "game/debug/overlay/FPSLog.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/LockBadgeItem.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/timers/Timer.h"
#include "game/minigames/jumper/JumperControllerV2.h"
#include "game/framework/MergeDataManager.h"
#include "game/minigames/merge/MergeGameController.h"
#include "game/restaurant/map/FoodMapController.h"
#include "game/restaurant/serving/ServerGameManager.h"
#include "game/toys/base/BedBehaviour.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/badges/NotificationInitializer.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "sdk/console/core/DebugConsole.h"
#include "sdk/core/ABTesting.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/snapshots/GameSnapshotController.h"

namespace {

using Wrenfield::SavedData;


// Returns a copy of the name, empty when there is no active scene, so callers can compare it or
// pass it on without holding the scene.
std::string ActiveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

// Scenes are matched by the text of their enum name, so an enumerator has to be spelled exactly
// like the scene it stands for.
bool InScene(std::initializer_list<Scenes> scenes) {
    const std::string active = ActiveSceneName();
    return std::any_of(scenes.begin(), scenes.end(), [&](Scenes s) { return EnumName(s) == active; });
}

void ReloadScene() {
    const std::string name = ActiveSceneName();
    if (!name.empty()) engine::SceneManager::LoadScene(name);
}

// The word must be used up to its last character: "12" and "-5" pass, while "12a", "+5", an empty
// word and a number too large for long long give nullopt.
std::optional<long long> WholeNumber(const std::string& word) {
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The optional whole-number argument: the fallback without one, nullopt (logged) for a
// word that is not a whole number.
std::optional<long long> CountArgument(const std::vector<std::string>& words, long long fallback, const char* command) {
    if (words.size() < 2) return fallback;
    auto n = WholeNumber(words[1]);
    if (!n) engine::Log::Error(std::string(command) + ": '" + words[1] + "' is not a whole number");
    return n;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "on" / "off" of the toggles: nullopt (with the warning when the word is missing) for anything else.
std::optional<bool> OnOff(const std::vector<std::string>& words, const std::string& line) {
    if (words.size() < 2) {
        engine::Log::Warning("No arguments detected for " + line + " | expected: " + line + " on/off");
        return std::nullopt;
    }
    const std::string word = Lower(words[1]);
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

// Ends timers by moving their target to the present moment rather than by calling a finish method,
// so whatever follows is left to the timer itself. Empty references are skipped.
void TimersEndNow(const std::vector<engine::Ref<Timer>>& timers) {
    for (const auto& timer : timers) {
        if (timer) timer->TargetTime = engine::Clock::Now();
    }
}

void SetUIStatus(bool active) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    // The loop walks a local list, so a root added or removed while SetActive runs does not
    // disturb the iteration.
    const std::vector<engine::GameObject*> roots = scene->RootGameObjects();
    for (engine::GameObject* root : roots) {
        if (root && root->Layer() == DebugCommandsController::UI_LAYER) root->SetActive(active);
    }
}

void SetAdLockVisibility(bool visible) {
    if (!InScene({Scenes::DressUp, Scenes::MakeUp, Scenes::Masks, Scenes::Drawing, Scenes::SecondRoom})) return;
    for (engine::Behaviour* behaviour : engine::FindObjectsOfType<engine::Behaviour>(true)) {
        // The badge type is found by a cast over the scene's behaviours, which yields null for
        // those that are not lock badges.
        if (auto* item = dynamic_cast<LockBadgeItem*>(behaviour)) item->SetLockButtonVisibility(visible);
    }
}

// The list must not be empty, or there is no valid index; callers pass fixed arrays or test for
// emptiness first. The result type is named by the caller and returned by value.
template <class E, class Container>
E PickOne(const Container& options) {
    return options[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(options.size())))];
}

}  // namespace

// Splits at single spaces and keeps empty pieces: "cmd 5" gives two words, but "cmd" and "5" with
// two spaces between them give three, the second one empty, which then fails as a number. An empty
// line gives one empty word, so the first element exists in either case.
std::vector<std::string> DebugCommandsController::Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

void DebugCommandsController::Start() {
    using Handler = void (DebugCommandsController::*)(const std::string&);
    const DebugCommandData& d = debugCommandData;
    // Pairs a record with the method that answers it. A null handler stands for the static jumper
    // unlock, which cannot be stored as a member pointer.
    const std::vector<std::pair<const BibblesDebugCommand*, Handler>> commands = {
        {&d.AddCoinsCommand(), &DebugCommandsController::AddCoins},
        {&d.CompleteHatchingCommand(), &DebugCommandsController::CompleteHatching},
        {&d.WakeAnimalsUpCommand(), &DebugCommandsController::WakeUp},
        {&d.DeleteSavedDataCommand(), &DebugCommandsController::DeleteAllSavedData},
        {&d.WinJumperLevelCommand(), &DebugCommandsController::WinJumperLevel},
        {&d.SkipJumperRows(), &DebugCommandsController::SkipJumperRows},
        {&d.UnlockAllJumperItemsCommand(), nullptr},  // static: registered below
        {&d.ToggleUICommand(), &DebugCommandsController::ToggleUI},
        {&d.ToggleItemLocksCommand(), &DebugCommandsController::ToggleAdLocks},
        {&d.AddBirthdayCakeCommand(), &DebugCommandsController::AddBirthdayCake},
        {&d.WinFoodGameLevelCommand(), &DebugCommandsController::WinFoodGame},
        {&d.EnablePerformanceOverlayCommand(), &DebugCommandsController::EnableFPSOverlay},
        {&d.UnlockAllFoodMapCommand(), &DebugCommandsController::UnlockAllFoodMap},
        {&d.CompleteFoodMapRecipeCommand(), &DebugCommandsController::CompleteFoodRecipe},
        {&d.ResetFoodMapProgressCommand(), &DebugCommandsController::ResetFoodMapProgress},
        {&d.DressUpAllBibblesCommand(), &DebugCommandsController::DressUpAll},
        {&d.ApplyMakeupToAllBibblesCommand(), &DebugCommandsController::ApplyMakeupToAll},
        {&d.ClearDressupCommand(), &DebugCommandsController::ClearDressup},
        {&d.ClearMakeUpCommand(), &DebugCommandsController::ClearMakeUp},
        {&d.UnlockAllMergeItemsCommand(), &DebugCommandsController::UnlockAllMergeItems},
        {&d.WinMergeLevelCommand(), &DebugCommandsController::WinMergeLevel},
        {&d.ForceInitNotifications(), &DebugCommandsController::ForceInitNotifications},
        {&d.UnlockAnimalCommand(), &DebugCommandsController::UnlockAnimalCommand},
        {&d.GiveAllGiftsCommand(), &DebugCommandsController::GiveAllGiftsCommand},
        {&d.GiveAllShakersCommand(), &DebugCommandsController::GiveAllShakersCommand},
        {&d.SetABTestID(), &DebugCommandsController::SetABTestID},
        {&d.AddFoodCommand(), &DebugCommandsController::AddFood},
    };
    // One setting decides for the whole table: if no unlock is required, the commands are
    // registered with true here.
    const bool onLockedConsole = !requireConsoleUnlock;
    engine::Ref<DebugCommandsController> self(this);
    for (const auto& [record, handler] : commands) {
        if (record->Command().empty()) continue;
        // The callback holds a reference to the controller, not a bare this, because the console
        // may still have the command after the controller is gone; the typed line is then ignored.
        // The static unlock is tested first and needs no controller, so it goes on working.
        Wrenfield::Utils::Debug::Console::DebugConsole::AddCommand(
            record->Command(), record->Description(),
            [self, handler = handler](const std::string& line) {
                if (!handler) return UnlockAllJumperItems(line);
                if (DebugCommandsController* controller = self.Get()) (controller->*handler)(line);
            },
            onLockedConsole);
    }
}

void DebugCommandsController::AddCoins(const std::string& line) {
    // Without a number DEFAULT_COINS is used; a word that is not a number has already been logged
    // and ends the command.
    const auto n = CountArgument(Words(line), DEFAULT_COINS, "AddCoins");
    if (!n) return;
    PlayerDataManager& player = PlayerDataManager::Instance();
    // A balance already at MAX_COINS or above is left alone rather than cut down.
    if (player.Coins() <= MAX_COINS - 1) {
        // A negative argument counts as 0, so the command cannot take coins away. Clamping the
        // amount first also keeps the sum below small. With MAX_COINS - 3 in hand and 20 asked
        // for, the stored balance is MAX_COINS.
        const long long added = std::clamp<long long>(*n, 0, MAX_COINS);
        player.SetCoins(static_cast<int>(std::clamp<long long>(player.Coins() + added, 0, MAX_COINS)));
    }
    // The bar is refreshed even if nothing was added, so it shows the stored balance.
    if (CoinsBar* bar = CoinsBar::Instance()) bar->UpdateCoins(player.Coins());
}

void DebugCommandsController::CompleteHatching(const std::string&) {
    // The flag and the animal data are changed in whatever scene is active. The loop below is for
    // creatures already standing in a room, whose running timers have to be ended one by one.
    TempDataManager::instance().SkipTimesDebug = true;
    AnimalDataManager::Instance().SkipAllHatching();
    if (!RoomBase::instance()) return;
    for (AnimalBabyBehaviour* baby : engine::FindObjectsOfType<AnimalBabyBehaviour>()) {
        if (baby->timer) baby->timer->TargetTime = engine::Clock::Now();
    }
}

void DebugCommandsController::WakeUp(const std::string&) {
    // Saved bed times are reset even outside a room; the timers of beds on screen are ended
    // separately, as they run from their own targets.
    BedDataManager::Instance().ResetAllBedsEndTimes();
    if (!RoomBase::instance()) return;
    for (BedBehaviour* bed : engine::FindObjectsOfType<BedBehaviour>()) TimersEndNow(bed->timers);
}

void DebugCommandsController::DeleteAllSavedData(const std::string&) {
    // Both stores are cleared before the quit is requested, so the clearing does not depend on
    // code still running after that request.
    Wrenfield::SavedDataManager::GameSnapshotController::ResetSavedData();
    engine::Preferences::DeleteAll();
    engine::Application::Quit();
}

void DebugCommandsController::WinJumperLevel(const std::string&) {
    if (!InScene({Scenes::Jumper, Scenes::JumperPortal})) return;
    if (JumperControllerV2* jumper = engine::FindObjectOfType<JumperControllerV2>()) jumper->DebugEndLevel();
}

void DebugCommandsController::SkipJumperRows(const std::string& line) {
    if (!InScene({Scenes::Jumper, Scenes::JumperPortal})) return;
    // Read after the scene check, so a bad argument typed outside the jumper scenes is not
    // reported.
    const auto rows = CountArgument(Words(line), DEFAULT_JUMPER_ROWS, "SkipJumperRows");
    if (!rows) return;
    if (JumperControllerV2* jumper = engine::FindObjectOfType<JumperControllerV2>()) jumper->AddProgress(static_cast<int>(*rows));
}

// Static because it works on saved data and the active scene alone. An item with value 3 gets the
// key SortedItemUnlocked3. The level is set to the number of enum values, the same count
// GiveAllGiftsCommand stops at.
void DebugCommandsController::UnlockAllJumperItems(const std::string&) {
    const auto items = EnumValues<UnlockableItemType>();
    for (UnlockableItemType item : items) SavedData::SetInt("SortedItemUnlocked" + std::to_string(static_cast<int>(item)), 1);
    PlayerDataManager::Instance().SetMinigameLevel(static_cast<int>(items.size()));
    if (InScene({Scenes::MainRoom})) ReloadScene();
}

void DebugCommandsController::ToggleUI(const std::string& line) {
    // Nothing changes unless the argument is on or off, in upper or lower case. A missing word
    // gives a warning, another word is ignored in silence.
    if (const auto on = OnOff(Words(line), line)) SetUIStatus(*on);
}

void DebugCommandsController::ToggleAdLocks(const std::string& line) {
    if (const auto on = OnOff(Words(line), line)) SetAdLockVisibility(*on);
}

void DebugCommandsController::AddBirthdayCake(const std::string&) {
    RoomBase* room = RoomBase::instance();
    // The room, its UI manager and the food tray may each be absent, so they are tested in turn
    // before the cake is tried.
    if (!room || !room->uiManager) return;
    if (FoodItemsManager* tray = room->uiManager->FoodItems()) tray->TryUnlockCake();
}

void DebugCommandsController::WinFoodGame(const std::string&) {
    if (!InScene({Scenes::Diner, Scenes::FastFood, Scenes::Restaurant})) return;
    if (ServerGameManager* game = engine::FindObjectOfType<ServerGameManager>()) game->CompleteLevel();
}

// Shows the overlay of an existing log; it does not create one, so a run without it ends in the
// error.
void DebugCommandsController::EnableFPSOverlay(const std::string&) {
    FPSLog* log = FPSLog::Instance();
    if (!log) {
        engine::Log::Error("EnableFPSOverlay: there is no frame-rate log in this run");
        return;
    }
    log->EnableConsole();
}

void DebugCommandsController::UnlockAllFoodMap(const std::string&) {
    if (!InScene({Scenes::FoodGameMap})) return;
    if (FoodMapController* map = engine::FindObjectOfType<FoodMapController>()) map->DebugUnlockAll();
}

void DebugCommandsController::CompleteFoodRecipe(const std::string&) {
    if (!InScene({Scenes::FoodGameMap})) return;
    if (FoodMapController* map = engine::FindObjectOfType<FoodMapController>()) map->DebugCompleteRecipe();
}

void DebugCommandsController::ResetFoodMapProgress(const std::string&) {
    // The saved progress is cleared from whatever scene is active; the reload is needed just on
    // the map, which is already showing the old progress.
    PlayerDataManager::Instance().ClearRestaurantsData();
    if (InScene({Scenes::FoodGameMap})) ReloadScene();
}

// Gives the unlocked creatures random outfits. With the word "full" a creature gets an item of
// each type the catalogue has; otherwise the outfit is thinned to pieces that go together and then
// some are dropped at random. Outfits are saved first and the room is refreshed afterwards.
void DebugCommandsController::DressUpAll(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    const bool full = words.size() >= 2 && Lower(words[1]) == "full";
    static constexpr std::array<ClothType, 3> HEAD{ClothType::Clipper, ClothType::Tiara, ClothType::Hat};
    static constexpr std::array<ClothType, 2> TOP{ClothType::Shirt, ClothType::Dress};
    static constexpr std::array<ClothType, 3> BOTTOM{ClothType::Dress, ClothType::Pants, ClothType::Skirt};
    const auto allTypes = EnumValues<ClothType>();

    // The catalogue, by type; a type without a regular item is skipped.
    std::map<ClothType, std::vector<std::string>> catalogue;
    for (const auto& item : ClothSkinsCacheManager::instance().LoadRegularClothesByTypes({allTypes.begin(), allTypes.end()})) {
        if (item) catalogue[item->Type()].push_back(item->Name());
    }

    RoomBase* room = RoomBase::instance();
    AnimalsManager* animals = room ? room->animalsManager.Get() : nullptr;
    PlayerDataManager& player = PlayerDataManager::Instance();
    for (BabyTypes kind : AnimalDataManager::Instance().GetUnlockedAnimals()) {
        PlayerDataManager::ClothesMap clothes;
        for (ClothType type : allTypes) {
            const auto it = catalogue.find(type);
            if (it == catalogue.end() || it->second.empty()) continue;
            // One random item name per type. The full set is drawn first and cut down afterwards,
            // so the rules below need only erase.
            clothes.insert_or_assign(type, PickOne<std::string>(it->second));
        }
        if (!full) {
            // Keeps one kind of headwear. If the chosen type has no item in the catalogue, the
            // creature goes without, since the other two are erased regardless.
            const ClothType head = PickOne<ClothType>(HEAD);
            for (ClothType t : HEAD) {
                if (t != head) clothes.erase(t);
            }
            const ClothType top = PickOne<ClothType>(TOP);
            for (ClothType t : TOP) {
                if (t != top) clothes.erase(t);
            }
            // A dress belongs to both the top and the bottom list, so the bottom must follow the
            // top: with a dress on top, pants and skirt go and the dress stays. With a shirt on
            // top, the dress is already gone and pants or skirt is chosen. An independent choice
            // could erase the dress as a wrong bottom.
            const ClothType bottom =
                top == ClothType::Dress ? ClothType::Dress : (engine::Random::Range(0, 2) == 0 ? ClothType::Pants : ClothType::Skirt);
            for (ClothType t : BOTTOM) {
                if (t != bottom) clothes.erase(t);
            }
            for (ClothType t : allTypes) {
                // A remaining piece is dropped when the draw is above 0.7, about three times in
                // ten if draws are spread evenly from 0 to 1. The test for the piece comes first,
                // so no number is drawn for types the creature does not have.
                if (clothes.contains(t) && engine::Random::Value() > 0.7f) clothes.erase(t);
            }
        }
        if (animals) {
            animals->TryInitSkins();
            // Goes through the full list of types, not just those in the new outfit, so pieces
            // missing from the new outfit are covered too.
            for (ClothType type : allTypes) animals->HideAllAnimalClothesOfType(type);
        }
        player.SetAnimalClothing(kind, clothes, true);
    }
    // Outside a room the command ends here, with the outfits saved and no reload.
    if (!room) return;
    if (room->clothSkinsController) {
        room->clothSkinsController->InitializeAnimalsItemSkins(AnimalBalancer::Instance().AnimalsInRoom());
    }
    if (animals) animals->RefreshAnimalSkeletonSlots();
    ReloadScene();
}

// Collects tool names by type, then gives the unlocked creatures one random tool of each type that
// has some. Saving works in any scene; the refresh that follows needs a room with an animals
// manager and, unlike the clothes command, does not reload the scene.
void DebugCommandsController::ApplyMakeupToAll(const std::string&) {
    const auto allTypes = EnumValues<MakeUpType>();
    std::map<MakeUpType, std::vector<std::string>> tools;
    for (MakeUpType type : allTypes) {
        for (const auto& tool : MakeUpSkinsCacheManager::instance().LoadItemsDataByType(type)) {
            if (tool) tools[type].push_back(tool->Name());
        }
    }
    PlayerDataManager& player = PlayerDataManager::Instance();
    for (BabyTypes kind : AnimalDataManager::Instance().GetUnlockedAnimals()) {
        PlayerDataManager::FacePaintMap paint;
        for (MakeUpType type : allTypes) {
            // Looking up a type without tools adds an empty list to the map, which is why
            // emptiness is tested here instead of searching for the key.
            if (!tools[type].empty()) paint.insert_or_assign(type, PickOne<std::string>(tools[type]));
        }
        player.SetAnimalFacePaint(kind, paint);
    }
    RoomBase* room = RoomBase::instance();
    if (!room || !room->animalsManager) return;
    room->animalsManager->TryInitSkins();
    if (room->makeUpSkinsManager) {
        room->makeUpSkinsManager->InitializeAnimalsItemSkins(AnimalBalancer::Instance().AnimalsInRoom());
    }
    room->animalsManager->RefreshAnimalSkeletonSlots();
}

// Clothes on screen are hidden if there is a room; the saved clothing is cleared either way, so
// the command also works from other scenes.
void DebugCommandsController::ClearDressup(const std::string&) {
    RoomBase* room = RoomBase::instance();
    if (room && room->animalsManager) {
        for (ClothType type : EnumValues<ClothType>()) room->animalsManager->HideAllAnimalClothesOfType(type);
    }
    PlayerDataManager::Instance().ClearClothingData();
}

// Follows the same pattern as ClearDressup: the room part is optional, the saved face paint is
// cleared regardless.
void DebugCommandsController::ClearMakeUp(const std::string&) {
    RoomBase* room = RoomBase::instance();
    if (room && room->animalsManager) {
        for (MakeUpType type : EnumValues<MakeUpType>()) room->animalsManager->RemoveAllMakeupOfType(type);
    }
    PlayerDataManager::Instance().ClearAnimalFacepaintData();
}

// Writes one flag per item, so an item with value 2 gets MergeUnlockedItem2, and raises the merge
// level to the number of items. The flags and level are stored before the second room, if active,
// is loaded again.
void DebugCommandsController::UnlockAllMergeItems(const std::string&) {
    const auto items = EnumValues<SecondRoomUnlockableItemType>();
    for (SecondRoomUnlockableItemType item : items) {
        SavedData::SetInt("MergeUnlockedItem" + std::to_string(static_cast<int>(item)), 1);
    }
    MergeDataManager::SetMergeGameLevel(static_cast<int>(items.size()));
    if (InScene({Scenes::SecondRoom})) ReloadScene();
}

void DebugCommandsController::WinMergeLevel(const std::string&) {
    if (!InScene({Scenes::MergeMinigame})) return;
    if (MergeGameController* merge = engine::FindObjectOfType<MergeGameController>()) merge->DebugWinLevel();
}

void DebugCommandsController::ForceInitNotifications(const std::string&) {
    NotificationInitializer* badges = NotificationInitializer::Instance();
    if (!badges) {
        engine::Log::Error("ForceInitNotifications: there is no badge queue in this run");
        return;
    }
    // The queue is filled before the reload, so the scene starts again with the notifications
    // already requested.
    badges->InitNotifications();
    ReloadScene();
}

void DebugCommandsController::UnlockAnimalCommand(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2) {
        engine::Log::Error("UnlockAnimalCommand: name a creature kind (a name such as fox, or 1 to 40)");
        return;
    }
    // Only a creature: None (0) and numbers past the last kind are refused like unknown words.
    std::optional<BabyTypes> kind = ParseEnum<BabyTypes>(words[1]);
    // A name is tried first and a number second, so both "fox" and a kind's number are accepted.
    if (!kind) {
        if (const auto n = WholeNumber(words[1])) {
            // Clamped before the cast, because narrowing could turn a huge number into a real
            // kind: 4294967297 would become 1 in 32 bits, but here becomes 1000, which is refused
            // as undefined.
            const auto value = static_cast<BabyTypes>(std::clamp<long long>(*n, -1, 1000));
            if (IsDefined(value)) kind = value;
        }
    }
    if (!kind || *kind == BabyTypes::None) {
        engine::Log::Error("UnlockAnimalCommand: '" + words[1] + "' is not a creature kind");
        return;
    }
    RoomBase* room = RoomBase::instance();
    if (!room || !room->animalsManager) {
        engine::Log::Error("UnlockAnimalCommand: eggs are laid in a room only");
        return;
    }
    // The egg is laid in the room and the same life stage is then recorded in the animal data; the
    // two must agree.
    room->animalsManager->SpawnNewAnimal(*kind, false, CameraMoveTypesOnSpawn::Instant, BabyLifeTypes::Egg);
    AnimalDataManager::Instance().SetAnimalLifeType(*kind, BabyLifeTypes::Egg);
}

void DebugCommandsController::GiveAllGiftsCommand(const std::string&) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    const int items = static_cast<int>(EnumValues<UnlockableItemType>().size());
    GiftsDataManager& gifts = GiftsDataManager::instance();
    // Hands out one gift per missing level: at level 3 of 5 items, two passes run and the level
    // ends at 5. The loop ends because the last line raises the level, so that step must stay. The
    // gift is saved before the level moves on, and a player already at the item count gets
    // nothing.
    while (player.MinigameLevel() < items) {
        gifts.AddLevelItemGift(RoomID::Main, 0);
        gifts.SaveGifts();
        player.SetMinigameLevel(player.MinigameLevel() + 1);
    }
    if (InScene({Scenes::MainRoom})) ReloadScene();
}

// Works on player data alone, so it has no scene check and no reload.
void DebugCommandsController::GiveAllShakersCommand(const std::string&) {
    engine::Log::Info("Giving all shakers");
    for (BabyTypes kind : EnumValues<BabyTypes>()) PlayerDataManager::Instance().GiveShaker(kind);
}

void DebugCommandsController::SetABTestID(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    const auto id = words.size() >= 2 ? WholeNumber(words[1]) : std::nullopt;
    // The range test comes before the casts to int below. 3000000000 reads as a whole number but
    // exceeds 2147483647, so it gets the same error as a missing or misspelled number.
    if (!id || *id < INT32_MIN || *id > INT32_MAX) {
        engine::Log::Error("Wrong format!");
        return;
    }
    // The identifier and variant 0 are saved and also set as the current assignment, and Init runs
    // after both, so the stored and the running values agree by then.
    SavedData::SetInt(Wrenfield::ABTesting::KEY_AB_TEST_ID, static_cast<int>(*id));
    SavedData::SetInt(Wrenfield::ABTesting::KEY_AB_TEST_VARIANT_ID, 0);
    Wrenfield::ABTesting::SetAssignment(static_cast<int>(*id), 0, Wrenfield::ABTesting::variant_parameters());
    Wrenfield::ABTesting::Init();
}

void DebugCommandsController::AddFood(const std::string& line) {
    const auto n = CountArgument(Words(line), DEFAULT_FOOD, "AddFood");
    if (!n) return;
    for (const std::string& name : foodNames) {
        const std::string key = name + "_foodItem";
        // Adds to the stored amount, where a food without an entry counts as 0: with 2 stored, an
        // argument of 3 saves 5. The same number is added for each name in foodNames.
        SavedData::SetInt(key, static_cast<int>(SavedData::GetInt(key, 0) + *n));
    }
}
