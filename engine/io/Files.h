// Files: whole-file reads and writes, folders and file times, with errors returned
// instead of thrown.
//
//   std::string error;
//   if (auto text = Files::ReadText(path, &error)) { ... } else { Log(error); }
//   Files::WriteText(tempPath, json, Durability::Flushed, &error);
//   Files::ReplaceWithBackup(tempPath, savePath, savePath + ".bak", &error);
//   if (auto saves = Files::ListFiles(folder, "*.json", &error)) for (auto& file : *saves) { ... }
//
// Every call that can fail returns false or std::nullopt and, when `error` is given,
// stores one line saying what failed on which path and why. Writes create missing
// parent folders. Times are UTC.
//
// No write goes through a link found at the name it writes: whole-file writes and
// copies fill a fresh file of their own (created exclusively) and rename it into place,
// and appends refuse a link.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

enum class Durability {
    Buffered,  // left to the operating system to write out
    Flushed,   // fsync'd (file and folder entry) before the call returns
};

class Files {
public:
    using Path = std::filesystem::path;

    // The whole file; ReadText drops a leading UTF-8 byte order mark.
    static std::optional<std::string> ReadText(const Path& path, std::string* error = nullptr);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const Path& path, std::string* error = nullptr);

    // Replace the file's content (creating it): the content goes to a fresh file beside
    // it, which then takes the name. A failed write leaves the old file as it was; a link
    // or a file at the name is replaced, a folder is not.
    static bool WriteText(const Path& path, std::string_view text, Durability durability = Durability::Buffered,
                          std::string* error = nullptr);
    static bool WriteText(const Path& path, std::string_view text, std::string* error);
    static bool WriteBytes(const Path& path, std::span<const std::uint8_t> bytes,
                           Durability durability = Durability::Buffered, std::string* error = nullptr);
    static bool WriteBytes(const Path& path, std::span<const std::uint8_t> bytes, std::string* error);
    static bool AppendText(const Path& path, std::string_view text, Durability durability = Durability::Buffered,
                           std::string* error = nullptr);
    static bool AppendText(const Path& path, std::string_view text, std::string* error);

    // True for a regular file (or a link to one) / a folder.
    static bool FileExists(const Path& path);
    static bool FolderExists(const Path& path);

    // A missing file is not an error: afterwards it is not there either way.
    static bool DeleteFile(const Path& path, std::string* error = nullptr);
    // The copy keeps the source's modification time.
    static bool Copy(const Path& source, const Path& destination, bool overwrite = false,
                     std::string* error = nullptr);
    // Renames a file or folder; files also move across file systems (copied, then deleted).
    static bool Move(const Path& source, const Path& destination, bool overwrite = false,
                     std::string* error = nullptr);
    // Moves a damaged file out of the way without losing it: renamed to "<name><suffix>",
    // or "<name><suffix>.1", ".2", ... when that name is taken. Returns the new path.
    static std::optional<Path> MoveAside(const Path& path, std::string_view suffix, std::string* error = nullptr);

    // Makes `source` the new `destination` and keeps the old `destination` as `backup`
    // (an existing backup is replaced; an empty backup path keeps none). The destination
    // must already exist. At every moment a complete destination is on disk: the old
    // one is hard-linked (or copied) to the backup first, then one rename(2) puts the
    // source in its place, then the folders are fsync'd. Source and destination must be
    // on the same file system.
    static bool ReplaceWithBackup(const Path& source, const Path& destination, const Path& backup,
                                  std::string* error = nullptr);

    // Creates the folder and its missing parents; an existing folder is fine.
    static bool CreateFolder(const Path& path, std::string* error = nullptr);
    // A new empty folder of this user's only (mode 0700) in `parent`, named `prefix` and six
    // random characters; never one that was there before.
    static std::optional<Path> CreateUniqueFolder(const Path& parent, std::string_view prefix,
                                                  std::string* error = nullptr);
    // Deletes the folder with all it holds; a missing folder is fine. Only a folder that
    // lies inside `root` (the data folder, a test's temporary folder) is deleted: a path or
    // root that is empty, holds a "." or ".." part, or is the file system's root, and a
    // path that is not below the root once links are followed, are refused with a warning
    // in the log.
    static bool DeleteFolder(const Path& path, const Path& root, std::string* error = nullptr);
    // The refusals of DeleteFolder without deleting: an empty optional when `path` may go,
    // else the reason.
    static std::optional<std::string> DeletionRefusal(const Path& path, const Path& root);

    // Full paths of the files / folders directly in `folder` whose names match a
    // shell pattern ("*", "*.json", "save_??.dat"), sorted by name.
    static std::optional<std::vector<Path>> ListFiles(const Path& folder, std::string_view pattern = "*",
                                                      std::string* error = nullptr);
    static std::optional<std::vector<Path>> ListFolders(const Path& folder, std::string_view pattern = "*",
                                                        std::string* error = nullptr);
    // Files at any depth below `folder`, sorted; links to folders are not followed.
    static std::optional<std::vector<Path>> WalkFiles(const Path& folder, std::string_view pattern = "*",
                                                      std::string* error = nullptr);

    static std::optional<std::uint64_t> FileSize(const Path& path, std::string* error = nullptr);
    // File systems without a birth time report the older of the change and write times.
    static std::optional<DateTime> CreationTime(const Path& path, std::string* error = nullptr);
    static std::optional<DateTime> LastWriteTime(const Path& path, std::string* error = nullptr);
    // Local times are converted to UTC first; Unspecified ones are taken as UTC.
    static bool SetLastWriteTime(const Path& path, const DateTime& time, std::string* error = nullptr);
};

// A file written piece by piece the way Files::WriteBytes writes a whole one: into a
// fresh file beside `path` (created exclusively, so nothing planted there is written
// through), which takes the name only at Commit. A writer dropped without Commit, or
// after a failure, removes its file: a refused or failed write leaves nothing behind,
// and the old file at the name as it was.
//
//   auto out = FileWriter::Create(path, &error);
//   if (!out) return false;
//   for (auto& piece : pieces) if (!out->Write(piece, &error)) return false;
//   return out->Commit(Durability::Flushed, true, &error);
class FileWriter {
public:
    using Path = std::filesystem::path;

    static std::optional<FileWriter> Create(const Path& path, std::string* error = nullptr);
    FileWriter(FileWriter&& other) noexcept;
    FileWriter& operator=(FileWriter&& other) noexcept;
    ~FileWriter();

    bool Write(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    bool Write(std::string_view text, std::string* error = nullptr);
    std::uint64_t Written() const { return written_; }
    // The modification time the file gets at Commit (otherwise the time of writing).
    void SetLastWriteTime(const DateTime& time);
    // Puts the file at its name. With `replace` false an entry already there stays and
    // the call fails ("it already exists").
    bool Commit(Durability durability = Durability::Buffered, bool replace = true, std::string* error = nullptr);

private:
    FileWriter() = default;
    void Discard();
    bool Fail(std::string* error, std::string_view what, int code = errno);

    int fd_ = -1;
    Path target_;
    Path temporary_;
    std::uint64_t written_ = 0;
    std::optional<DateTime> time_;
};

}  // namespace engine
