/*
 * Turns a request path into a file under the assets root and serves its text from a cache shared
 * between threads. Normalise cleans the path, FindFile picks the file and CachedOrRead reads it on
 * a cache miss; the text, JSON, folder and asynchronous loads all end there. One mutex guards the
 * chosen root and the cache, and it is not held while files are searched for or read.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/BoundedJson.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/WorkerPool.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using AssetPtr = std::shared_ptr<const TextAsset>;

// The order decides which file wins when several share a name. LoadAll uses the same list as its
// filter.
constexpr std::array<std::string_view, 3> TEXT_EXTENSIONS = {".json", ".txt", ".xml"};

// The mutex guards both members. An empty explicitRoot means that Root() chooses by itself.
struct ResourceState {
    std::mutex mutex;
    fs::path explicitRoot;
    std::map<std::string, AssetPtr, std::less<>> cache;  // by normalised request path
};

// Never destroyed: worker tasks still running at exit may use it.
ResourceState& State() {
    static ResourceState* state = new ResourceState();
    return *state;
}

// Goes up two levels from the running program: /opt/game/bin/app gives /opt/game/assets. The
// error_code calls report failure without throwing, so Root() can move on to its next choice.
std::optional<fs::path> ExecutableAssets() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const fs::path candidate = exe.parent_path().parent_path() / "assets";
    if (!fs::is_directory(candidate, ec)) return std::nullopt;
    return candidate;
}

// "data/./eggs" -> "data/eggs"; nullopt (logged) for paths that leave the root.
std::optional<std::string> Normalise(std::string_view path) {
    // This works on the text alone, without the disk. "data/../eggs" becomes "eggs" and is
    // accepted, while "data/../../eggs" becomes "../eggs" and is refused below.
    const fs::path normal = fs::path(std::string(path)).lexically_normal();
    const std::string text = normal.generic_string();
    if (normal.is_absolute() || text == ".." || text.starts_with("../")) {
        Log::Error("Resources: '" + std::string(path) + "' is not a path inside the assets folder");
        return std::nullopt;
    }
    // The root folder itself becomes an empty path, which LoadAll can list and for which FindFile
    // finds nothing.
    if (text == ".") return std::string();
    // Without this, "data/" and "data" would be two different cache keys.
    if (text.ends_with('/')) return text.substr(0, text.size() - 1);
    return text;
}

std::optional<fs::path> FindFile(const fs::path& root, const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path base = root / path;
    for (std::string_view extension : TEXT_EXTENSIONS) {
        fs::path candidate = base;
        // Appends instead of replacing, so "shop.v2" is looked up as "shop.v2.json" and not as
        // "shop.json".
        candidate += extension;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    // Tried last, so a request that already carries its extension, such as "data/eggs.json", also
    // resolves.
    if (fs::is_regular_file(base, ec)) return base;
    return std::nullopt;
}

AssetPtr ReadAsset(const std::string& path, const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text = in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
    // The iterators read from the stream's buffer directly, so reaching the end does not mark the
    // stream as failed. An empty file is thus a valid asset with empty text.
    if (!in || in.bad()) {
        Log::Error("Resources: cannot read '" + file.string() + "'");
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->name = file.stem().string();
    asset->path = path;
    asset->file = file;
    asset->text = std::move(text);
    return asset;
}

AssetPtr CachedOrRead(const std::string& path, const fs::path& root) {
    auto& state = State();
    {
        // Held for the lookup only, so a slow read does not block threads whose assets are already
        // cached.
        std::lock_guard lock(state.mutex);
        const auto it = state.cache.find(path);
        if (it != state.cache.end()) return it->second;
    }
    const auto file = FindFile(root, path);
    // A miss is not remembered: a file added later is found by the next request.
    if (!file) return nullptr;
    AssetPtr asset = ReadAsset(path, *file);
    if (!asset) return nullptr;
    std::lock_guard lock(state.mutex);
    // Another thread may have read it meanwhile; everyone shares the first copy.
    return state.cache.try_emplace(path, std::move(asset)).first->second;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.explicitRoot = root;
    state.cache.clear();  // cached text belongs to the old root
}

fs::path Resources::Root() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.explicitRoot.empty()) return state.explicitRoot;
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BIBBLES_ASSETS"); env != nullptr && env[0] != '\0') return env;
    if (auto beside = ExecutableAssets()) return *beside;
    return SourceTree() / "assets";
}

fs::path Resources::SourceTree() { return fs::path(BIBBLES_SOURCE_DIR); }

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    const auto normal = Normalise(path);
    if (!normal) return std::nullopt;
    return FindFile(Root(), *normal);
}

bool Resources::Exists(std::string_view path) { return Resolve(path).has_value(); }

std::shared_ptr<const TextAsset> Resources::LoadTextAsset(std::string_view path) {
    const auto normal = Normalise(path);
    if (!normal) return nullptr;
    return CachedOrRead(*normal, Root());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto asset = LoadTextAsset(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    const auto asset = LoadTextAsset(path);
    if (!asset) return std::nullopt;
    // Content is walked, copied and printed recursively: a bound on its nesting keeps a
    // broken or hostile asset from overflowing the stack.
    if (!JsonNestingWithin(asset->text)) {
        Log::Error("Resources: '" + asset->path + "' (" + asset->file.string() + ") is nested more than " +
                   std::to_string(MAX_JSON_NESTING) + " levels deep");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(asset->text);
    } catch (const nlohmann::json::exception& e) {
        // Also JSON that cannot be held, such as a number beyond any type.
        Log::Error("Resources: '" + asset->path + "' (" + asset->file.string() + ") is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAll(std::string_view folder) {
    const auto normal = Normalise(folder);
    if (!normal) return {};
    const fs::path root = Root();
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that is missing or cannot be listed sets ec and ends the loop, giving an empty or
    // shorter list instead of an exception.
    for (fs::directory_iterator it(root / *normal, ec), end; !ec && it != end; it.increment(ec)) {
        const auto extension = it->path().extension().string();
        const bool text = std::find(TEXT_EXTENSIONS.begin(), TEXT_EXTENSIONS.end(), extension) != TEXT_EXTENSIONS.end();
        if (text && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is unspecified, so the files are sorted by stem and then extension:
    // eggs.json, eggs.txt, shop.json.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return std::pair(a.stem(), a.extension()) < std::pair(b.stem(), b.extension());
    });
    std::vector<AssetPtr> assets;
    const std::string prefix = normal->empty() ? std::string() : *normal + "/";
    for (const auto& file : files) {
        // Cache under the path LoadTextAsset would use for this very file, so both share it.
        std::string path = prefix + file.stem().string();
        // With both eggs.json and eggs.txt in data, "data/eggs" finds the first, so the second is
        // cached as "data/eggs.txt".
        if (FindFile(root, path) != file) path = prefix + file.filename().string();
        if (auto asset = CachedOrRead(path, root)) assets.push_back(std::move(asset));
    }
    return assets;
}

void Resources::LoadTextAsync(std::string_view path, TextCallback callback) {
    // The path is turned into an owned string before the task is queued, since the caller's view
    // may be gone when the worker runs. The root is fixed here too, so the task uses the one in
    // force at the call.
    const auto normal = Normalise(path);
    const fs::path root = Root();
    WorkerPool::Shared().Submit([normal, root, callback = std::move(callback)]() mutable {
        AssetPtr asset = normal ? CachedOrRead(*normal, root) : nullptr;
        // Without a callback the load still fills the cache, so the call can serve as a preload.
        if (!callback) return;
        MainThreadQueue::Post([asset = std::move(asset), callback = std::move(callback)] { callback(asset); });
    });
}

// Only the cache's reference goes: holders keep their copy, and the next load reads the file
// again.
void Resources::Release(std::string_view path) {
    const auto normal = Normalise(path);
    if (!normal) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.cache.find(*normal);
    if (it != state.cache.end()) state.cache.erase(it);
}

std::size_t Resources::UnloadUnused() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A count of 1 means that only the cache holds the asset. The cache hands out copies under
    // this same mutex, so such an entry cannot gain a holder from it during the sweep.
    return std::erase_if(state.cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t Resources::CachedCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.cache.size();
}

}  // namespace engine
