// SkeletonDataAsset: a skeleton JSON file under assets/, read once and shared, with the
// on-demand loading of the atlas textures its skins use.
//
//   auto asset = SkeletonDataAsset::Load("skeletons/cat");     // assets/skeletons/cat.json
//   std::shared_ptr<const SkeletonData> data = asset->GetSkeletonData();
//   asset->LoadSkinTextures(*skin);                            // pages the skin uses
//   asset->UnloadSkinTexturesExcept(*customSkin, *baseSkin);   // keep what the base shares
//   int loads = asset->TextureLoadCount();
//
// Load caches by path for one engine lifetime (Engine::Initialize starts afresh). A file
// that is missing or malformed is logged (unless read quietly) and gives no data; the
// error is kept and the file is not read again.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonDataAsset {
public:
    // The shared asset of a resource path; its data is read on first use.
    static std::shared_ptr<SkeletonDataAsset> Load(std::string_view resourcePath);
    // An asset of data given in place (tests, generated skeletons); not cached.
    static std::shared_ptr<SkeletonDataAsset> FromJson(const nlohmann::json& json, std::string name);

    const std::string& Path() const { return path_; }

    // Null when the file is missing or malformed; `quiet` reads without logging.
    std::shared_ptr<const SkeletonData> GetSkeletonData(bool quiet = false);
    const std::string& Error() const { return error_; }

    // Pages whose textures the skin's attachments use. Loading and unloading count per
    // page that changes state.
    void LoadSkinTextures(const Skin& skin);
    void UnloadSkinTextures(const Skin& skin);
    // Unloads the pages of `skin` that `keep` does not use.
    void UnloadSkinTexturesExcept(const Skin& skin, const Skin& keep);
    static bool SkinUsesAtlas(const Skin& skin) { return skin.UsesAtlas(); }
    int TextureLoadCount() const { return textureLoads_; }
    int TextureUnloadCount() const { return textureUnloads_; }

private:
    SkeletonDataAsset() = default;

    std::string path_;
    nlohmann::json json_;  // for assets made in place, until read
    bool fromJson_ = false;
    bool read_ = false;
    bool errorLogged_ = false;
    std::shared_ptr<const SkeletonData> data_;
    std::string error_;
    int textureLoads_ = 0;
    int textureUnloads_ = 0;
};

}  // namespace engine
