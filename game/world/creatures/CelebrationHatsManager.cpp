/*
 * Dresses creatures by adding a cloth item to their skin, and undoes it later from a record of
 * which item went to which kind. Putting a hat on first fills in the clothes manager and hat list
 * if they are missing, then writes the record in animalHat. Removal works only from that record,
 * so a kind without an entry is left untouched. The map is keyed by kind, so it holds one hat per
 * kind.
 */
#include "game/world/creatures/CelebrationHatsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "sdk/core/WrenLogger.h"

namespace {

// Prefers the skin the skeleton is showing now and falls back to the kind's customization skin.
// The result can be null, so callers test it.
std::shared_ptr<engine::Skin> SkinOf(const ClothingWearer& creature) {
    const engine::SkeletonComponent* skeleton = creature.skeletonAnimation;
    if (skeleton && skeleton->IsValid() && skeleton->GetSkeleton()->GetSkin()) return skeleton->GetSkeleton()->GetSkin();
    return AnimalSkinsManager::instance().GetBabyCustomizationSkin(creature.animalType);
}

}  // namespace

// Fills only what is still unset, so scene values win and repeated calls are cheap. An empty list
// is loaded again on the next call.
void CelebrationHatsManager::Initialize() {
    if (!clothSkinsController) clothSkinsController = engine::FindObjectOfType<ClothSkinsManager>();
    if (birthdayHats.empty()) LoadHats();
}

void CelebrationHatsManager::LoadHats() {
    auto parsed = engine::Resources::LoadJson(DEFAULT_PATH);
    if (!parsed || !parsed->is_object()) return;
    for (const auto& path : parsed->value("birthdayHats", nlohmann::json::array())) {
        // An entry that is not a string becomes empty text and ends in the same warning as a
        // missing asset; the remaining entries still load.
        const std::string text = path.is_string() ? path.get<std::string>() : std::string();
        auto asset = text.empty() || !engine::Resources::Exists(text) ? nullptr : engine::Resources::LoadTextAsset(text);
        if (auto hat = asset ? ClothData::Read(*asset) : nullptr) birthdayHats.push_back(std::move(hat));
        else Wrenfield::Logging::WrenLogger::LogWarning("No party hat at \"" + text + "\"", "CelebrationHats");
    }
}

void CelebrationHatsManager::PutHatOnAnimal(AnimalClothingWrapper& creature) {
    Initialize();
    if (!creature.animalBehaviour || !clothSkinsController || birthdayHats.empty()) return;
    creature.HideHeadGear();
    const auto& hat = birthdayHats[engine::Random::Range(0, static_cast<int>(birthdayHats.size()))];
    if (auto skin = SkinOf(*creature.animalBehaviour)) clothSkinsController->AddClothToCustomSkin(*skin, *hat);
    engine::SkeletonComponent* skeleton = creature.animalBehaviour->skeletonAnimation;
    // Slots pick up their attachments from the skin again here; without this the newly added hat
    // might not show.
    if (skeleton && skeleton->IsValid()) skeleton->GetSkeleton()->SetSlotsToSetupPose();
    animalHat[creature.animalBehaviour->animalType] = hat;
}

void CelebrationHatsManager::RemoveHat(AnimalClothingWrapper& creature) {
    if (!creature.animalBehaviour) return;
    auto it = animalHat.find(creature.animalBehaviour->animalType);
    if (it == animalHat.end()) return;
    // The hat comes off before the default outfit is added back, as the reverse order could strip
    // places the two share.
    if (auto skin = SkinOf(*creature.animalBehaviour); skin && clothSkinsController) {
        clothSkinsController->RemoveCustomSkinCloth(*skin, *it->second);
    }
    // The party hat's places may be the default outfit's too: a creature wearing its outfit
    // gets it back with its head gear.
    const BabyTypes kind = creature.animalBehaviour->animalType;
    auto& skins = AnimalSkinsManager::instance();
    if (skins.BabyContainsDefaultClothes(kind) && skins.GetBabyCustomizationSkin(kind)) {
        skins.defaultClothesSkinController.AddDefaultClothesAttachments(kind);
    }
    creature.ShowHeadGear();
    // Erased last because the iterator supplies the hat above.
    animalHat.erase(it);
}

void CelebrationHatsManager::RemoveHats(const std::vector<AnimalClothingWrapper*>& participants,
                                        AnimalClothingWrapper* mainAnimal) {
    for (AnimalClothingWrapper* guest : participants) {
        if (guest && guest->animalBehaviour && animalHat.contains(guest->animalBehaviour->animalType)) RemoveHat(*guest);
    }
    // If the main creature is also among the participants, its entry is already gone by now and it
    // is skipped.
    if (mainAnimal && mainAnimal->animalBehaviour && animalHat.contains(mainAnimal->animalBehaviour->animalType)) {
        RemoveHat(*mainAnimal);
    }
}
