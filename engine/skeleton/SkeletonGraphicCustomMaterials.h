// SkeletonGraphicCustomMaterials: materials that parts of a UI skeleton on the same object
// draw with in place of their own, by slot or by atlas page. A part takes its slot's
// material, else its page's, else its own (a mesh's material on its page); an override
// gives the part every property of its material (Material.h), its own only the mask and
// the tint.
//
//   auto* custom = portrait->AddComponent<SkeletonGraphicCustomMaterials>();
//   custom->SetSlotMaterial("body", grey);          // the body's parts in grey
//   custom->SetPageMaterial("makeup_blush", plain); // the blush drawn without its mask
//   custom->SetSlotMaterial("body", nullptr);       // the body's own again
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Material;

class SkeletonGraphicCustomMaterials : public Behaviour {
public:
    // Null removes the override.
    void SetSlotMaterial(std::string slotName, std::shared_ptr<Material> material);
    void SetPageMaterial(std::string pageName, std::shared_ptr<Material> material);
    void ClearOverrides();

    const Material* SlotMaterial(std::string_view slotName) const;
    const Material* PageMaterial(std::string_view pageName) const;
    bool Empty() const { return slots_.empty() && pages_.empty(); }

private:
    using Overrides = std::vector<std::pair<std::string, std::shared_ptr<Material>>>;
    static void Set(Overrides& list, std::string name, std::shared_ptr<Material> material);
    static const Material* Find(const Overrides& list, std::string_view name);

    // Few overrides: a flat list beats a map.
    Overrides slots_;
    Overrides pages_;
};

}  // namespace engine
