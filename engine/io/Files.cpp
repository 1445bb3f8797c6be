/*
 * Reads, writes, copies, moves, lists and deletes files through POSIX and Linux calls, reporting
 * failure by a false or empty result and an error text. Whole-file writes and copies go through
 * FileWriter: Create opens a temporary file beside the target, Write fills it and Commit renames
 * it into place, while a writer dropped before that removes its temporary file. Appends go
 * straight to the file. Durability::Flushed adds a flush of the file, and then of its folder.
 * DeleteFolder first asks DeletionRefusal, which wants the folder to lie inside a given root.
 */
#include "engine/io/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FileTime.h"
#include "engine/io/IoError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using io_detail::Fail;
using io_detail::Quoted;

std::string ErrnoText(int code) { return std::generic_category().message(code); }

// `what` is a view so that building the arguments cannot disturb errno before it is read.
bool FailErrno(std::string* error, std::string_view what, const fs::path& path, int code = errno) {
    // The default for `code` is evaluated at the call, so errno must still belong to the failed
    // operation there. Callers that do other work in between save it first and pass it in.
    return Fail(error, std::string(what) + " " + Quoted(path) + ": " + ErrnoText(code));
}

// Closes on scope exit; Close() reports the close error, which for some file systems
// is the first sign that the data did not reach the disk.
class FileDescriptor {
public:
    // Takes ownership of `fd`. A negative value, as a failed open gives, is held but not closed by
    // the destructor.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two copies would close the same number twice, and the second close could hit a file opened
    // in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails: Linux has released the descriptor by then, and the
        // destructor must not close it again.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Makes names added to or changed in the folder last through a crash. An empty path, which
// parent_path gives for a bare "save.json", means the current folder.
bool SyncFolder(const fs::path& folder, std::string* error) {
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    FileDescriptor fd(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) return FailErrno(error, "could not open folder", target);
    // EINVAL says that this file system cannot flush a folder, which counts as success.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) return FailErrno(error, "could not flush folder", target);
    return true;
}

// fsync writes out the file's cached data whichever descriptor wrote it, so opening it for reading
// is enough.
bool SyncFile(const fs::path& path, std::string* error) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return FailErrno(error, "could not open", path);
    if (::fsync(fd.Get()) != 0) return FailErrno(error, "could not flush", path);
    return true;
}

// The file's status (through `fd` when it is open, else by path); folders are refused.
std::optional<struct stat> StatFile(const fs::path& path, int fd, const std::string& what, std::string* error) {
    struct stat info {};
    if ((fd >= 0 ? ::fstat(fd, &info) : ::stat(path.c_str(), &info)) != 0) {
        // Saved at once, because building the message can change errno.
        const int code = errno;
        FailErrno(error, "could not " + what, path, code);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        Fail(error, "could not " + what + " " + Quoted(path) + ": it is a folder");
        return std::nullopt;
    }
    return info;
}

bool CreateParentFolder(const fs::path& path, std::string* error) {
    const fs::path parent = path.parent_path();
    // A bare file name has no parent and needs no folder. For the rest, create_directories accepts
    // folders that already exist, so callers need not check first.
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return Fail(error, "could not create folder " + Quoted(parent) + ": " + ec.message());
    return true;
}

// Reads until end of file instead of trusting the reported size. Buffer is a string or a byte
// vector; the byte counts rely on one-byte elements.
template <typename Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path, std::string* error) {
    // Opened without blocking so that a FIFO with no writer cannot hang the caller; only
    // regular files are read.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        FailErrno(error, "could not open", path);
        return std::nullopt;
    }
    // Asked of the open descriptor, not the path, so the answer is about the very file that will
    // be read, even if its name has passed to another file.
    const auto info = StatFile(path, fd.Get(), "read", error);
    if (!info) return std::nullopt;
    if (!S_ISREG(info->st_mode)) {
        Fail(error, "could not read " + Quoted(path) + ": it is not a regular file");
        return std::nullopt;
    }
    ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    Buffer buffer;
    // The size is only a hint: the file may change while it is read, and /proc files report 0.
    buffer.resize(static_cast<std::size_t>(std::max<off_t>(info->st_size, 0)) + 1);
    // The spare byte in the buffer saves a doubling: a 10-byte file gets 11 bytes, the first read
    // returns 10, and the second asks for 1 and gets 0, the end of file.
    std::size_t used = 0;
    for (;;) {
        // A full buffer must grow before the read, since asking for 0 bytes returns 0 and would
        // look like end of file. The size starts at 1 or more, so doubling does grow it: 1, 2, 4,
        // 8 for a /proc file.
        if (used == buffer.size()) buffer.resize(buffer.size() * 2);
        const ssize_t count = ::read(fd.Get(), buffer.data() + used, buffer.size() - used);
        if (count < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) continue;
            FailErrno(error, "could not read", path);
            return std::nullopt;
        }
        if (count == 0) break;
        used += static_cast<std::size_t>(count);
    }
    buffer.resize(used);
    return buffer;
}

