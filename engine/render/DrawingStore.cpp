#include "engine/render/DrawingStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/DrawingPixels.h"
#include "engine/render/SvgLibrary.h"

namespace engine {

namespace {

// The layout of a stored file: "BDRW", this number, the inner width and height (32-bit
// words), then DrawingPixels' texels, opaque runs, ink spans and core as this machine
// keeps them in memory (a store is one machine's). A change to it, to DrawingPixels or to
// how SvgLibrary::Render places a drawing takes a new number, and with it new names.
constexpr std::uint32_t FORMAT = 2;
constexpr std::size_t HEADER_BYTES = 16;
constexpr const char* LIBRARIES_FILE = "libraries";

struct State {
    std::mutex mutex;
    std::filesystem::path root;
    // The subfolder of the libraries in use, once known (empty: not yet, or none).
    std::filesystem::path folder;
    bool checkedRecord = false;  // the "libraries" file was read for this root
    bool knowsLibraries = false; // `folder` follows the opened libraries themselves
    std::uint64_t limit = DrawingStore::DEFAULT_LIMIT;
    std::uint64_t bytes = 0;     // of pictures in `folder`, once counted
    bool counted = false;
    bool pruning = false;        // one thread at a time
};

State& Store() {
    static State state;
    return state;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Whether every library a record names ("size mtime path" a line) is still that file.
bool StillInstalled(const std::string& record) {
    std::istringstream lines(record);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        unsigned long long size = 0, time = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "%llu %llu %n", &size, &time, &used) != 2 || used <= 0) return false;
        struct stat info {};
        if (::stat(line.c_str() + used, &info) != 0) return false;
        const unsigned long long mtime =
            static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull + info.st_mtim.tv_nsec;
        if (static_cast<unsigned long long>(info.st_size) != size || mtime != time) return false;
        any = true;
    }
    return any;
}

// The subfolder to read from; with `rendered` (the libraries are open) the one of the
// libraries in use, recorded for later runs and the others emptied.
std::filesystem::path FolderFor(bool rendered) {
    State& s = Store();
    std::lock_guard lock(s.mutex);
    if (s.root.empty()) return {};
    if (!s.checkedRecord) {
        s.checkedRecord = true;
        if (auto record = Files::ReadText(s.root / LIBRARIES_FILE); record && StillInstalled(*record)) {
            s.folder = s.root / Hex(DrawingStore::HashText(*record));
        }
    }
    if (!rendered || s.knowsLibraries) return s.folder;
    s.knowsLibraries = true;
    const std::string identity = SvgLibrary::Identity();
    if (identity.empty()) {
        s.folder.clear();
        return {};
    }
    const std::filesystem::path folder = s.root / Hex(DrawingStore::HashText(identity));
    if (folder == s.folder) return s.folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (ec || !Files::WriteText(s.root / LIBRARIES_FILE, identity, &error)) {
        Log::Warning("Drawing store '" + s.root.string() + "' cannot be written: " +
                     (ec ? ec.message() : error));
        s.folder.clear();
        return {};
    }
    // Pictures of other libraries are never read again.
    for (const auto& entry : std::filesystem::directory_iterator(s.root, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != folder && name.size() == 16 && entry.is_directory(ec) && !entry.is_symlink(ec) &&
            name.find_first_not_of("0123456789abcdef") == std::string::npos) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
    return s.folder = folder;
}

void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

std::uint32_t GetWord(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

void DrawingStore::SetFolder(const std::filesystem::path& folder) {
    State& s = Store();
    std::lock_guard lock(s.mutex);
    s.root = folder;
    s.folder.clear();
    s.checkedRecord = false;
    s.knowsLibraries = false;
    s.counted = false;
    s.bytes = 0;
}

void DrawingStore::SetLimit(std::uint64_t bytes) {
    State& s = Store();
    std::lock_guard lock(s.mutex);
    s.limit = bytes;
}

std::filesystem::path DrawingStore::Folder() {
    State& s = Store();
    std::lock_guard lock(s.mutex);
    return s.root;
}

std::uint64_t DrawingStore::HashText(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string DrawingStore::FileName(std::uint64_t textHash, int width, int height) {
    return Hex(textHash) + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(FORMAT) +
           ".drawing";
}

namespace {

// A stored picture's name as FileName makes it: nothing else in a folder is counted or
// deleted.
bool IsPictureName(const std::string& name) {
    const std::size_t dash = name.find('-');
    constexpr std::string_view SUFFIX = ".drawing";
    return dash == 16 && name.find_first_not_of("0123456789abcdef") == 16 && name.size() > 17 + SUFFIX.size() &&
           name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0 &&
           name.find_first_not_of("0123456789x-", 17) == name.size() - SUFFIX.size();
}

struct Picture {
    std::filesystem::path path;
    std::filesystem::file_time_type time;
    std::uint64_t bytes = 0;
};

// The stored pictures of a folder (plain files only, never through a link).
std::vector<Picture> PicturesIn(const std::filesystem::path& folder) {
    std::vector<Picture> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code e;
        if (!entry.is_regular_file(e) || entry.is_symlink(e) || !IsPictureName(entry.path().filename().string())) continue;
        Picture picture{entry.path(), entry.last_write_time(e), static_cast<std::uint64_t>(entry.file_size(e))};
        if (!e) out.push_back(std::move(picture));
    }
    return out;
}

// Deletes the least lately used pictures until the folder holds no more than three
// quarters of the limit (so that a store at its limit is not pruned at every save).
void Prune(const std::filesystem::path& folder) {
    State& s = Store();
    std::uint64_t limit = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.pruning) return;
        s.pruning = true;
        limit = s.limit;
    }
    std::vector<Picture> pictures = PicturesIn(folder);
    std::uint64_t total = 0;
    for (const Picture& p : pictures) total += p.bytes;
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.time != b.time ? a.time < b.time : a.path < b.path;
    });
    const std::uint64_t keep = limit / 4 * 3;
    for (const Picture& p : pictures) {
        if (total <= keep) break;
        if (Files::DeleteFile(p.path)) total -= p.bytes;
    }
    std::lock_guard lock(s.mutex);
    s.pruning = false;
    if (s.folder == folder) {
        s.bytes = total;
        s.counted = true;
    }
}

