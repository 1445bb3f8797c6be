/*
 * Keeps live renderers in one registry and turns a renderer's transform, sorting and material into
 * draw items. The constructor and destructor keep the registry and the stored indices in step, and
 * raise a flag when the list changes. Subclasses start an item with BaseItem, then pass it to
 * ApplyMaterial.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace detail {
std::vector<Renderer*>& RendererRegistry() {
    // Never destroyed: objects still alive at exit unregister after static destruction.
    static auto* renderers = new std::vector<Renderer*>();
    return *renderers;
}
bool& RendererRegistryChanged() {
    static bool changed = true;
    return changed;
}
std::uint64_t NextRendererOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

Renderer::Renderer() {
    auto& registry = detail::RendererRegistry();
    registryIndex_ = registry.size();
    registry.push_back(this);
    detail::RendererRegistryChanged() = true;
    creationOrder_ = detail::NextRendererOrder();
    RenderSystem::EnsureRegistered();
}

Renderer::~Renderer() {
    auto& registry = detail::RendererRegistry();
    // Swap-remove: the registry's order does not matter, creationOrder_ breaks ties.
    registry[registryIndex_] = registry.back();
    // The moved renderer must learn its new slot: with A, B, C and A destroyed, C lands in slot 0.
    // Destroying the last one just writes it onto itself.
    registry[registryIndex_]->registryIndex_ = registryIndex_;
    registry.pop_back();
    detail::RendererRegistryChanged() = true;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    // Even a copy this renderer made itself counts as shared once set here, so the next
    // GetMaterial copies again.
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        auto copy = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        copy->SetName((sharedMaterial_ ? sharedMaterial_->Name() : std::string("Default")) + " (Instance)");
        sharedMaterial_ = std::move(copy);
        ownsMaterial_ = true;
    }
    return sharedMaterial_;
}

std::string Renderer::SortingLayerName() const { return SortingLayers::IDToName(sortingLayerId_); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayers::NameToID(name); }

bool Renderer::CaptureScreenshot(const std::string& path) { return RenderSystem::CaptureScreenshot(path); }

DrawItem Renderer::BaseItem() const {
    DrawItem item;
    item.matrix = GetTransform().LocalToWorldMatrix();
    // Sorting uses the layer's value, looked up from its ID; item.layer below is the game object's
    // own layer, a separate thing.
    item.sort.layer = SortingLayers::GetLayerValueFromID(sortingLayerId_);
    item.sort.order = sortingOrder_;
    item.layer = GetGameObject().Layer();
    return item;
}

void Renderer::ApplyMaterial(DrawItem& item) const {
    ApplyMaterialEffects(item, sharedMaterial_.get(), block_.Empty() ? nullptr : &block_);
}

}  // namespace engine