// A name next to `path` that no other writer uses at the same moment.
fs::path TemporarySibling(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    // The process id keeps processes apart and the atomic counter keeps threads apart: "save.json"
    // in process 812 gives ".save.json.tmp-812-0", then ".save.json.tmp-812-1". Using the target's
    // own folder keeps both names on one file system, which rename needs.
    return path.parent_path() /
           ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// A new, empty file beside `path`, made by this call: O_EXCL and O_NOFOLLOW refuse
// anything already at the name (a file, or a link planted to steer the write). Its name
// goes to `created`; -1 when no file could be made.
int CreateFreshSibling(const fs::path& path, fs::path& created, std::string* error) {
    // Each attempt draws a new counter value, so names left behind by an earlier process with the
    // same id are stepped over. An error other than EEXIST would not be cured by a new name and
    // ends the loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = TemporarySibling(path);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            FailErrno(error, "could not create a file beside", path);
            return -1;
        }
    }
    Fail(error, "could not create a file beside " + Quoted(path) + ": every temporary name is taken");
    return -1;
}

// write may accept fewer bytes than asked, so the loop resumes where the last call stopped: if 60
// of 100 bytes went out, the next call starts at offset 60. On failure errno is left for the
// caller to report.
bool WriteAll(int fd, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = ::write(fd, bytes + written, size - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Puts a finished temporary file at `path`: rename(2) replaces whatever name is there
// (a link is replaced, never followed). With `noReplace` an existing entry is left alone
// and the call fails with EEXIST. The temporary file is gone afterwards either way.
bool RenameIntoPlace(const fs::path& temporary, const fs::path& path, bool noReplace, std::string* error) {
    int code = 0;
    if (noReplace) {
        // The kernel checks for an existing entry and renames in one step, so no other process can
        // slip a file in between.
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
            code = errno;
            if (code == EINVAL) {  // a file system without RENAME_NOREPLACE: a hard link refuses too
                // link also fails with EEXIST when `path` is taken. On success both names share
                // one file, so removing the temporary name keeps the content under `path`. errno
                // is read before unlink can change it.
                code = ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
                ::unlink(temporary.c_str());
            }
        }
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        code = errno;
    }
    if (code == 0) return true;
    ::unlink(temporary.c_str());
    // `code` was saved before the unlink above. After a failed hard link the temporary name is
    // already gone, and that second unlink finds nothing.
    if (code == EEXIST) return Fail(error, "could not write " + Quoted(path) + ": it already exists");
    return FailErrno(error, "could not write", path, code);
}

// Appends to the file itself (never through a link at its name); creates it when missing.
bool AppendWhole(const fs::path& path, const void* data, std::size_t size, Durability durability,
                 std::string* error) {
    if (!CreateParentFolder(path, error)) return false;
    // O_APPEND moves each write to the current end of the file, even when another process has
    // added to it since the open.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.Valid()) return FailErrno(error, "could not open for writing", path);
    // Bytes written before a failure stay in the file, unlike in WriteWhole, where a failed write
    // leaves the old content.
    if (!WriteAll(fd.Get(), static_cast<const char*>(data), size)) return FailErrno(error, "could not write", path);
    if (durability == Durability::Flushed && ::fsync(fd.Get()) != 0) return FailErrno(error, "could not flush", path);
    if (fd.Close() != 0) return FailErrno(error, "could not finish writing", path);
    // The open may have created the file, and a new name is only durable once its folder is
    // flushed.
    if (durability == Durability::Flushed) return SyncFolder(path.parent_path(), error);
    return true;
}

}  // namespace