// Counts a written picture; true when the folder is now over the limit.
bool Added(const std::filesystem::path& folder, std::uint64_t bytes) {
    State& s = Store();
    std::unique_lock lock(s.mutex);
    if (s.folder != folder) return false;
    if (!s.counted) {
        lock.unlock();
        std::uint64_t total = 0;
        for (const Picture& p : PicturesIn(folder)) total += p.bytes;
        lock.lock();
        if (s.folder != folder) return false;
        s.bytes = total;  // the new picture among them
        s.counted = true;
    } else {
        s.bytes += bytes;
    }
    return s.bytes > s.limit;
}

bool SoundSpans(const std::vector<HiddenSpan>& spans, int width) {
    return std::all_of(spans.begin(), spans.end(),
                       [width](const HiddenSpan& s) { return 0 <= s.x0 && s.x0 <= s.x1 && s.x1 <= width; });
}

template <typename T>
bool ReadInto(std::ifstream& in, std::vector<T>& out, std::size_t count) {
    out.resize(count);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(T))));
}

}  // namespace

std::shared_ptr<DrawingPixels> DrawingStore::Load(std::uint64_t textHash, int width, int height) {
    const std::filesystem::path folder = FolderFor(false);
    if (folder.empty() || width <= 0 || height <= 0 || width > 65536 || height > 65536) return nullptr;
    std::ifstream in(folder / FileName(textHash, width, height), std::ios::binary);
    std::uint8_t header[HEADER_BYTES];
    if (!in || !in.read(reinterpret_cast<char*>(header), HEADER_BYTES)) return nullptr;
    if (std::memcmp(header, "BDRW", 4) != 0 || GetWord(header + 4) != FORMAT ||
        GetWord(header + 8) != static_cast<std::uint32_t>(width) ||
        GetWord(header + 12) != static_cast<std::uint32_t>(height)) {
        return nullptr;
    }
    auto out = std::make_shared<DrawingPixels>();
    out->width = width + 2;
    out->height = height + 2;
    const auto rows = static_cast<std::size_t>(out->height);
    float core[4] = {};
    if (!ReadInto(in, out->pixels, static_cast<std::size_t>(out->width) * rows) || !ReadInto(in, out->solid, rows) ||
        !ReadInto(in, out->ink, rows) || !in.read(reinterpret_cast<char*>(core), sizeof core)) {
        return nullptr;
    }
    if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // longer than its size
    // Spans outside the picture would send the painter outside its texels.
    if (!SoundSpans(out->solid, out->width) || !SoundSpans(out->ink, out->width)) return nullptr;
    for (float v : core) {
        if (!std::isfinite(v) || v < 0.0f) return nullptr;
    }
    if (core[0] + core[2] > out->width || core[1] + core[3] > out->height) return nullptr;
    out->core = Rect{core[0], core[1], core[2], core[3]};
    in.close();
    // Read lately: the last to be pruned.
    std::error_code ec;
    std::filesystem::last_write_time(folder / FileName(textHash, width, height),
                                     std::filesystem::file_time_type::clock::now(), ec);
    return out;
}

bool DrawingStore::Save(std::uint64_t textHash, const DrawingPixels& pixels) {
    const int width = pixels.InnerWidth(), height = pixels.InnerHeight();
    const std::filesystem::path folder = FolderFor(true);
    if (folder.empty() || width <= 0 || height <= 0) return false;
    const auto rows = static_cast<std::size_t>(pixels.height);
    if (pixels.pixels.size() != static_cast<std::size_t>(pixels.width) * rows || pixels.solid.size() != rows ||
        pixels.ink.size() != rows) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(HEADER_BYTES + pixels.pixels.size() * 4 + rows * 16 + 16);
    bytes.insert(bytes.end(), {'B', 'D', 'R', 'W'});
    PutWord(bytes, FORMAT);
    PutWord(bytes, static_cast<std::uint32_t>(width));
    PutWord(bytes, static_cast<std::uint32_t>(height));
    auto append = [&bytes](const void* data, std::size_t size) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
    };
    append(pixels.pixels.data(), pixels.pixels.size() * sizeof(std::uint32_t));
    append(pixels.solid.data(), rows * sizeof(HiddenSpan));
    append(pixels.ink.data(), rows * sizeof(HiddenSpan));
    const float core[4] = {pixels.core.x, pixels.core.y, pixels.core.width, pixels.core.height};
    append(core, sizeof core);
    if (!Files::WriteBytes(folder / FileName(textHash, width, height), bytes)) return false;
    if (Added(folder, bytes.size())) Prune(folder);
    return true;
}

}  // namespace engine
