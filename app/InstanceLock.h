// One running game per data folder. Two games writing the same saved data and
// preferences would interleave their writes, so the second one to start stops.
//
//   InstanceLock lock;
//   if (!lock.Acquire(dataFolder, error)) { print(error); return 3; }
//
// The lock is an flock(2) on "bibbles.lock" in the folder, which also holds the owner's
// process id for the message. The kernel drops it when the process ends in any way, so
// a crashed game never locks out the next start.
#pragma once

#include <filesystem>
#include <string>

#include "engine/app/Application.h"

namespace app {

class InstanceLock {
public:
    static constexpr const char* FILE_NAME = engine::Application::LOCK_FILE_NAME;

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False with a message naming the folder (and the other game's process id when known).
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace app
