/*
 * Builds skins for worn and for painted make-up and puts them on creatures. Both builders copy a
 * template skin, walk the places of the tool's type, put the place's sprite into a copy of the
 * base material and replace the template's attachment with it. They share processedSlotAttachments
 * with the texture reload, and each clears it before walking a type whose places reuse names. The
 * paint build also depends on the order of places, because prevDrawMatAttachment hands a mask from
 * one place to a later one.
 */
#include "game/appearance/makeup/MakeUpSkinsCacheManager.h"

using Wrenfield::Logging::WrenLogger;

namespace {

std::unique_ptr<MakeUpSkinsCacheManager>& Slot() {
    static std::unique_ptr<MakeUpSkinsCacheManager> slot;
    return slot;
}

std::string MaterialName(const std::string& tool, std::size_t position, MakeUpSlot slot) {
    return tool + "_Material_" + std::to_string(position) + "_" + EnumName(slot);
}

std::shared_ptr<engine::Material> MaterialOf(const engine::Material& source, std::string name,
                                             const ItemSprite& sprite) {
    auto material = std::make_shared<engine::Material>(source);
    material->SetName(std::move(name));
    material->SetMainTexture(ItemTextures::Load(sprite));
    return material;
}

void WarnNoPlace(const MakeUpToolData& tool, const std::string& placeholder) {
    WrenLogger::LogWarning("The template of " + EnumName(tool.Type()) + " has no place \"" + placeholder + "\"; " +
                           tool.Name() + " leaves it out.", "MakeUp");
}

}  // namespace

MakeUpSkinsCacheManager& MakeUpSkinsCacheManager::instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<MakeUpSkinsCacheManager>();
    return *slot;
}

// Destroys the manager with its state, so a reference taken earlier from instance() dangles; the
// next instance() call builds a new one.
void MakeUpSkinsCacheManager::ResetForTests() { Slot().reset(); }

// A type with no places counts as not shown, so TryRemoveNonMainSceneMakeUpAssets() tries to
// remove its items too.
bool MakeUpSkinsCacheManager::InitializeItemsFilter(const MakeUpSlotAttachmentData& attachments, MakeUpType type) {
    const MakeUpSlotAttachment* places = attachments.MakeUpAttachments(type);
    return places && places->loadInMainScene;
}

// Reuses the skin when Find() knows the tool's name, otherwise reads the tool and builds from its
// type's template. InitializeItemsFilter() is not consulted in this loop. A null map does nothing,
// and a tool that lacks data or a template is skipped without stopping the rest.
void MakeUpSkinsCacheManager::TryInitAnimalMakeUpSkin(BabyTypes kind, const MakeUpSlotAttachmentData& attachments,
                                                      const ItemMap* saved, const engine::Material& material,
                                                      const TemplateSkins& templates) {
    if (!saved) return;
    for (const auto& [type, name] : *saved) {
        if (SkinRef* ref = Find(name)) {
            TryLoadAndAddAnimalSkinAsset(kind, attachments, type, name, *ref);
            continue;
        }
        ItemPtr tool = LoadItem(type, name);
        auto templateSkin = templates.find(type);
        if (!tool || templateSkin == templates.end() || !templateSkin->second) {
            WrenLogger::LogWarning("Item data not found: " + name + ". Animal: " + EnumName(kind) + ". Ignoring.");
            continue;
        }
        AddItem(kind, attachments, material, *tool, *templateSkin->second, nullptr);
    }
}

bool MakeUpSkinsCacheManager::TryRemoveNonMainSceneMakeUpAssets(BabyTypes kind,
                                                                const MakeUpSlotAttachmentData& attachments,
                                                                const ItemMap& saved, const TemplateSkins& templates) {
    bool removed = false;
    for (const auto& [type, name] : saved) {
        if (InitializeItemsFilter(attachments, type)) continue;
        auto templateSkin = templates.find(type);
        if (templateSkin == templates.end() || !templateSkin->second) continue;
        // TryRemoveItem() stands left of || so that it runs for each item that gets here. The
        // other way round, the first successful removal would short-circuit the later ones and
        // leave their skins in place.
        removed = TryRemoveItem(kind, *templateSkin->second, name, false) || removed;
    }
    return removed;
}

