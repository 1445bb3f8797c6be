// GameSnapshot: one listed snapshot of the saved state, local (a folder under
// "game_snapshots/") or online (an archive on the saved-data server).
#pragma once

#include <string>

#include "engine/time/DateTime.h"

namespace Wrenfield::SavedDataManager {

enum class SnapshotStorageType { Local = 0, Online = 1 };

struct GameSnapshot {
    SnapshotStorageType storage_type = SnapshotStorageType::Local;
    // Local: the game clock's time when it was made (local time); online: the server's date.
    engine::DateTime creation_date;
    // The folder name, or the server's file name.
    std::string name;
    // Local: the folder's full path; online: the download address the server gave.
    std::string path;
};

}  // namespace Wrenfield::SavedDataManager