// ---- FileWriter ----

std::optional<FileWriter> FileWriter::Create(const Path& path, std::string* error) {
    // The temporary file is made in the target's folder, so that folder has to exist first.
    if (!CreateParentFolder(path, error)) return std::nullopt;
    FileWriter writer;
    writer.target_ = path;
    writer.fd_ = CreateFreshSibling(path, writer.temporary_, error);
    if (writer.fd_ < 0) return std::nullopt;
    return writer;
}

// Leaves `other` closed and without a temporary name, so its destructor neither closes the
// descriptor nor deletes the file that now belongs here. The name is exchanged instead of moved
// because a moved-from path is not guaranteed to be empty.
FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})), written_(other.written_), time_(other.time_) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
    if (this != &other) {
        // Any unfinished file of this writer is dropped before the new one is taken over. Without
        // the self check, assigning a writer to itself would delete its own work.
        Discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, {});
        written_ = other.written_;
        time_ = other.time_;
    }
    return *this;
}

FileWriter::~FileWriter() { Discard(); }

// Ends with fd_ at -1 and temporary_ empty, so a second call does nothing. Commit leaves both in
// that state too, which is why the destructor does not touch a committed file.
void FileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

// `code` arrives as an argument, so the close and unlink in Discard cannot disturb it. One failure
// ends the writer: later Write and Commit calls report a closed file.
bool FileWriter::Fail(std::string* error, std::string_view what, int code) {
    Discard();
    return FailErrno(error, what, target_, code);
}

