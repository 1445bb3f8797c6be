/*
 * Builds atlas pages and the regions cut from them, and tracks whether each page's texture is
 * loaded. A load or unload that changes the state flips the flag, raises a counter, then hands the
 * page to a process-wide hook if one is set. Regions hold their page by shared_ptr, so a page
 * lives at least as long as its regions.
 */
#include "engine/skeleton/Atlas.h"

#include <utility>

namespace engine {

namespace {

struct Hooks {
    AtlasPage::TextureHook onLoad;
    AtlasPage::TextureHook onUnload;
};

// Built on first use, so hooks can be installed even while other static objects are still being
// constructed.
Hooks& TextureHooks() {
    static Hooks hooks;
    return hooks;
}

}  // namespace

std::shared_ptr<AtlasPage> AtlasPage::Create(std::string name, std::shared_ptr<void> rendererObject) {
    std::shared_ptr<AtlasPage> page(new AtlasPage());
    page->name_ = std::move(name);
    page->rendererObject_ = std::move(rendererObject);
    return page;
}

bool AtlasPage::LoadTexture() {
    if (textureLoaded_) return false;
    // The flag changes before the hook runs, so a hook that calls LoadTexture on the same page
    // gets false instead of recursing.
    textureLoaded_ = true;
    ++loadCount_;
    if (TextureHooks().onLoad) TextureHooks().onLoad(*this);
    return true;
}

bool AtlasPage::UnloadTexture() {
    if (!textureLoaded_) return false;
    textureLoaded_ = false;
    ++unloadCount_;
    if (TextureHooks().onUnload) TextureHooks().onUnload(*this);
    return true;
}

void AtlasPage::SetTextureHooks(TextureHook onLoad, TextureHook onUnload) {
    // Replaces both hooks together. Pages that are already loaded are not replayed to the new
    // onLoad.
    TextureHooks() = Hooks{std::move(onLoad), std::move(onUnload)};
}

std::shared_ptr<AtlasRegion> AtlasRegion::Create(std::string name, std::shared_ptr<AtlasPage> page, float width,
                                                 float height, std::optional<AttachmentLook> look) {
    std::shared_ptr<AtlasRegion> region(new AtlasRegion());
    region->name_ = std::move(name);
    region->page_ = std::move(page);
    region->width_ = width;
    region->height_ = height;
    region->look_ = std::move(look);
    return region;
}

}  // namespace engine
