#include "game/framework/ui/SceneCreature.h"

#include "engine/core/Log.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/ui/GlobalMessage.h"

namespace SceneCreature {

BabyTypes PickAdult(BabyTypes preferred) {
    const AnimalDataManager& animals = AnimalDataManager::Instance();
    if (preferred != BabyTypes::None && animals.AnimalExistsWithLifeType(preferred, BabyLifeTypes::Adult)) return preferred;
    const std::vector<BabyTypes> adults = animals.GetUnlockedAnimals();
    return adults.empty() ? BabyTypes::None : adults.front();
}

void TellWhyGoingHome(const std::string& scene) {
    engine::Log::Warning(scene + ": no creature has grown up yet; going home");
    if (GlobalMessage* overlay = GlobalMessage::Instance()) overlay->Show(NO_CREATURE_MESSAGE);
}

}  // namespace SceneCreature