bool FileWriter::Write(std::span<const std::uint8_t> bytes, std::string* error) {
    // The namespace is spelled out because the member Fail hides the free function, and the member
    // would add an errno text that means nothing here.
    if (fd_ < 0) return io_detail::Fail(error, "could not write " + Quoted(target_) + ": the file is closed");
    if (!WriteAll(fd_, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return Fail(error, "could not write");
    written_ += bytes.size();
    return true;
}

bool FileWriter::Write(std::string_view text, std::string* error) {
    return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

// Only remembered here. Commit applies it after the last Write, since each write sets the
// modification time anew.
void FileWriter::SetLastWriteTime(const DateTime& time) { time_ = time; }

// The order matters: set the time, flush, close, then rename, so that with Flushed the target's
// name never leads to content that is not yet on disk. The writer is closed afterwards whatever
// the result. If only the last folder flush fails, the call returns false although the new content
// is already in place.
bool FileWriter::Commit(Durability durability, bool replace, std::string* error) {
    if (fd_ < 0) return io_detail::Fail(error, "could not write " + Quoted(target_) + ": the file is closed");
    if (time_) {
        const UnixTime unix = FileTime::ToUnix(*time_);
        struct timespec times[2];
        // Entry 0 is the access time, which is left as it is; entry 1 is the modification time.
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_OMIT;
        times[1].tv_sec = static_cast<time_t>(unix.seconds);
        times[1].tv_nsec = static_cast<long>(unix.nanoseconds);
        ::futimens(fd_, times);  // a time that cannot be kept is no reason to lose the content
    }
    if (durability == Durability::Flushed && ::fsync(fd_) != 0) return Fail(error, "could not flush");
    const int closed = ::close(fd_);
    // Cleared before the result is checked, because Fail calls Discard, which would close the
    // number a second time.
    fd_ = -1;
    if (closed != 0) return Fail(error, "could not finish writing");
    // From here RenameIntoPlace is responsible for the temporary file and removes it on failure,
    // so the writer gives up the name.
    const fs::path temporary = std::exchange(temporary_, {});
    if (!RenameIntoPlace(temporary, target_, !replace, error)) return false;
    // A new file's name lives in its folder, which needs its own flush to survive a crash.
    if (durability == Durability::Flushed) return SyncFolder(target_.parent_path(), error);
    return true;
}

namespace {

// The whole content goes to a fresh file beside `path`, which then takes its name: a
// reader sees the old content or the new, never a part, and a failed write (a full
// disk) leaves the old file as it was.
bool WriteWhole(const fs::path& path, const void* data, std::size_t size, Durability durability,
                std::string* error) {
    // The first failing step ends the chain, and the writer's destructor clears away whatever
    // temporary file is left.
    auto out = FileWriter::Create(path, error);
    return out && out->Write(std::span(static_cast<const std::uint8_t*>(data), size), error) &&
           out->Commit(durability, true, error);
}

// Copies the file's bytes and its modification time into a fresh file beside
// `destination` and renames that into place (never writing through a link there).
bool CopyFresh(const fs::path& source, const fs::path& destination, bool overwrite, bool flush, std::string* error) {
    // Opened without blocking for the same reason as in ReadWhole: a FIFO with no writer must not
    // hang the call before its type is checked.
    FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.Valid()) return FailErrno(error, "could not open", source);
    const auto info = StatFile(source, in.Get(), "copy", error);
    if (!info) return false;
    if (!S_ISREG(info->st_mode)) return Fail(error, "could not copy " + Quoted(source) + ": it is not a regular file");
    ::fcntl(in.Get(), F_SETFL, ::fcntl(in.Get(), F_GETFL) & ~O_NONBLOCK);
    auto out = FileWriter::Create(destination, error);
    if (!out) return false;
    // A fixed 64 KiB buffer keeps memory use the same whatever the file's size.
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(in.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            // Returning destroys `out`, which deletes the partial copy; the destination has not
            // been touched yet.
            return FailErrno(error, "could not read", source);
        }
        if (count == 0) break;
        if (!out->Write(std::span(buffer, static_cast<std::size_t>(count)), error)) return false;
    }
    // A time outside DateTime's range is skipped, and the copy then keeps the time of its own
    // writing. Passing through DateTime drops anything finer than 100 ns.
    if (const auto time = FileTime::FromUnix(info->st_mtim.tv_sec, info->st_mtim.tv_nsec)) out->SetLastWriteTime(*time);
    return out->Commit(flush ? Durability::Flushed : Durability::Buffered, overwrite, error);
}

// weakly_canonical follows links in the part of a path that exists and tidies the rest, so a link
// and its target count as the same and missing files can be compared. Two hard links to one file
// still count as different. If a path cannot be resolved, both are compared as written.
bool SamePath(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return a == b;
    const fs::path cb = fs::weakly_canonical(b, ec);
    if (ec) return a == b;
    return ca == cb;
}

std::optional<DateTime> TimeOf(const fs::path& path, const struct statx_timestamp& stamp, std::string* error) {
    auto time = FileTime::FromUnix(stamp.tv_sec, stamp.tv_nsec);
    if (!time) Fail(error, "the time of " + Quoted(path) + " is outside the years 1 to 9999");
    return time;
}

// statx is used because plain stat has no creation time. With flags 0 a link is followed. The mask
// is only a request: stx_mask in the result says which fields were filled in.
std::optional<struct statx> StatX(const fs::path& path, unsigned int mask, std::string* error) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, mask, &info) != 0) {
        FailErrno(error, "could not read the times of", path);
        return std::nullopt;
    }
    return info;
}

enum class EntryKind { Files, Folders };

