/*
 * Copies the game's data folder into named snapshot folders beneath it, lists and deletes those
 * folders, and puts one back in place of the current data. Creating goes from the checked name
 * through GetCachedFiles, which picks the entries, to a copy stamped with the game clock's time;
 * listing reads that stamp back as the creation date. Loading copies the snapshot to a staging
 * folder first; CommitStaged then checks it, clears the current data and moves the files in, in
 * that order. The online load ends in the same CommitStaged.
 */
#include "sdk/core/snapshots/GameSnapshotController.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "sdk/core/SavedData.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::SavedDataManager {

namespace fs = std::filesystem;
using engine::Files;
using Logging::WrenLogger;

namespace {

// Absolute and normalised, so that the path comparisons in SnapshotFolder and GetCachedFiles,
// which go by the path's elements, hold.
fs::path DataFolder() { return fs::absolute(engine::Application::DataPath()).lexically_normal(); }

// Path /d/a/b.txt under root /d gives "a/b.txt". Leading slashes are stripped because joining an
// absolute path with operator/ would drop the folder on its left.
std::string Relative(const fs::path& path, const fs::path& root) {
    std::string text = path.lexically_relative(root).generic_string();
    while (!text.empty() && text.front() == '/') text.erase(text.begin());
    return text;
}

}  // namespace

// Info has no case of its own and comes out white. The warning's channels are bytes scaled to
// 0..1: 235 / 255 is about 0.92 and 4 / 255 about 0.016.
engine::Color GameSnapshotController::Message::GetTextColor() const {
    switch (type) {
        case Type::Success: return {0, 1, 0, 1};
        case Type::Warning: return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        case Type::Error: return {1, 0, 0, 1};
        default: return {1, 1, 1, 1};
    }
}

// GetCachedFiles looks for these texts anywhere in an entry's full path. One ending in "/" matches
// a folder and what lies under it but not a file of that name, since only folders get a trailing
// slash there.
std::vector<std::string> GameSnapshotController::files_exclude_paths() {
    std::string runtime = engine::BuildSettings::Get(RUNTIME_FOLDER_SETTING);
    // An empty text is found in every path and would leave everything out of the snapshot, hence
    // the default.
    if (runtime.empty()) runtime = RUNTIME_FOLDER_DEFAULT;
    // The running game's lock file belongs to that run: a snapshot neither carries it
    // nor, loaded or reset, takes it away (a second game could then start on the folder).
    return {FOLDER_NAME_GAME_SNAPSHOTS, "app_config", "cache/", runtime, "GoogleService-Info",
            "vungle_cache/", "no_backup/", ".DS_Store", engine::Application::LOCK_FILE_NAME};
}

fs::path GameSnapshotController::snapshots_folder_path() { return DataFolder() / FOLDER_NAME_GAME_SNAPSHOTS; }

void GameSnapshotController::Raise(const std::string& text, Message::Type type) { MessageEvent.Invoke({text, type}); }

std::optional<fs::path> GameSnapshotController::SnapshotFolder(const std::string& name, const char* caller) {
    const fs::path root = snapshots_folder_path();
    // Works on the text of the path alone, so a folder that is still to be created can be checked
    // too.
    const fs::path folder = (root / name).lexically_normal();
    // The parent check backs up the separator check: joining can also leave the root by platform
    // rules, as a name with another drive's prefix does on Windows.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\") == std::string::npos && folder.parent_path() == root;
    if (!plain) {
        WrenLogger::LogWarning(std::string("GameSnapshotController::") + caller + " Invalid game snapshot name '" +
                               name + "'");
        return std::nullopt;
    }
    return folder;
}

