// ZipUtils: packs a folder into a zip archive and unpacks archives into a folder, for
// the saved-data snapshots. The archive format is the engine's (engine/io/Zip.h); the
// extraction walk here never overwrites unless asked, refuses entries that would land
// outside the destination, and gives every file its entry's modification time.
//
//   ZipUtils::Zip(savedDataFolder, "s1.zip", 6, false);
//   if (!ZipUtils::Extract("s1.zip", restoreFolder)) ...   // logged, false
//
// Entries written before a failure stay on disk; the entry that fails leaves nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

#include "engine/io/Zip.h"

namespace Wrenfield::Utils {

class ZipUtils {
public:
    using Path = std::filesystem::path;

    // The folder's whole tree; with `includeBaseDirectory` the entries sit under the
    // folder's own name. The engine's writer has a single compression setting, so the
    // level is accepted for callers and not used.
    static bool Zip(const Path& sourceFolder, const Path& archivePath, int compressionLevel, bool includeBaseDirectory);
    // What an archive may unpack to, all entries together: a snapshot is the saved data
    // and its pictures, and an archive from the server is outside input.
    static constexpr std::uint64_t MAX_EXTRACTED_BYTES = 64ull << 20;

    static bool Extract(const Path& archivePath, const Path& destination);
    // Reads the stream to its end as an archive; the stream stays open. `why` gets the
    // failure's message.
    static bool Extract(std::istream& stream, const Path& destination, std::string* why = nullptr);

    // The walk; `error` gets the first failure. Entries are streamed to disk, never held
    // whole; an archive stating or inflating to more than MAX_EXTRACTED_BYTES is refused.
    static bool ExtractToDirectory(const engine::ZipReader& archive, const Path& destination, bool overwrite = false,
                                   std::string* error = nullptr);
    // `budget`, when given, is what the archive may still unpack to; it is counted down.
    static bool ExtractRelativeToDirectory(const engine::ZipReader& archive, const engine::ZipEntry& entry,
                                           const Path& destination, bool overwrite = false, std::string* error = nullptr,
                                           std::uint64_t* budget = nullptr);
    static bool ExtractToFile(const engine::ZipReader& archive, const engine::ZipEntry& entry, const Path& file,
                              bool overwrite, std::string* error = nullptr, std::uint64_t* budget = nullptr);
};

}  // namespace Wrenfield::Utils
