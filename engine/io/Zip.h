// Zip archives on libzip: pack a folder, read entries from a file or from memory,
// and extract safely.
//
//   Zip::CreateFromFolder(saveFolder, "backup.zip", &error);
//   auto bytes = Zip::CreateInMemory(saveFolder, &error);      // std::optional<Bytes>
//
//   auto archive = ZipReader::OpenMemory(std::move(*bytes), &error);
//   for (const ZipEntry& entry : archive->Entries()) { entry.name; entry.size; }
//   auto json = archive->Read("pets/mo.json", &error);
//   archive->ExtractAll(targetFolder, &error);
//
//   ZipWriter writer;                      // for archives made of pieces
//   writer.AddText("meta.json", meta);
//   writer.AddFile("photo.png", photoPath);
//   writer.Save("out.zip", &error);        // or writer.ToBytes(&error)
//
// Entry names use forward slashes; folder entries end with '/'. Names that could
// point outside a folder (absolute, "..", drive letters, backslashes) are refused when
// writing and make ExtractAll fail before it writes anything. A reader is used by one
// thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/time/DateTime.h"

struct zip;

namespace engine {

struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;            // uncompressed
    std::uint64_t compressedSize = 0;
    DateTime modified;                 // UTC

    bool IsFolder() const { return !name.empty() && name.back() == '/'; }
};

class ZipReader {
public:
    using Path = std::filesystem::path;

    static std::optional<ZipReader> Open(const Path& file, std::string* error = nullptr);
    static std::optional<ZipReader> OpenMemory(std::vector<std::uint8_t> bytes, std::string* error = nullptr);

    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    // What an archive may unpack to unless told otherwise: an archive is outside input,
    // and the sizes it states may lie.
    static constexpr std::uint64_t DEFAULT_EXTRACT_LIMIT = 256ull << 20;
    // Takes the pieces of an entry as they are inflated; false stops the reading.
    using Sink = std::function<bool(std::span<const std::uint8_t> piece, std::string* error)>;

    const std::vector<ZipEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view name) const;
    // The whole entry in memory; refused when it inflates to more than `maxBytes`.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::string* error = nullptr) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::uint64_t maxBytes,
                                                  std::string* error = nullptr) const;
    // The entry's bytes, 64 KiB at a time, never held whole; fails when it inflates to
    // more than `maxBytes` (and sets *passedLimit).
    bool Stream(const ZipEntry& entry, const Sink& sink, std::uint64_t maxBytes, std::string* error = nullptr,
                bool* passedLimit = nullptr) const;
    // Streams one entry into `file` as Files writes: a fresh file renamed into place at
    // the end, with the entry's time; nothing is left when it fails. With `replace`
    // false an existing file at the name is left alone and the call fails.
    bool ExtractEntry(const ZipEntry& entry, const Path& file, bool replace, std::uint64_t maxBytes,
                      std::string* error = nullptr, std::uint64_t* written = nullptr,
                      bool* passedLimit = nullptr) const;
    // Why the entries' stated sizes together pass `maxTotalBytes`, or nullopt.
    std::optional<std::string> TooLargeReason(std::uint64_t maxTotalBytes) const;
    // Writes every entry below `folder` (created if missing), replacing files of the
    // same names. Checks every name and the stated sizes first, so such a refused
    // archive writes nothing; one that inflates past `maxTotalBytes` all the same stops
    // there, and the entries written before it stay.
    bool ExtractAll(const Path& folder, std::string* error = nullptr,
                    std::uint64_t maxTotalBytes = DEFAULT_EXTRACT_LIMIT) const;

private:
    ZipReader() = default;
    bool LoadEntries(std::string* error);
    const ZipEntry* Find(std::string_view name, std::string* error) const;

    std::unique_ptr<std::vector<std::uint8_t>> memory_;  // must outlive archive_
    zip* archive_ = nullptr;
    std::vector<ZipEntry> entries_;
};

class ZipWriter {
public:
    using Path = std::filesystem::path;

    bool AddBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    bool AddText(std::string_view name, std::string_view text, std::string* error = nullptr);
    // The file is read when the archive is written, and keeps its modification time.
    bool AddFile(std::string_view name, const Path& file, std::string* error = nullptr);
    // Folder entries carry `mode` as their Unix permissions (unzip gives them to the folder).
    bool AddFolderEntry(std::string_view name, std::string* error = nullptr) { return AddFolderEntry(name, 0755, error); }
    bool AddFolderEntry(std::string_view name, unsigned mode, std::string* error = nullptr);
    // Everything below `folder` (empty folders as folder entries, with the folders' own
    // permissions), named relative to it after `prefix` ("" or e.g. "saves/").
    bool AddFolder(const Path& folder, std::string_view prefix = "", std::string* error = nullptr);

    bool Save(const Path& zipFile, std::string* error = nullptr) const;
    std::optional<std::vector<std::uint8_t>> ToBytes(std::string* error = nullptr) const;

private:
    struct Folder {
        unsigned mode = 0755;
    };
    struct Pending {
        std::string name;
        std::variant<std::vector<std::uint8_t>, Path, Folder> content;
    };
    bool AddPending(Pending pending, std::string* error);
    bool AddAllTo(zip* archive, std::string* error) const;

    std::vector<Pending> pending_;
};

class Zip {
public:
    using Path = std::filesystem::path;

    static bool CreateFromFolder(const Path& folder, const Path& zipFile, std::string* error = nullptr);
    static std::optional<std::vector<std::uint8_t>> CreateInMemory(const Path& folder, std::string* error = nullptr);
    static bool ExtractToFolder(const Path& zipFile, const Path& folder, std::string* error = nullptr,
                                std::uint64_t maxTotalBytes = ZipReader::DEFAULT_EXTRACT_LIMIT);

    // Why `name` may not be written below a folder, or nullopt when it may.
    static std::optional<std::string> UnsafeNameReason(std::string_view name);
};

}  // namespace engine
