/*
 * Keeps two lists of named overrides, one for slots and one for atlas pages, both edited through
 * Set and searched through Find. The lists share ownership of their materials while lookups hand
 * out bare pointers, so a result should not be kept past a change to the overrides.
 */
#include "engine/skeleton/SkeletonGraphicCustomMaterials.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

// Keeps at most one entry per name: setting "body" twice replaces the material in place, and null
// for an unknown name does nothing.
void SkeletonGraphicCustomMaterials::Set(Overrides& list, std::string name, std::shared_ptr<Material> material) {
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
    if (!material) {
        if (found != list.end()) list.erase(found);
    } else if (found != list.end()) {
        found->second = std::move(material);
    } else {
        list.emplace_back(std::move(name), std::move(material));
    }
}

const Material* SkeletonGraphicCustomMaterials::Find(const Overrides& list, std::string_view name) {
    for (const auto& [key, material] : list) {
        if (key == name) return material.get();
    }
    return nullptr;
}

void SkeletonGraphicCustomMaterials::SetSlotMaterial(std::string slotName, std::shared_ptr<Material> material) {
    Set(slots_, std::move(slotName), std::move(material));
}

void SkeletonGraphicCustomMaterials::SetPageMaterial(std::string pageName, std::shared_ptr<Material> material) {
    Set(pages_, std::move(pageName), std::move(material));
}

void SkeletonGraphicCustomMaterials::ClearOverrides() {
    slots_.clear();
    pages_.clear();
}

const Material* SkeletonGraphicCustomMaterials::SlotMaterial(std::string_view slotName) const {
    return Find(slots_, slotName);
}

const Material* SkeletonGraphicCustomMaterials::PageMaterial(std::string_view pageName) const {
    return Find(pages_, pageName);
}

}  // namespace engine
