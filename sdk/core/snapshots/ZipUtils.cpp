/*
 * Packs a folder tree into a zip file and unpacks zip archives into a folder, giving false with a
 * message on failure. Both Extract forms open an archive and hand it to ExtractToDirectory, which
 * passes the entries in turn to ExtractRelativeToDirectory; that step settles where an entry lands
 * and creates folders, and ExtractToFile writes the contents. One byte budget runs through the
 * whole walk, so the limit covers the archive and not each file. The lower steps only fill in the
 * error text; Zip and Extract do the logging.
 */
#include "sdk/core/snapshots/ZipUtils.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/io/Files.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Utils {

namespace fs = std::filesystem;

namespace {

// Gives false in every case, so a refusal is a single return statement; the message is dropped
// when the caller passed no place for it.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The destination's absolute, normal form with a trailing separator, so a prefix test
// cannot take "/data/s1x" for a place inside "/data/s1".
std::string FolderPrefix(const fs::path& folder) {
    std::string text = fs::absolute(folder).lexically_normal().generic_string();
    if (text.empty() || text.back() != '/') text.push_back('/');
    return text;
}

// Compares text only, so both paths must already be absolute and normal. The folder itself passes
// only when written with its trailing separator.
bool Inside(const std::string& prefix, const fs::path& target) {
    const std::string text = target.generic_string();
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool ZipUtils::Zip(const Path& sourceFolder, const Path& archivePath, int /*compressionLevel*/,
                   bool includeBaseDirectory) {
    std::string error;
    engine::ZipWriter writer;
    std::string prefix;
    if (includeBaseDirectory) {
        prefix = fs::absolute(sourceFolder).lexically_normal().filename().string();
        // A path ending in a separator has an empty last part: "/data/saves/" gives "" above, and
        // its parent "/data/saves" then gives "saves".
        if (prefix.empty()) prefix = fs::absolute(sourceFolder).lexically_normal().parent_path().filename().string();
        prefix += "/";
    }
    // The archive is saved only after the whole tree was added; `error` holds the message of
    // whichever of the two steps failed.
    if (writer.AddFolder(sourceFolder, prefix, &error) && writer.Save(archivePath, &error)) return true;
    Logging::WrenLogger::LogError("ZipUtils::Zip, Failed zipping folder with message: " + error);
    return false;
}

bool ZipUtils::Extract(const Path& archivePath, const Path& destination) {
    std::string error;
    // Names the stage reached, so the log line tells a failed open from a failed unpacking.
    std::string step = "ZipReader::Open";
    if (auto archive = engine::ZipReader::Open(archivePath, &error)) {
        step = "ZipUtils::ExtractToDirectory";
        if (ExtractToDirectory(*archive, destination, false, &error)) return true;
    }
    Logging::WrenLogger::LogError("ZipUtils::Extract, Failed unzipping archive with message: " + error + ", Stack: " + step);
    return false;
}

bool ZipUtils::Extract(std::istream& stream, const Path& destination, std::string* why) {
    std::string error;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    auto archive = engine::ZipReader::OpenMemory(std::move(bytes), &error);
    if (archive && ExtractToDirectory(*archive, destination, false, &error)) return true;
    Logging::WrenLogger::LogError("ZipUtils::Extract, Failed unzipping archive with message: " + error);
    if (why) *why = error;
    return false;
}

bool ZipUtils::ExtractToDirectory(const engine::ZipReader& archive, const Path& destination, bool overwrite,
                                  std::string* error) {
    // The sizes the archive states are checked before anything is written; `left` then counts what
    // really comes out, in case the stated sizes are too low.
    if (auto reason = archive.TooLargeReason(MAX_EXTRACTED_BYTES)) return Fail(error, "Refusing the archive: " + *reason);
    std::uint64_t left = MAX_EXTRACTED_BYTES;
    for (const engine::ZipEntry& entry : archive.Entries()) {
        if (!ExtractRelativeToDirectory(archive, entry, destination, overwrite, error, &left)) return false;
    }
    return true;
}

bool ZipUtils::ExtractRelativeToDirectory(const engine::ZipReader& archive, const engine::ZipEntry& entry,
                                          const Path& destination, bool overwrite, std::string* error,
                                          std::uint64_t* budget) {
    if (entry.name.empty()) return Fail(error, "Value cannot be null. (Parameter '_source')");
    if (destination.empty()) return Fail(error, "Value cannot be null. (Parameter '_destination_directory_name')");
    if (!engine::Files::CreateFolder(destination, error)) return false;

    const std::string prefix = FolderPrefix(destination);
    // Normalising resolves ".." before the test: with "/data/s1/", the entry "../x" becomes
    // "/data/x" and is refused. An absolute entry name replaces the prefix when joined, and fails
    // the same way.
    const fs::path target = (fs::path(prefix) / fs::path(entry.name)).lexically_normal();
    // A link already inside the destination could still lead out, so the real place of
    // the target's folder is checked too.
    std::error_code ec;
    const std::string realPrefix = FolderPrefix(fs::weakly_canonical(destination, ec));
    const fs::path realParent = fs::weakly_canonical(target.parent_path(), ec);
    // Joining "" adds a trailing separator, without which a file directly in the destination would
    // fail: its parent "/data/s1" is shorter than the prefix "/data/s1/".
    if (!Inside(prefix, target) || ec || !Inside(realPrefix, realParent / "")) {
        return Fail(error, "Extracting Zip entry would have resulted in a file outside the specified destination "
                           "directory: " + entry.name);
    }
    if (entry.IsFolder() || !target.has_filename()) return engine::Files::CreateFolder(target, error);
    // A file entry may come without entries for its folders, so they are made here.
    if (!engine::Files::CreateFolder(target.parent_path(), error)) return false;
    // The check above covers the parent folder only; symlink_status looks at the last part itself
    // without following it.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        return Fail(error, "Refusing to write through a link: " + target.string());
    }
    return ExtractToFile(archive, entry, target, overwrite, error, budget);
}

// Without a budget the full limit applies to this one file.
bool ZipUtils::ExtractToFile(const engine::ZipReader& archive, const engine::ZipEntry& entry, const Path& file,
                             bool overwrite, std::string* error, std::uint64_t* budget) {
    if (entry.name.empty()) return Fail(error, "Value cannot be null. (Parameter '_source')");
    if (file.empty()) return Fail(error, "Value cannot be null. (Parameter '_destination_file_name')");
    // Streamed into a fresh file that takes the name at the end (never written through
    // a link, nothing left when it fails); unless overwriting, an existing file stays.
    std::uint64_t left = budget ? *budget : MAX_EXTRACTED_BYTES;
    std::uint64_t written = 0;
    bool passedLimit = false;
    if (!archive.ExtractEntry(entry, file, overwrite, left, error, &written, &passedLimit)) {
        if (passedLimit) {
            return Fail(error, "Refusing the archive: it unpacks to more than " + std::to_string(MAX_EXTRACTED_BYTES) +
                                   " bytes");
        }
        return false;
    }
    // The amount is capped at what remains, since an unsigned budget would otherwise wrap round to
    // a huge allowance.
    if (budget) *budget -= std::min(*budget, written);
    return true;
}

}  // namespace Wrenfield::Utils