std::vector<fs::path> GameSnapshotController::GetCachedFiles() {
    std::vector<fs::path> found;
    const fs::path data = DataFolder();
    const std::vector<std::string> excluded = files_exclude_paths();
    // The engine's preferences file may sit in the data folder; the saved-data store
    // clears preferences through their own interface, so the file stays out.
    const fs::path preferences = fs::absolute(engine::Preferences::Path()).lexically_normal();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(data, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        // The slash lets "cache/" match the folder itself, not just its contents.
        const std::string full = it->path().generic_string() + (it->is_directory(ec) ? "/" : "");
        const bool skip = std::any_of(excluded.begin(), excluded.end(),
                                      [&](const std::string& part) { return full.find(part) != std::string::npos; });
        if (skip || (!preferences.empty() && it->path() == preferences)) {
            // What lies below a left-out folder would match the same text, so the walk does not go
            // in at all.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        found.push_back(it->path());
    }
    // Directory iteration has no set order; sorting gives each run the same one.
    std::sort(found.begin(), found.end());  // a folder sorts before its contents
    return found;
}

// Children are cleaned before they are tested: with a/b both empty, b goes first, which leaves a
// empty, so it goes too. The folder passed in stays, even when empty.
void GameSnapshotController::RemoveEmptyDirectories(const fs::path& folder) {
    std::error_code ec;
    for (const fs::path& child : Files::ListFolders(folder).value_or(std::vector<fs::path>{})) {
        RemoveEmptyDirectories(child);
        if (fs::is_empty(child, ec)) fs::remove(child, ec);
    }
}

void GameSnapshotController::CreateSnapshotLocal(const std::string& name) {
    if (name.empty()) {
        WrenLogger::LogWarning("GameSnapshotController::CreateSnapshotLocal Empty game snapshot name provided");
        return;
    }
    const auto folder = SnapshotFolder(name, "CreateSnapshotLocal");
    if (!folder) return;
    std::string error;
    // An existing snapshot of that name is removed first, so the new one never mixes with older
    // files.
    if (!Files::DeleteFolder(*folder, DataFolder(), &error) || !Files::CreateFolder(*folder, &error)) {
        WrenLogger::LogError("GameSnapshotController::CreateSnapshotLocal " + error);
        return;
    }
    CreateLocalSnapshotFiles(*folder);
    // Clears copies of folders that were empty or whose contents were all left out. Adding or
    // removing entries changes a folder's write time, so this and the copying must come before the
    // time is set.
    RemoveEmptyDirectories(*folder);
    // Made "now" by the game's clock (a seeded run's, in one): kept as the folder's write
    // time, which nothing changes after this.
    if (!Files::SetLastWriteTime(*folder, engine::DateTime::UtcNow(), &error)) {
        WrenLogger::LogError("GameSnapshotController::CreateSnapshotLocal " + error);
    }
}

fs::path GameSnapshotController::GetFileSnapshotLocation(const fs::path& entry, const fs::path& snapshotFolder) {
    // With data folder /d, entry /d/a/b.txt and snapshot /d/game_snapshots/s1, the result is
    // /d/game_snapshots/s1/a/b.txt.
    return snapshotFolder / Relative(entry, DataFolder());
}

void GameSnapshotController::CreateLocalSnapshotFiles(const fs::path& snapshotFolder) {
    // The list is complete before the first copy is made, and the snapshots folder is excluded
    // from it, so a snapshot does not pick up its own files.
    for (const fs::path& entry : GetCachedFiles()) {
        const fs::path target = GetFileSnapshotLocation(entry, snapshotFolder);
        std::error_code ec;
        std::string error;
        const bool ok = fs::is_directory(entry, ec) ? Files::CreateFolder(target, &error)
                                                    : Files::CreateFolder(target.parent_path(), &error) &&
                                                          Files::Copy(entry, target, false, &error);
        if (!ok) WrenLogger::LogError("GameSnapshotController::CreateSnapshotLocal " + error);
    }
}

void GameSnapshotController::AddGameFiles(const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
        // Patterns are compared as text, so registering the same one again adds nothing.
        if (std::find(gameFiles.begin(), gameFiles.end(), pattern) == gameFiles.end()) gameFiles.push_back(pattern);
    }
}

std::vector<std::string> GameSnapshotController::GameFiles() {
    std::vector<std::string> patterns = {SavedData::SAVED_DATA_FILE, SavedData::SAVED_DATA_FILE_TEMP,
                                         SavedData::SAVED_DATA_FILE_BACKUP};
    patterns.insert(patterns.end(), gameFiles.begin(), gameFiles.end());
    return patterns;
}

// Goes by the patterns of GameFiles(), not by the wider list of GetCachedFiles. A pattern whose
// listing fails is passed over.
void GameSnapshotController::ClearCachedFiles() {
    const fs::path data = DataFolder();
    for (const std::string& pattern : GameFiles()) {
        for (const fs::path& file : Files::ListFiles(data, pattern).value_or(std::vector<fs::path>{})) {
            Files::DeleteFile(file);
        }
    }
}

std::optional<std::vector<fs::path>> GameSnapshotController::GetSnapshotFiles(const fs::path& snapshotFolder,
                                                                              std::string* error) {
    return Files::WalkFiles(snapshotFolder, "*", error);
}

// Also a step of CommitStaged, so during a load listeners get this message before the load's own.
// The store is not initialised again here; CommitStaged does that itself.
void GameSnapshotController::ResetSavedData() {
    SavedData::Clear();
    ClearCachedFiles();
    Raise("Saved data resetted", Message::Type::Success);
}

