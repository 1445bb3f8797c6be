/*
 * Keeps a second game out of a data folder by holding an flock on a file there for as long as the
 * descriptor in fd_ stays open. Acquire stores the descriptor only once the lock is won; when
 * another game holds it, that game's process id is read for the message.
 */
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace app {
namespace {

std::string ReadOwner(int fd) {
    char buffer[32] = {};
    const ssize_t count = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text = count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    // Must come first: flock treats a second open of the file as a rival, even within one process.
    Release();
    const std::filesystem::path path = folder / FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot lock the data folder '" + folder.string() + "': " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved now, since ReadOwner and close may change errno.
        const int code = errno;
        const std::string owner = ReadOwner(fd);
        ::close(fd);
        if (code == EWOULDBLOCK) {
            error = "the data folder '" + folder.string() + "' is in use by another bibbles" +
                    (owner.empty() ? std::string() : " (process " + owner + ")") +
                    "; give this one its own --data-dir";
        } else {
            error = "cannot lock the data folder '" + folder.string() + "': " + std::strerror(code);
        }
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave old digits behind it, as 432 written over 98765
    // would.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the id; only the other game's message is poorer.
    }
    fd_ = fd;
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing drops the lock
    // Makes a repeated Release, such as the destructor's, do nothing.
    fd_ = -1;
}

}  // namespace app
