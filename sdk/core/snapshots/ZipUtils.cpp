#include "sdk/core/snapshots/ZipUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/io/Files.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Utils {

namespace fs = std::filesystem;

namespace {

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
        if (prefix.empty()) prefix = fs::absolute(sourceFolder).lexically_normal().parent_path().filename().string();
        prefix += "/";
    }
    if (writer.AddFolder(sourceFolder, prefix, &error) && writer.Save(archivePath, &error)) return true;
    Logging::WrenLogger::LogError("ZipUtils::Zip, Failed zipping folder with message: " + error);
    return false;
}

bool ZipUtils::Extract(const Path& archivePath, const Path& destination) {
    std::string error;
    std::string step = "ZipReader::Open";
    if (auto archive = engine::ZipReader::Open(archivePath, &error)) {
        step = "ZipUtils::ExtractToDirectory";
        if (ExtractToDirectory(*archive, destination, false, &error)) return true;
    }
    Logging::WrenLogger::LogError("ZipUtils::Extract, Failed unzipping archive with message: " + error + ", Stack: " + step);
    return false;
}

bool ZipUtils::Extract(std::istream& stream, const Path& destination) {
    std::string error;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    auto archive = engine::ZipReader::OpenMemory(std::move(bytes), &error);
    if (archive && ExtractToDirectory(*archive, destination, false, &error)) return true;
    Logging::WrenLogger::LogError("ZipUtils::Extract, Failed unzipping archive with message: " + error);
    return false;
}

bool ZipUtils::ExtractToDirectory(const engine::ZipReader& archive, const Path& destination, bool overwrite,
                                  std::string* error) {
    for (const engine::ZipEntry& entry : archive.Entries()) {
        if (!ExtractRelativeToDirectory(archive, entry, destination, overwrite, error)) return false;
    }
    return true;
}

bool ZipUtils::ExtractRelativeToDirectory(const engine::ZipReader& archive, const engine::ZipEntry& entry,
                                          const Path& destination, bool overwrite, std::string* error) {
    if (entry.name.empty()) return Fail(error, "Value cannot be null. (Parameter '_source')");
    if (destination.empty()) return Fail(error, "Value cannot be null. (Parameter '_destination_directory_name')");
    if (!engine::Files::CreateFolder(destination, error)) return false;

    const std::string prefix = FolderPrefix(destination);
    const fs::path target = (fs::path(prefix) / fs::path(entry.name)).lexically_normal();
    // A link already inside the destination could still lead out, so the real place of
    // the target's folder is checked too.
    std::error_code ec;
    const std::string realPrefix = FolderPrefix(fs::weakly_canonical(destination, ec));
    const fs::path realParent = fs::weakly_canonical(target.parent_path(), ec);
    if (!Inside(prefix, target) || ec || !Inside(realPrefix, realParent / "")) {
        return Fail(error, "Extracting Zip entry would have resulted in a file outside the specified destination "
                           "directory: " + entry.name);
    }
    if (entry.IsFolder() || !target.has_filename()) return engine::Files::CreateFolder(target, error);
    if (!engine::Files::CreateFolder(target.parent_path(), error)) return false;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        return Fail(error, "Refusing to write through a link: " + target.string());
    }
    return ExtractToFile(archive, entry, target, overwrite, error);
}

bool ZipUtils::ExtractToFile(const engine::ZipReader& archive, const engine::ZipEntry& entry, const Path& file,
                             bool overwrite, std::string* error) {
    if (entry.name.empty()) return Fail(error, "Value cannot be null. (Parameter '_source')");
    if (file.empty()) return Fail(error, "Value cannot be null. (Parameter '_destination_file_name')");
    auto bytes = archive.Read(entry.name, error);
    if (!bytes) return false;
    // Created here with O_EXCL unless overwriting, so an existing file is never touched.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (overwrite ? O_TRUNC : O_EXCL);
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) return Fail(error, "Could not create " + file.string() + ": " + std::strerror(errno));
    const std::uint8_t* data = bytes->data();
    std::size_t left = bytes->size();
    while (left > 0) {
        const std::size_t chunk = left < 4096 ? left : 4096;
        const ssize_t wrote = ::write(fd, data, chunk);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            const std::string why = std::strerror(errno);
            ::close(fd);
            return Fail(error, "Could not write " + file.string() + ": " + why);
        }
        data += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    if (::close(fd) != 0) return Fail(error, "Could not write " + file.string() + ": " + std::strerror(errno));
    engine::Files::SetLastWriteTime(file, entry.modified);  // a time that cannot be set is not a failure
    return true;
}

}  // namespace Wrenfield::Utils