std::optional<std::vector<fs::path>> List(const fs::path& folder, std::string_view pattern, EntryKind kind,
                                          bool recursive, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Fail(error, "could not list " + Quoted(folder) + ": " + (fs::exists(folder) ? "not a folder" : "no such folder"));
        return std::nullopt;
    }
    // An empty pattern means everything. The copy is needed because fnmatch wants a terminated
    // string, which a view does not promise.
    const std::string patternText(pattern.empty() ? "*" : pattern);
    std::vector<fs::path> found;
    auto consider = [&](const fs::directory_entry& entry) {
        std::error_code typeError;
        // These checks follow links, so a link to a file is listed as a file. An entry that cannot
        // be examined counts as not wanted and does not fail the listing.
        const bool wanted = kind == EntryKind::Files ? entry.is_regular_file(typeError) : entry.is_directory(typeError);
        // Only the last part of the path is matched, also in a recursive walk: "*.json" finds
        // "a/b/c.json". With flags 0 a leading dot is nothing special, so "*" matches ".hidden"
        // too.
        if (wanted && ::fnmatch(patternText.c_str(), entry.path().filename().c_str(), 0) == 0) {
            found.push_back(entry.path());
        }
    };
    const auto options = fs::directory_options::skip_permission_denied;
    if (recursive) {
        // increment(ec) reports a failure through `ec`, where ++ would throw. Without the option
        // to follow folder links, the walk does not descend into linked folders and so cannot
        // circle.
        for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) {
            consider(*it);
        }
    } else {
        for (fs::directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    // An error partway gives no list at all, so a caller cannot mistake a partial one for the
    // whole.
    if (ec) {
        Fail(error, "could not list " + Quoted(folder) + ": " + ec.message());
        return std::nullopt;
    }
    // The file system returns entries in an order of its own; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::optional<std::string> Files::ReadText(const Path& path, std::string* error) {
    auto text = ReadWhole<std::string>(path, error);
    // A UTF-8 byte order mark is dropped so that parsers start at the first real character.
    // ReadBytes keeps it.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const Path& path, std::string* error) {
    return ReadWhole<std::vector<std::uint8_t>>(path, error);
}

bool Files::WriteText(const Path& path, std::string_view text, Durability durability, std::string* error) {
    return WriteWhole(path, text.data(), text.size(), durability, error);
}

bool Files::WriteText(const Path& path, std::string_view text, std::string* error) {
    return WriteText(path, text, Durability::Buffered, error);
}

bool Files::WriteBytes(const Path& path, std::span<const std::uint8_t> bytes, Durability durability,
                       std::string* error) {
    return WriteWhole(path, bytes.data(), bytes.size(), durability, error);
}

bool Files::WriteBytes(const Path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteBytes(path, bytes, Durability::Buffered, error);
}

bool Files::AppendText(const Path& path, std::string_view text, Durability durability, std::string* error) {
    return AppendWhole(path, text.data(), text.size(), durability, error);
}

bool Files::AppendText(const Path& path, std::string_view text, std::string* error) {
    return AppendText(path, text, Durability::Buffered, error);
}

// A link counts as what it points at, and an error, such as a folder that may not be searched,
// reads as false. FolderExists works the same way.
bool Files::FileExists(const Path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::DeleteFile(const Path& path, std::string* error) {
    std::error_code ec;
    // Looks at the entry itself, so a link to a folder is deleted as a link and not refused as a
    // folder.
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        return Fail(error, "could not delete " + Quoted(path) + ": it is a folder");
    }
    // A file that is already missing counts as success, since the wanted state is reached.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return FailErrno(error, "could not delete", path);
    return true;
}

bool Files::Copy(const Path& source, const Path& destination, bool overwrite, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        return Fail(error, "could not copy " + Quoted(source) + ": no such file");
    }
    // An early check for a clear answer before any bytes are copied. If the name appears later,
    // the rename that ends CopyFresh still refuses to replace it.
    if (!overwrite && fs::exists(destination, ec)) {
        return Fail(error, "could not copy to " + Quoted(destination) + ": it already exists");
    }
    // Compared with links followed, so copying a file to a link that points at it is refused too.
    if (SamePath(source, destination)) {
        return Fail(error, "could not copy " + Quoted(source) + " onto itself");
    }
    if (!CreateParentFolder(destination, error)) return false;
    return CopyFresh(source, destination, overwrite, false, error);
}

