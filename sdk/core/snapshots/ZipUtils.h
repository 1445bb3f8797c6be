// ZipUtils: packs a folder into a zip archive and unpacks archives into a folder, for
// the saved-data snapshots. The archive format is the engine's (engine/io/Zip.h); the
// extraction walk here never overwrites unless asked, refuses entries that would land
// outside the destination, and gives every file its entry's modification time.
//
//   ZipUtils::Zip(savedDataFolder, "s1.zip", 6, false);
//   if (!ZipUtils::Extract("s1.zip", restoreFolder)) ...   // logged, false
//
// Entries written before a failure stay on disk.
#pragma once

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
    static bool Extract(const Path& archivePath, const Path& destination);
    // Reads the stream to its end as an archive; the stream stays open.
    static bool Extract(std::istream& stream, const Path& destination);

    // The walk; `error` gets the first failure.
    static bool ExtractToDirectory(const engine::ZipReader& archive, const Path& destination, bool overwrite = false,
                                   std::string* error = nullptr);
    static bool ExtractRelativeToDirectory(const engine::ZipReader& archive, const engine::ZipEntry& entry,
                                           const Path& destination, bool overwrite = false, std::string* error = nullptr);
    static bool ExtractToFile(const engine::ZipReader& archive, const engine::ZipEntry& entry, const Path& file,
                              bool overwrite, std::string* error = nullptr);
};

}  // namespace Wrenfield::Utils
