// GameSnapshotController: freezes the game's whole saved state and brings it back, for
// the developer console. A local snapshot N is a copy of the data folder's files in
// "<data folder>/game_snapshots/N/", leaving out the snapshots themselves, the cached
// app configuration, caches and the engine runtime's own folder.
//
//   GameSnapshotController::CreateSnapshotLocal("s1");
//   if (auto snapshot = GameSnapshotController::GetLocalSnapshot("s1")) GameSnapshotController::LoadLocal(*snapshot);
//
// Names are folder names: empty, ".", "..", and names with separators are refused with a
// warning and touch nothing. Loading checks the snapshot's saved-data file before the
// current data is cleared, so a damaged snapshot leaves the player's data whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/time/DateTime.h"

namespace Wrenfield::SavedDataManager {

enum class SnapshotStorageType { Local = 0, Online = 1 };

struct GameSnapshot {
    SnapshotStorageType storage_type = SnapshotStorageType::Local;
    engine::DateTime creation_date;
    std::string name;
    std::string path;
};

class GameSnapshotController {
public:
    struct Message {
        enum class Type { Info = 0, Success = 1, Warning = 2, Error = 3 };
        std::string text;
        Type type = Type::Info;
        engine::Color GetTextColor() const;
    };

    static constexpr const char* FOLDER_NAME_GAME_SNAPSHOTS = "game_snapshots";
    // Build setting: the engine runtime's own folder in the data folder, kept out of snapshots.
    static constexpr const char* RUNTIME_FOLDER_SETTING = "engine_runtime_folder";
    static constexpr const char* RUNTIME_FOLDER_DEFAULT = "bibbles_runtime";

    static inline engine::Event<> FailedCommunicatingWithServerEvent;
    static inline engine::Event<const Message&> NotAuthenticatedActionEvent;
    static inline engine::Event<const Message&> MessageEvent;
    static inline engine::Event<const GameSnapshot&> OnSnapshotDeletedEvent;

    static std::vector<std::string> files_exclude_paths();
    static std::filesystem::path snapshots_folder_path();

    static void CreateSnapshotLocal(const std::string& name);
    static void LoadLocal(const GameSnapshot& snapshot);
    static void RemoveSnapshotLocal(const GameSnapshot& snapshot);
    static std::vector<GameSnapshot> GetLocalSnapshots();
    static std::optional<GameSnapshot> GetLocalSnapshot(const std::string& name);
    static void ResetSavedData();

    // The data folder's entries a snapshot holds, in walk order (a folder before its contents).
    static std::vector<std::filesystem::path> GetCachedFiles();
    // The snapshot folder for `name`, or nullopt (warned) when the name is not a plain
    // folder name strictly inside the snapshots folder.
    static std::optional<std::filesystem::path> SnapshotFolder(const std::string& name, const char* caller);

private:
    static void Raise(const std::string& text, Message::Type type);
    static void RemoveEmptyDirectories(const std::filesystem::path& folder);
};

}  // namespace Wrenfield::SavedDataManager
