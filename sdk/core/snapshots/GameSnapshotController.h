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
//
// Online snapshots are zip archives on the saved-data server (build setting
// "snapshot_server"), reached after a login whose session token is kept in memory for
// the run only; user name and password are never kept or logged:
//
//   GameSnapshotController::Authenticate(user, password, [](auto answer) { ... });
//   GameSnapshotController::GetOnlineSnapshots([](std::vector<GameSnapshot> list) { ... });
//   GameSnapshotController::CreateSnapshotOnline("s1");
//
// Requests go over HTTPS; plain HTTP only to a loopback host (the development server).
// Any other address is refused with a logged error and nothing is sent. The waiting
// operations answer on the main thread through their callbacks; there is no time-out.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/time/DateTime.h"
#include "sdk/core/snapshots/GameSnapshot.h"
#include "sdk/core/snapshots/SnapshotServerData.h"

namespace Wrenfield::SavedDataManager {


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

    static constexpr const char* CONTENT_TYPE_ZIP = "application/zip";
    static constexpr const char* CONTENT_TYPE_JSON = "application/json";
    // Build setting: the saved-data server's address.
    static constexpr const char* SERVER_SETTING = "snapshot_server";
    static constexpr const char* SERVER_DEFAULT = "https://saved-data.wrenfield.invalid";
    static inline const Message not_authenticated_message{"Not authenticated", Message::Type::Error};

    using DoneCallback = std::function<void()>;
    using SnapshotsCallback = std::function<void(std::vector<GameSnapshot>)>;
    using LoginCallback = std::function<void(std::optional<Data::LoginResponse>)>;

    static std::vector<std::string> files_exclude_paths();
    static std::filesystem::path snapshots_folder_path();

    // The server's address without a trailing "/", and the four request addresses.
    static std::string server_address();
    static std::string GET_SESSION_TOKEN_URL() { return server_address() + "/saved_data_manager/login"; }
    static std::string CREATE_SNAPSHOT_URL() { return server_address() + "/saved_data_manager/upload?"; }
    static std::string GET_SNAPSHOTS_URL() { return server_address() + "/saved_data_manager/get?"; }
    static std::string DELETE_SNAPSHOTS_URL() { return server_address() + "/saved_data_manager/delete?"; }
    // HTTPS, or plain HTTP to a loopback host.
    static bool IsAllowedServerAddress(const std::string& url);

    static const std::string& session_token() { return sessionToken; }
    static bool HasSessionToken() { return !sessionToken.empty(); }

    // By storage type; any other value does nothing (the callback still runs).
    static void CreateSnapshot(const std::string& name, SnapshotStorageType type, DoneCallback done = {});
    static void Load(const GameSnapshot& snapshot, DoneCallback done = {});
    static void RemoveSnapshot(const GameSnapshot& snapshot, DoneCallback done = {});
    static void GetSnapshots(SnapshotStorageType type, SnapshotsCallback answer);

    static void CreateSnapshotOnline(const std::string& name, DoneCallback done = {});
    static void LoadOnline(const GameSnapshot& snapshot, DoneCallback done = {});
    static void RemoveSnapshotOnline(const GameSnapshot& snapshot, DoneCallback done = {});
    static void GetOnlineSnapshots(SnapshotsCallback answer);
    // The login request alone; nothing when the body holds no record.
    static void GetSessionToken(const std::string& login_username, const std::string& login_password,
                                LoginCallback answer);
    // Logs in and keeps the answer's SID as the session token (an answer without one
    // clears the token).
    static void Authenticate(const std::string& login_username, const std::string& login_password,
                             LoginCallback answer);

    static void CreateSnapshotLocal(const std::string& name);
    static void LoadLocal(const GameSnapshot& snapshot);
    static void RemoveSnapshotLocal(const GameSnapshot& snapshot);
    static std::vector<GameSnapshot> GetLocalSnapshots();
    static std::optional<GameSnapshot> GetLocalSnapshot(const std::string& name);
    // Clears the saved-data store and deletes the files the game writes directly in the
    // data folder (the store's own and those named by AddGameFiles); nothing else there
    // is touched.
    static void ResetSavedData();
    // Shell patterns ("Picture*.png") of files the game writes directly in the data
    // folder, beside the saved-data store's own, for ResetSavedData.
    static void AddGameFiles(const std::vector<std::string>& patterns);
    static std::vector<std::string> GameFiles();

    // The data folder's entries a snapshot holds, in walk order (a folder before its contents).
    static std::vector<std::filesystem::path> GetCachedFiles();
    // Deletes the files of GameFiles() directly in the data folder; nothing else there.
    static void ClearCachedFiles();
    // Copies the cached entries to their places in a snapshot folder (GetFileSnapshotLocation);
    // an entry that cannot be copied is logged and the rest still go.
    static void CreateLocalSnapshotFiles(const std::filesystem::path& snapshotFolder);
    // Where a data-folder entry lies in a snapshot folder: at the same path relative to it.
    static std::filesystem::path GetFileSnapshotLocation(const std::filesystem::path& entry,
                                                         const std::filesystem::path& snapshotFolder);
    // Every file of a snapshot folder, at any depth; nullopt (with the error) when the walk fails.
    static std::optional<std::vector<std::filesystem::path>> GetSnapshotFiles(const std::filesystem::path& snapshotFolder,
                                                                              std::string* error);
    // The snapshot folder for `name`, or nullopt (warned) when the name is not a plain
    // folder name strictly inside the snapshots folder.
    static std::optional<std::filesystem::path> SnapshotFolder(const std::string& name, const char* caller);

    // Forgets the session token and the game's files (tests).
    static void ResetForTests() {
        sessionToken.clear();
        gameFiles.clear();
    }

private:
    static void Raise(const std::string& text, Message::Type type);
    // A fresh folder beside the snapshots to stage a load in.
    static std::filesystem::path NewStagingFolder();
    // Checks the staged copy's saved-data file; when it reads, the player's data is
    // replaced by the copy. The staging folder is removed and the store re-initialised
    // in every outcome; false (with `error`) leaves the player's data as it was.
    static bool CommitStaged(const std::filesystem::path& staging, std::string* error);

    static inline std::string sessionToken;
    static inline std::vector<std::string> gameFiles;
    static void RemoveEmptyDirectories(const std::filesystem::path& folder);
};

}  // namespace Wrenfield::SavedDataManager