// A single rename does the work for files, folders and links where it can. The error code picks
// the fallback: EINVAL when the file system does not know the no-replace flag, EXDEV when the
// destination is on another file system.
bool Files::Move(const Path& source, const Path& destination, bool overwrite, std::string* error) {
    std::error_code ec;
    // Checks the entry itself, so a link whose target is missing can still be moved.
    if (!fs::exists(fs::symlink_status(source, ec))) {
        return Fail(error, "could not move " + Quoted(source) + ": no such file or folder");
    }
    if (!CreateParentFolder(destination, error)) return false;
    const int flags = overwrite ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), flags) == 0) return true;
    int code = errno;
    if (code == EINVAL && !overwrite) {
        // The file system cannot refuse to replace by itself: check, then rename.
        if (fs::exists(fs::symlink_status(destination, ec))) code = EEXIST;
        else code = ::rename(source.c_str(), destination.c_str()) == 0 ? 0 : errno;
        if (code == 0) return true;
    }
    if (code == EEXIST) return Fail(error, "could not move to " + Quoted(destination) + ": it already exists");
    // rename cannot cross file systems. Only a regular file is copied and then deleted; a folder
    // ends in the error below.
    if (code == EXDEV && fs::is_regular_file(source, ec)) {
        // The source is deleted only after the copy has its final name. If that deletion fails,
        // both files exist and the call returns false.
        if (!Copy(source, destination, overwrite, error)) return false;
        return DeleteFile(source, error);
    }
    return Fail(error, "could not move " + Quoted(source) + " to " + Quoted(destination) + ": " + ErrnoText(code));
}

std::optional<Files::Path> Files::MoveAside(const Path& path, std::string_view suffix, std::string* error) {
    // For "save.json" with the suffix ".bad" the names tried are "save.json.bad",
    // "save.json.bad.1", "save.json.bad.2" and so on.
    const std::string base = path.string() + std::string(suffix);
    std::error_code ec;
    for (int n = 0;; ++n) {
        const Path target = n == 0 ? Path(base) : Path(base + "." + std::to_string(n));
        // symlink_status also sees a link whose target is missing; that name is taken as well.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        // Held back from `error`, because a failed try may be followed by one that succeeds.
        std::string moveError;
        if (Move(path, target, false, &moveError)) return target;
        // Another process took the name between the check and the rename: try the next one.
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        // The name is still free, so the move failed for a reason that another name would not
        // cure.
        Fail(error, moveError);
        return std::nullopt;
    }
}

// Flushes the source, keeps the old destination as the backup, renames the source over the
// destination and flushes the folders. The destination holds the whole old content until that
// rename and the whole new content after it. An empty `backup` skips the second step. A failure in
// the last step returns false although the replacement has been made.
bool Files::ReplaceWithBackup(const Path& source, const Path& destination, const Path& backup, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        return Fail(error, "could not replace " + Quoted(destination) + ": source " + Quoted(source) + " does not exist");
    }
    if (!fs::is_regular_file(destination, ec)) {
        return Fail(error, "could not replace " + Quoted(destination) +
                               ": it does not exist (there is nothing to replace; use Move)");
    }
    // A backup at the source's path would overwrite the new content, and one at the destination's
    // path would be overwritten by it.
    if (SamePath(source, destination) || (!backup.empty() && (SamePath(backup, destination) || SamePath(backup, source)))) {
        return Fail(error, "could not replace " + Quoted(destination) + ": source, destination and backup must differ");
    }
    // The new content must be on disk before its name is; otherwise a crash right after
    // the rename could leave an empty destination.
    if (!SyncFile(source, error)) return false;

    if (!backup.empty()) {
        if (!CreateParentFolder(backup, error)) return false;
        // Link (or copy) under a temporary name and rename that over the backup, so an
        // older backup stays whole until the new one is complete.
        fs::path temporary = TemporarySibling(backup);
        // A hard link gives the old content a second name without copying it. The final rename
        // takes only the destination's name away from the old file, so the backup keeps it.
        int linked = ::link(destination.c_str(), temporary.c_str());
        for (int attempt = 0; linked != 0 && errno == EEXIST && attempt < 100; ++attempt) {
            temporary = TemporarySibling(backup);  // a name taken by something left there
            linked = ::link(destination.c_str(), temporary.c_str());
        }
        if (linked == 0) {
            // rename puts the new backup in place of the older one in one step. If it fails, the
            // extra name is removed and the destination still has its old content.
            if (::rename(temporary.c_str(), backup.c_str()) != 0) {
                const int code = errno;
                ::unlink(temporary.c_str());
                return FailErrno(error, "could not write the backup", backup, code);
            }
        } else {
            const int code = errno;
            // These codes mean that a link cannot be made here: another file system, links not
            // permitted or not supported, or too many links on the file. A copy can still work
            // then; other errors are reported.
            const bool linksUnsupported = code == EXDEV || code == EPERM || code == EMLINK || code == EOPNOTSUPP;
            if (!linksUnsupported) return FailErrno(error, "could not keep a backup of", destination, code);
            // The copy keeps the old file's time, so the backup never looks newer than it.
            if (!CopyFresh(destination, backup, true, true, error)) return false;
        }
    }

    if (::rename(source.c_str(), destination.c_str()) != 0) {
        const int code = errno;
        // Unlike Move, there is no fallback to copying, so the source has to be on the
        // destination's file system. The backup has already been written at this point.
        if (code == EXDEV) {
            return Fail(error, "could not replace " + Quoted(destination) + " with " + Quoted(source) +
                                   ": they are on different file systems");
        }
        return Fail(error, "could not replace " + Quoted(destination) + " with " + Quoted(source) + ": " +
                               ErrnoText(code));
    }

    // The renames changed up to three folders: the destination's, the source's, which lost a name,
    // and the backup's.
    std::vector<fs::path> folders = {destination.parent_path(), source.parent_path()};
    if (!backup.empty()) folders.push_back(backup.parent_path());
    std::vector<fs::path> flushed;
    for (const fs::path& folder : folders) {
        // A folder already flushed is skipped, so three files in one folder cost one flush.
        if (std::any_of(flushed.begin(), flushed.end(), [&](const fs::path& f) { return SamePath(f, folder); })) continue;
        if (!SyncFolder(folder, error)) return false;
        flushed.push_back(folder);
    }
    return true;
}

