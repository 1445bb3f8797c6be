/*
 * Hands out skeleton assets and parses each one at most once, when its data is first asked for.
 * Load shares one asset per path within an engine epoch, while FromJson makes a separate, uncached
 * one. The parsed data or the error text is kept for later calls. The texture methods count the
 * pages whose load or unload call returned true.
 */
#include "engine/skeleton/SkeletonDataAsset.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {

namespace {

struct AssetCache {
    std::uint64_t epoch = 0;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<SkeletonDataAsset>, std::less<>> byPath;
};

AssetCache& Cache() {
    static AssetCache cache;
    const std::uint64_t epoch = Engine::Instance().Epoch();
    // A new epoch empties the cache, but assets still held elsewhere live on through their shared
    // pointers.
    if (cache.epoch != epoch) {
        cache.byPath.clear();
        cache.epoch = epoch;
    }
    return cache;
}

}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Load(std::string_view resourcePath) {
    AssetCache& cache = Cache();
    auto it = cache.byPath.find(resourcePath);
    if (it != cache.byPath.end()) return it->second;
    std::shared_ptr<SkeletonDataAsset> asset(new SkeletonDataAsset());
    asset->path_ = std::string(resourcePath);
    // Cached before anything is read, so a path with no resource also keeps its one asset and its
    // error.
    cache.byPath.emplace(asset->path_, asset);
    return asset;
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::FromJson(const nlohmann::json& json, std::string name) {
    std::shared_ptr<SkeletonDataAsset> asset(new SkeletonDataAsset());
    asset->path_ = std::move(name);
    asset->json_ = json;
    asset->fromJson_ = true;
    return asset;
}

std::shared_ptr<const SkeletonData> SkeletonDataAsset::GetSkeletonData(bool quiet) {
    if (!read_) {
        // Set before reading, so a failed read is not repeated; later calls return the same null.
        read_ = true;
        if (fromJson_) {
            data_ = SkeletonJson::Read(json_, path_, &error_);
            // The JSON tree is not needed once it has been read, so it is released.
            json_ = nullptr;
        } else if (std::optional<std::string> text = Resources::LoadText(path_)) {
            data_ = SkeletonJson::ReadText(*text, path_, &error_);
        } else {
            error_ = "skeleton '" + path_ + "': no such resource";
        }
    }
    // A quiet call leaves errorLogged_ unset, so the first call that is not quiet still logs the
    // error, once.
    if (!data_ && !quiet && !errorLogged_) {
        errorLogged_ = true;
        Log::Error(error_);
    }
    return data_;
}

void SkeletonDataAsset::LoadSkinTextures(const Skin& skin) {
    for (const auto& page : skin.Pages()) textureLoads_ += page->LoadTexture() ? 1 : 0;
}

void SkeletonDataAsset::UnloadSkinTextures(const Skin& skin) {
    for (const auto& page : skin.Pages()) textureUnloads_ += page->UnloadTexture() ? 1 : 0;
}

void SkeletonDataAsset::UnloadSkinTexturesExcept(const Skin& skin, const Skin& keep) {
    const auto kept = keep.Pages();
    for (const auto& page : skin.Pages()) {
        // Pages shared by both skins stay loaded: with pages A and B in skin and B in keep, only A
        // is unloaded.
        if (std::find(kept.begin(), kept.end(), page) != kept.end()) continue;
        textureUnloads_ += page->UnloadTexture() ? 1 : 0;
    }
}

}  // namespace engine
