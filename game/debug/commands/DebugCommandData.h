// DebugCommandData: the words a developer types on the console for the game's own
// commands, and their help lines. They are data (assets/data/debug/DebugCommandData.json),
// one record per command; the handlers are DebugCommandsController's.
//
//   DebugCommandData data = DebugCommandData::Load();
//   console.AddCommand(data.AddCoinsCommand().Command(), data.AddCoinsCommand().Description(), ...);
#pragma once

#include <string>

#include "nlohmann/json_fwd.hpp"

// One console command as text. Both strings start empty, and an empty command word marks a record
// that could not be read, which the controller does not register.
struct BibblesDebugCommand {
    std::string description;
    std::string command;

    // Returns a reference into the record, valid for as long as the DebugCommandData that holds
    // it.
    const std::string& Command() const { return command; }
    const std::string& Description() const { return description; }
};

// The records in the asset's order: (field, accessor).
#define BIBBLES_DEBUG_COMMAND_FIELDS(X)                                                          \
    X(addCoinsCommand, AddCoinsCommand)                                                          \
    X(completeHatchingCommand, CompleteHatchingCommand)                                          \
    X(wakeAnimalsUpCommand, WakeAnimalsUpCommand)                                                \
    X(deleteSavedDataCommand, DeleteSavedDataCommand)                                            \
    X(winJumperLevelCommand, WinJumperLevelCommand)                                              \
    X(skipJumperRows, SkipJumperRows)                                                            \
    X(unlockAllJumperItemsCommand, UnlockAllJumperItemsCommand)                                  \
    X(toggleUICommand, ToggleUICommand)                                                          \
    X(toggleItemLocksCommand, ToggleItemLocksCommand)                                            \
    X(addBirthdayCakeCommand, AddBirthdayCakeCommand)                                            \
    X(winBasketballLevelCommand, WinBasketballLevelCommand)                                      \
    X(winFoodGameLevelCommand, WinFoodGameLevelCommand)                                          \
    X(enablePerformanceOverlayCommand, EnablePerformanceOverlayCommand)                          \
    X(unlockAllFoodMapCommand, UnlockAllFoodMapCommand)                                          \
    X(completeFoodMapRecipeCommand, CompleteFoodMapRecipeCommand)                                \
    X(resetFoodMapProgressCommand, ResetFoodMapProgressCommand)                                  \
    X(dressUpAllBibblesCommand, DressUpAllBibblesCommand)                                        \
    X(applyMakeupToAllBibblesCommand, ApplyMakeupToAllBibblesCommand)                            \
    X(clearDressupCommand, ClearDressupCommand)                                                  \
    X(clearMakeUpCommand, ClearMakeUpCommand)                                                    \
    X(unlockAllMergeItemsCommand, UnlockAllMergeItemsCommand)                                    \
    X(winMergeLevelCommand, WinMergeLevelCommand)                                                \
    X(forceInitNotifications, ForceInitNotifications)                                            \
    X(unlockAnimalCommand, UnlockAnimalCommand)                                                  \
    X(giveAllGiftsCommand, GiveAllGiftsCommand)                                                  \
    X(giveAllShakersCommand, GiveAllShakersCommand)                                              \
    X(setABTestID, SetABTestID)                                                                  \
    X(addFoodCommand, AddFoodCommand)

// Holds one record per row of the field list above. The list is expanded three times, for the
// members, their accessors and the reads in FromJson, so a new command needs one new row here, a
// record in the asset and an entry in the controller's table.
class DebugCommandData {
public:
    // Given without the .json ending that the file has on disk.
    static constexpr const char* ASSET_PATH = "data/debug/DebugCommandData";
    // A plain number, not worked out from the list: it matches the 28 rows now, and adding a row
    // means raising it to 29 by hand.
    static constexpr int RECORD_COUNT = 28;

    // The asset; a missing or unreadable one, or a record without its command word, is
    // logged and leaves that record empty (an empty word is never registered).
    static DebugCommandData Load();
    // Reads records from JSON that is already parsed. If the top level is not an object, the error
    // is logged once and the records stay empty; otherwise a missing record is logged by its field
    // name.
    static DebugCommandData FromJson(const nlohmann::json& json);

// The row for addFoodCommand, for example, becomes a const method AddFoodCommand() that returns
// the member addFoodCommand by reference. The members are private and have no setters, so the
// records are read-only from outside.
#define BIBBLES_DEBUG_COMMAND_ACCESSOR(field, accessor) \
    const BibblesDebugCommand& accessor() const { return field; }
    BIBBLES_DEBUG_COMMAND_FIELDS(BIBBLES_DEBUG_COMMAND_ACCESSOR)
#undef BIBBLES_DEBUG_COMMAND_ACCESSOR

private:
// Members are declared in the order of the rows, and the reads in FromJson follow that order too.
#define BIBBLES_DEBUG_COMMAND_MEMBER(field, accessor) BibblesDebugCommand field;
    BIBBLES_DEBUG_COMMAND_FIELDS(BIBBLES_DEBUG_COMMAND_MEMBER)
#undef BIBBLES_DEBUG_COMMAND_MEMBER
};