bool Files::CreateFolder(const Path& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The second check makes sure that a folder is really there, so that a file with that name is
    // reported even if create_directories gives no error.
    if (ec || !fs::is_directory(path)) {
        return Fail(error, "could not create folder " + Quoted(path) + ": " +
                               (ec ? ec.message() : std::string("a file has that name")));
    }
    return true;
}

namespace {

// True when a part of the path as written is "." or "..": such a path names a different
// folder from the one it seems to, depending on where it is read from.
bool HasDotPart(const fs::path& path) {
    return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == "." || part == ".."; });
}

// Without a trailing separator: "/a/b/" is "/a/b".
fs::path WithoutTrailingSeparator(fs::path path) {
    // "/" also has an empty file name, but no relative part, so the root is returned unchanged.
    if (path.has_relative_path() && path.filename().empty()) path = path.parent_path();
    return path;
}

// The absolute path with links in its folders followed; the last part itself is kept, so
// that a link is deleted as a link, never as the folder it points at.
fs::path Located(const fs::path& path) {
    std::error_code ec;
    const fs::path full = WithoutTrailingSeparator(fs::absolute(path, ec).lexically_normal());
    // The root has no last part that could be split off and kept.
    if (!full.has_relative_path()) return full;
    // If "/a/link" points to "/data", then "/a/link/x" becomes "/data/x", while "/a/link" itself
    // stays as it is.
    const fs::path folder = fs::weakly_canonical(full.parent_path(), ec);
    return WithoutTrailingSeparator(ec ? full.parent_path() : folder) / full.filename();
}

}  // namespace

std::optional<Files::Path> Files::CreateUniqueFolder(const Path& parent, std::string_view prefix, std::string* error) {
    // mkdtemp replaces the six X characters in the string itself, hence the modifiable copy, and
    // creates the folder in the same call, open to its owner only. It does not create a missing
    // parent.
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        FailErrno(error, "could not create a folder in", parent);
        return std::nullopt;
    }
    return Path(pattern);
}

// Gives the reason why `path` may not be deleted, or nullopt when it lies strictly inside `root`.
// Both are resolved before they are compared, so a link among the parent folders cannot make a
// folder elsewhere look as if it were inside. Nothing on disk is changed.
std::optional<std::string> Files::DeletionRefusal(const Path& path, const Path& root) {
    if (path.empty()) return "the path is empty";
    if (root.empty()) return "the folder it must lie in is empty";
    if (HasDotPart(path) || HasDotPart(root)) return "a \".\" or \"..\" part is not taken";
    std::error_code ec;
    const fs::path within = WithoutTrailingSeparator(fs::weakly_canonical(fs::absolute(root, ec), ec));
    // A root that cannot be resolved is refused here as well, so an error never counts as
    // permission.
    if (ec || !within.has_relative_path()) return "the folder it must lie in is the file system's root";
    const fs::path target = Located(path);
    if (!target.has_relative_path()) return "it is the file system's root";
    // With the root "/data", "/data/x" gives "x", "/other" gives "../other" and "/data" itself
    // gives ".". Only the first is let through.
    const fs::path inside = target.lexically_relative(within);
    if (inside.empty() || *inside.begin() == "..") return "it is not inside " + Quoted(within);
    if (inside == ".") return "it is the folder it must lie in, " + Quoted(within);
    return std::nullopt;
}