// Only the name is used from the record: the folder is worked out from it again, and the path
// field is not read.
void GameSnapshotController::LoadLocal(const GameSnapshot& snapshot) {
    const auto folder = SnapshotFolder(snapshot.name, "LoadLocal");
    if (!folder) return;
    if (!Files::FolderExists(*folder)) {
        const std::string text = "Failed loading '" + snapshot.name + "' snapshot. Path doesn't exist.";
        WrenLogger::LogWarning(text);
        Raise(text, Message::Type::Warning);
        return;
    }
    // The snapshot is copied aside and its saved data read before anything of the
    // player's is cleared; the copy is then moved in, file by file, on one file system.
    const fs::path staging = NewStagingFolder();
    std::string error;
    const auto files = GetSnapshotFiles(*folder, &error);
    bool ok = files.has_value();
    // Stops at the first failed copy, keeping its error. A snapshot without files passes the loop
    // and is turned down by CommitStaged, which finds no saved-data file to read.
    for (std::size_t i = 0; ok && i < files->size(); ++i) {
        const fs::path target = staging / Relative((*files)[i], *folder);
        ok = Files::CreateFolder(target.parent_path(), &error) && Files::Copy((*files)[i], target, true, &error);
    }
    if (!ok) Files::DeleteFolder(staging, DataFolder());
    if (!ok || !CommitStaged(staging, &error)) {
        const std::string text = "Failed loading '" + snapshot.name + "' snapshot: " + error;
        WrenLogger::LogError(text);
        Raise(text, Message::Type::Error);
        // CommitStaged initialises the store itself in both outcomes; this covers the case where
        // it was not called.
        if (!ok) SavedData::Init(true);
        return;
    }
    Raise("Loaded '" + snapshot.name + "'", Message::Type::Success);
}

fs::path GameSnapshotController::NewStagingFolder() {
    static std::atomic<int> counter{0};
    // The count starts again at 1 in each run, so ".loading-1" may be left from an earlier one;
    // that is why the folder is deleted first. The returned path is only a name: whoever fills it
    // creates the folder.
    const fs::path staging = snapshots_folder_path() / (".loading-" + std::to_string(++counter));
    Files::DeleteFolder(staging, DataFolder());
    return staging;
}

bool GameSnapshotController::CommitStaged(const fs::path& staging, std::string* error) {
    const auto text = Files::ReadText(staging / SavedData::SAVED_DATA_FILE, error);
    // The last point at which the load can be turned down: the current data is still untouched
    // here, and the next step clears it.
    if (!text || !SavedData::ParseFileText(*text, error).has_value()) {
        Files::DeleteFolder(staging, DataFolder());
        SavedData::Init(true);
        return false;
    }
    ResetSavedData();
    const fs::path data = DataFolder();
    std::string moveError;
    for (const fs::path& file : Files::WalkFiles(staging).value_or(std::vector<fs::path>{})) {
        // A staged .loading-1/a/b.txt goes to a/b.txt in the data folder. A file that cannot be
        // moved is logged and the others still go.
        const fs::path target = data / Relative(file, staging);
        if (target == data / engine::Application::LOCK_FILE_NAME) continue;  // an older snapshot may hold one
        if (!Files::CreateFolder(target.parent_path(), &moveError) || !Files::Move(file, target, true, &moveError)) {
            WrenLogger::LogError("GameSnapshotController: " + moveError);
        }
    }
    Files::DeleteFolder(staging, DataFolder());
    // Comes after the moves, so the store starts again with the loaded files already in place.
    SavedData::Init(true);
    return true;
}

void GameSnapshotController::RemoveSnapshotLocal(const GameSnapshot& snapshot) {
    const auto folder = SnapshotFolder(snapshot.name, "RemoveSnapshot");
    if (!folder) return;
    std::string error;
    if (!Files::DeleteFolder(*folder, DataFolder(), &error)) {
        WrenLogger::Log("GameSnapshotController:RemoveSnapshot, Failed removing snapshot directory. Reason: " + error);
        Raise("Failed removing snapshot directory. Check console for details.", Message::Type::Error);
        return;
    }
    // Raised only once the folder is gone; a refused name or a failed deletion does not get here.
    OnSnapshotDeletedEvent.Invoke(snapshot);
}

std::vector<GameSnapshot> GameSnapshotController::GetLocalSnapshots() {
    std::vector<GameSnapshot> snapshots;
    const fs::path root = snapshots_folder_path();
    if (!Files::FolderExists(root)) return snapshots;
    const auto folders = Files::ListFolders(root);
    if (!folders) return {};
    for (const fs::path& folder : *folders) {
        const std::string name = folder.filename().string();
        if (name.rfind(".loading-", 0) == 0) continue;  // a load in progress
        const auto created = Files::LastWriteTime(folder);
        // One unreadable write time makes the whole list empty rather than partial.
        if (!created) return {};
        snapshots.push_back({SnapshotStorageType::Local, created->ToLocalTime(), name, folder.string()});
    }
    return snapshots;
}

std::optional<GameSnapshot> GameSnapshotController::GetLocalSnapshot(const std::string& name) {
    const auto folder = SnapshotFolder(name, "GetLocalSnapshot");
    if (!folder || !Files::FolderExists(*folder)) return std::nullopt;
    const auto created = Files::LastWriteTime(*folder);
    if (!created) return std::nullopt;
    // The write time set by CreateSnapshotLocal is UTC; the record carries it as local time.
    return GameSnapshot{SnapshotStorageType::Local, created->ToLocalTime(), name, folder->string()};
}

}  // namespace Wrenfield::SavedDataManager
