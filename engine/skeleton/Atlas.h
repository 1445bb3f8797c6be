// AtlasPage and AtlasRegion: where a skeleton attachment's picture comes from.
//
//   auto page = AtlasPage::Create("hat_page", material);    // material: the renderer's own object
//   auto region = AtlasRegion::Create("hat", page, 256, 128);
//   auto clone = attachment.CloneOntoRegion(region, 0.01f); // 2.56 x 1.28 units
//   auto mat = std::static_pointer_cast<Material>(clone->Region()->Page()->RendererObject());
//
// No picture files exist: a page stands for one texture, and "loading" it only flips its
// flag, counts, and calls the texture hooks a renderer may install. Pages are shared by
// every region (and so every attachment) cut from them. The renderer object is kept as
// an opaque pointer because the material type belongs to the renderer, which sits above
// this runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/skeleton/AttachmentLook.h"

namespace engine {

class AtlasPage {
public:
    using TextureHook = std::function<void(AtlasPage&)>;

    static std::shared_ptr<AtlasPage> Create(std::string name, std::shared_ptr<void> rendererObject = nullptr);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<void>& RendererObject() const { return rendererObject_; }
    void SetRendererObject(std::shared_ptr<void> object) { rendererObject_ = std::move(object); }

    bool TextureLoaded() const { return textureLoaded_; }
    // Both are idempotent; they return whether the state changed.
    bool LoadTexture();
    bool UnloadTexture();
    // How often this page's texture was loaded and unloaded.
    int LoadCount() const { return loadCount_; }
    int UnloadCount() const { return unloadCount_; }

    // Process-wide hooks run when any page's texture is loaded or unloaded (a renderer
    // installs them to create and free real textures). Empty hooks do nothing.
    static void SetTextureHooks(TextureHook onLoad, TextureHook onUnload);

private:
    AtlasPage() = default;

    std::string name_;
    std::shared_ptr<void> rendererObject_;
    bool textureLoaded_ = false;
    int loadCount_ = 0;
    int unloadCount_ = 0;
};

class AtlasRegion {
public:
    // Width and height in pixels of the page; attachments scale them to world units.
    static std::shared_ptr<AtlasRegion> Create(std::string name, std::shared_ptr<AtlasPage> page, float width,
                                               float height, std::optional<AttachmentLook> look = std::nullopt);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AtlasPage>& Page() const { return page_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    // The look an attachment drawn from this region takes, if the region gives one.
    const std::optional<AttachmentLook>& Look() const { return look_; }

private:
    AtlasRegion() = default;

    std::string name_;
    std::shared_ptr<AtlasPage> page_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::optional<AttachmentLook> look_;
};

}  // namespace engine