// Takes the replaced items off before the new skin goes on. The new skin is dereferenced unchecked
// because CreateMakeUpSkinForPaint(), unlike CreateItemSkin(), has no early null return; one added
// there needs a check here.
void MakeUpSkinsCacheManager::AddMakeUpForPaint(BabyTypes kind, const MakeUpSlotAttachment& slotAttachment,
                                                const engine::Material& material, const MakeUpToolData& tool,
                                                const engine::Skin& templateSkin, const PaintAreas& areas,
                                                const ItemMap* itemsToRemove) {
    RemoveItems(kind, tool, itemsToRemove);
    SkinPtr skin = CreateMakeUpSkinForPaint(slotAttachment, material, tool, templateSkin, areas);
    AddItemSkinToCustomizationSkin(kind, *skin);
    AddItemSkinToCustomSkin(kind, *skin);
}

void MakeUpSkinsCacheManager::AddItemSkinToCustomSkin(BabyTypes kind, const engine::Skin& skin) {
    AnimalSkinsManager::instance().TrySetAttachmentsToCustomSkin(kind, skin);
}

// Gives each place its own material, even when two share a slot type, so the left and right sides
// can be bound to different paint areas. A place without a sprite still uses up its number: with
// three places and no sprite for the second, the material names carry 1 and 3.
MakeUpSkinsCacheManager::SkinPtr MakeUpSkinsCacheManager::CreateMakeUpSkinForPaint(
    const MakeUpSlotAttachment& slotAttachment, const engine::Material& material, const MakeUpToolData& tool,
    const engine::Skin& templateSkin, const PaintAreas& areas) {
    auto skin = engine::Skin::Create(tool.Name());
    skin->CopySkin(templateSkin);
    if (slotAttachment.isUsingSameNames) processedSlotAttachments.clear();
    for (std::size_t i = 0; i < slotAttachment.attachments.size(); ++i) {
        const SpineMakeUpAttachment& place = slotAttachment.attachments[i];
        const ItemSprite* sprite = tool.MakeUpSprite(place.slotType);
        if (!sprite) continue;
        auto placeMaterial = MaterialOf(material, MaterialName(tool.Name(), i + 1, place.slotType), *sprite);
        const engine::SkinEntry* entry =
            FindTemplateEntry(*skin, place.skinSlotName, slotAttachment.isUsingSameNames, processedSlotAttachments);
        if (!entry) {
            WarnNoPlace(tool, place.skinSlotName);
            continue;
        }
        // A copy, so the entry's values do not hang on the skin's own storage while
        // SetPaintAreas() writes to that skin.
        const engine::SkinEntry found = *entry;
        SetPaintAreas(slotAttachment, place, tool, found, *sprite, std::move(placeMaterial), *skin, areas);
    }
    return skin;
}

void MakeUpSkinsCacheManager::SetPaintAreas(const MakeUpSlotAttachment& slotAttachment,
                                            const SpineMakeUpAttachment& place, const MakeUpToolData& tool,
                                            const engine::SkinEntry& entry, const ItemSprite& sprite,
                                            std::shared_ptr<engine::Material> material, engine::Skin& skin,
                                            const PaintAreas& areas) {
    // Read first, because the eyelash branch clears the main texture and then needs this one as
    // the replacement texture.
    auto texture = material->MainTexture();
    if (IsEyelashSlot(place.slotType)) {
        auto attachment = SetAttachment(entry, sprite, material, skin);
        material->SetMainTexture(nullptr);
        material->SetTexture(REPLACE_TEXTURE_PROPERTY_NAME, texture);
        // The mask is fetched now, not when the finger paints, so the paint place must come before
        // its eyelashes in the attachments list. If no painted material is found, the eyelash
        // attachment stays on the skin and only a warning is logged.
        auto painted = prevDrawMatAttachment ? TryGetMaterial(*prevDrawMatAttachment) : nullptr;
        if (painted) material->SetTexture(MASK_TEXTURE_PROPERTY_NAME, painted->GetTexture(MASK_TEXTURE_PROPERTY_NAME));
        else WrenLogger::LogWarning("The eyelash place of " + tool.Name() + " has no paint place before it.", "MakeUp");
        return;
    }
    std::shared_ptr<MakeUpPaintArea> area;
    if (auto it = areas.find(tool.Type()); it != areas.end()) {
        for (const auto& candidate : it->second) {
            if (candidate && candidate->faceSide == place.side && candidate->slot == place.slotType) {
                area = candidate;
                break;
            }
        }
    }
    auto attachment = SetAttachment(entry, sprite, material, skin);
    // Eyelash places have already returned above, so several of them in a row take the mask of the
    // same paint place.
    prevDrawMatAttachment = attachment;
    if (!area) {
        WrenLogger::LogWarning("No paint area of " + EnumName(tool.Type()) + " for the " + EnumName(place.side) + " " +
                               EnumName(place.slotType) + " place.", "MakeUp");
        return;
    }
    // FadeIn hands the area only the material to tint. The other modes also pass the tool's
    // texture and a mirror flag, which is true for a left place.
    if (slotAttachment.makeUpApplyMode == MakeUpApplyMode::FadeIn) {
        area->SetSpineTintMaterial(material, MakeUpApplyMode::FadeIn);
    } else {
        area->SetRenderTexture(texture, material, slotAttachment.makeUpApplyMode, place.side == FaceDirection::Left);
    }
}

