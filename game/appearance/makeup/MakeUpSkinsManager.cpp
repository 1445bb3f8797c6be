/*
 * Chooses the data, template and material for a creature's make-up and leaves the skin work to the
 * shared cache manager. The getters call LoadDefaults(), which fills the fields that are still
 * null, so values set by the scene win. The public operations call Initialize() before they read
 * ItemTemplatesCache.
 */
#include "game/appearance/makeup/MakeUpSkinsManager.h"

#include "game/framework/PlayerDataManager.h"

void MakeUpSkinsManager::LoadDefaults() const {
    auto& self = const_cast<MakeUpSkinsManager&>(*this);
    // The skeleton is left out of this test because it may stay null when the JSON names none;
    // testing it would then read the file again on every call.
    if (self.makeUpAttachmentData && self.spineMaterial && self.drawMaterial && self.spineTintMaterial) return;
    const auto parsed = engine::Resources::LoadJson(DEFAULT_PATH);
    // A missing file or a root that is not an object becomes an empty object, because value()
    // throws on other JSON types. The defaults given below then apply.
    const nlohmann::json json = parsed && parsed->is_object() ? *parsed : nlohmann::json::object();
    if (!self.makeUpAttachmentData) {
        self.makeUpAttachmentData = MakeUpSlotAttachmentData::Load(json.value("makeUpAttachmentData", std::string()));
        // AttachmentsData() dereferences this pointer, so a failed load is replaced by an empty
        // data set.
        if (!self.makeUpAttachmentData) self.makeUpAttachmentData = std::make_shared<const MakeUpSlotAttachmentData>();
    }
    if (!self.skeletonDataAsset) {
        const std::string skeleton = json.value("skeletonDataAsset", std::string());
        if (!skeleton.empty()) self.skeletonDataAsset = engine::SkeletonDataAsset::Load(skeleton);
    }
    auto material = [&](std::shared_ptr<engine::Material>& field, const char* key) {
        if (!field) field = ItemMaterialFromJson(json.value(key, nlohmann::json::object()));
    };
    material(self.drawMaterial, "drawMaterial");
    material(self.spineMaterial, "spineMaterial");
    material(self.spineTintMaterial, "spineTintMaterial");
}

const MakeUpSlotAttachmentData& MakeUpSkinsManager::AttachmentsData() const {
    LoadDefaults();
    return *makeUpAttachmentData;
}

std::shared_ptr<engine::SkeletonDataAsset> MakeUpSkinsManager::SkeletonDataAsset() const {
    LoadDefaults();
    return skeletonDataAsset;
}

const engine::Material& MakeUpSkinsManager::SpineMaterial() const {
    LoadDefaults();
    return *spineMaterial;
}

MakeUpSkinsManager::AnimalsItems MakeUpSkinsManager::GetItemsData() const {
    return PlayerDataManager::Instance().GetAnimalsFacePaint();
}

MakeUpSkinsManager::ItemMap MakeUpSkinsManager::GetAnimalItemsData(BabyTypes kind) const {
    return PlayerDataManager::Instance().GetAnimalFacePaint(kind);
}

// Covers all saved types, including those the rooms do not show. The saved map is a local whose
// address is passed on, so it is valid only during the call.
void MakeUpSkinsManager::TryInitAnimalFullMakeUp(BabyTypes kind) {
    Initialize();
    const ItemMap saved = GetAnimalItemsData(kind);
    CacheManager().TryInitAnimalMakeUpSkin(kind, AttachmentsData(), &saved, SpineMaterial(), ItemTemplatesCache);
}

void MakeUpSkinsManager::ApplyMakeUpSkin(BabyTypes kind, const MakeUpToolData& tool,
                                         const MakeUpSkinsCacheManager::PaintAreas& areas,
                                         const ItemMap* itemsToRemove) {
    Initialize();
    // AttachmentsData() also runs LoadDefaults(), so this has to come before the tint or draw
    // material is dereferenced below.
    const MakeUpSlotAttachment* places = AttachmentsData().MakeUpAttachments(tool.Type());
    const SkinPtr templateSkin = TemplateOf(tool.Type());
    if (!places || !templateSkin) {
        Wrenfield::Logging::WrenLogger::LogWarning("The make-up type " + EnumName(tool.Type()) +
                                                   " has no slot attachment or template skin; " + tool.Name() +
                                                   " is not painted.", "MakeUp");
        return;
    }
    const engine::Material& material =
        places->makeUpApplyMode == MakeUpApplyMode::FadeIn ? *spineTintMaterial : *drawMaterial;
    CacheManager().AddMakeUpForPaint(kind, *places, material, tool, *templateSkin, areas, itemsToRemove);
}

void MakeUpSkinsManager::TryRemoveNonMainSceneMakeUpAssets(BabyTypes kind) {
    Initialize();
    // The cache is cleaned only if at least one item was really removed.
    if (CacheManager().TryRemoveNonMainSceneMakeUpAssets(kind, AttachmentsData(), GetAnimalItemsData(kind),
                                                         ItemTemplatesCache)) {
        CacheManager().CleanUnusedItemSkinsCache();
    }
}