bool Files::DeleteFolder(const Path& path, const Path& root, std::string* error) {
    if (const auto refusal = DeletionRefusal(path, root)) {
        const std::string text = "refused to delete folder " + Quoted(path) + ": " + *refusal;
        // Logged too, so that a refusal leaves a trace even when the caller ignores the error
        // text.
        Log::Warning("Files: " + text);
        return Fail(error, text);
    }
    std::error_code ec;
    // The entry itself is examined: a link to a folder ends in "not a folder" below, and a missing
    // entry counts as already deleted.
    const auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return true;
    if (!fs::is_directory(status)) return Fail(error, "could not delete folder " + Quoted(path) + ": not a folder");
    // remove_all deletes the links it meets without following them. After an error, part of the
    // tree may already be gone.
    fs::remove_all(path, ec);
    if (ec) return Fail(error, "could not delete folder " + Quoted(path) + ": " + ec.message());
    return true;
}

std::optional<std::vector<Files::Path>> Files::ListFiles(const Path& folder, std::string_view pattern,
                                                         std::string* error) {
    return List(folder, pattern, EntryKind::Files, false, error);
}

std::optional<std::vector<Files::Path>> Files::ListFolders(const Path& folder, std::string_view pattern,
                                                           std::string* error) {
    return List(folder, pattern, EntryKind::Folders, false, error);
}

std::optional<std::vector<Files::Path>> Files::WalkFiles(const Path& folder, std::string_view pattern,
                                                         std::string* error) {
    return List(folder, pattern, EntryKind::Files, true, error);
}

std::optional<std::uint64_t> Files::FileSize(const Path& path, std::string* error) {
    // The -1 makes StatFile go by path, so a link gives the size of the file it points at.
    const auto info = StatFile(path, -1, "read the size of", error);
    if (!info) return std::nullopt;
    return static_cast<std::uint64_t>(info->st_size);
}

std::optional<DateTime> Files::CreationTime(const Path& path, std::string* error) {
    const auto info = StatX(path, STATX_BTIME | STATX_CTIME | STATX_MTIME, error);
    if (!info) return std::nullopt;
    // The bit is set only when the file system could supply a creation time.
    if (info->stx_mask & STATX_BTIME) return TimeOf(path, info->stx_btime, error);
    // Otherwise the older of the change and modification times is the closest estimate: a change
    // at 200 s and a modification at 150 s give 150 s. Nanoseconds decide when the seconds are
    // equal.
    const auto& older = (info->stx_ctime.tv_sec < info->stx_mtime.tv_sec ||
                         (info->stx_ctime.tv_sec == info->stx_mtime.tv_sec &&
                          info->stx_ctime.tv_nsec < info->stx_mtime.tv_nsec))
                            ? info->stx_ctime
                            : info->stx_mtime;
    return TimeOf(path, older, error);
}

std::optional<DateTime> Files::LastWriteTime(const Path& path, std::string* error) {
    const auto info = StatX(path, STATX_MTIME, error);
    if (!info) return std::nullopt;
    return TimeOf(path, info->stx_mtime, error);
}

bool Files::SetLastWriteTime(const Path& path, const DateTime& time, std::string* error) {
    const UnixTime unix = FileTime::ToUnix(time);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // leave the access time alone
    times[1].tv_sec = static_cast<time_t>(unix.seconds);
    times[1].tv_nsec = static_cast<long>(unix.nanoseconds);
    // With flags 0 a link is followed, so the time is set on the file it points at.
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return FailErrno(error, "could not set the time of", path);
    return true;
}

}  // namespace engine