// Returns null when the type has no places. A place without a sprite is skipped with a warning and
// keeps the attachment copied from the template.
MakeUpSkinsCacheManager::SkinPtr MakeUpSkinsCacheManager::CreateItemSkin(const MakeUpSlotAttachmentData& attachments,
                                                                         const engine::Material& material,
                                                                         const MakeUpToolData& tool,
                                                                         const engine::Skin& templateSkin,
                                                                         const std::string& skinName) {
    const MakeUpSlotAttachment* places = attachments.MakeUpAttachments(tool.Type());
    if (!places) {
        WrenLogger::LogWarning("No slot attachment for the make-up type " + EnumName(tool.Type()) + "; " +
                               tool.Name() + " is not worn.", "MakeUp");
        return nullptr;
    }
    auto skin = engine::Skin::Create(skinName);
    skin->CopySkin(templateSkin);
    if (places->isUsingSameNames) processedSlotAttachments.clear();
    std::map<MakeUpSlot, std::shared_ptr<engine::Material>> materials;
    for (std::size_t i = 0; i < places->attachments.size(); ++i) {
        const SpineMakeUpAttachment& place = places->attachments[i];
        const ItemSprite* sprite = tool.MakeUpSprite(place.slotType);
        if (!sprite) {
            WrenLogger::LogWarning("Tool " + tool.Name() + " has no picture for its " + EnumName(place.slotType) +
                                   " place.", "MakeUp");
            continue;
        }
        // Places of one slot type share a material here, named after the first of them: if places
        // 1 and 2 have the same slot type, the second finds the map entry filled and the name
        // keeps position 1.
        auto& placeMaterial = materials[place.slotType];
        if (!placeMaterial) placeMaterial = MaterialOf(material, MaterialName(tool.Name(), i + 1, place.slotType), *sprite);
        const engine::SkinEntry* entry =
            FindTemplateEntry(*skin, place.skinSlotName, places->isUsingSameNames, processedSlotAttachments);
        if (!entry) {
            WarnNoPlace(tool, place.skinSlotName);
            continue;
        }
        const engine::SkinEntry found = *entry;
        SetAttachment(found, *sprite, placeMaterial, *skin);
    }
    return skin;
}

// Puts back main textures missing from the materials of existing entries. The entries go into a
// temporary skin so that FindTemplateEntry() can match places to them just as it does during a
// build.
void MakeUpSkinsCacheManager::ProcessAttachmentAssetsLoad(const MakeUpSlotAttachmentData& attachments, MakeUpType type,
                                                          const std::string& toolName,
                                                          const std::vector<engine::SkinEntry>& entries) {
    const MakeUpSlotAttachment* places = attachments.MakeUpAttachments(type);
    if (!places) return;
    engine::Skin skin("reload");
    for (const engine::SkinEntry& entry : entries) skin.SetAttachment(entry.slotIndex, entry.name, entry.attachment);
    if (places->isUsingSameNames) processedSlotAttachments.clear();
    ItemPtr tool;
    for (const SpineMakeUpAttachment& place : places->attachments) {
        const engine::SkinEntry* entry =
            FindTemplateEntry(skin, place.skinSlotName, places->isUsingSameNames, processedSlotAttachments);
        if (!entry) continue;
        auto material = TryGetMaterial(*entry->attachment);
        if (!material || material->MainTexture()) continue;
        // The tool is read at most once, and only when some material lacks its texture. A failed
        // read ends the walk, since the remaining places would need the same tool.
        if (!tool) tool = LoadItem(type, toolName);
        if (!tool) {
            WrenLogger::LogWarning("Make-up " + EnumName(type) + " " + toolName + " not found.", "MakeUp");
            return;
        }
        if (const ItemSprite* sprite = tool->MakeUpSprite(place.slotType)) {
            material->SetMainTexture(ItemTextures::Load(*sprite));
        }
    }
}
