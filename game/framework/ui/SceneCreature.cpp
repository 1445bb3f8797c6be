/*
 * Picks an adult creature for a scene and, when there is none, arranges the message that explains
 * the return home. The message goes out at once without a transition controller, otherwise from a
 * handler that waits for the screen to be uncovered.
 */
#include "game/framework/ui/SceneCreature.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/loading/SceneTransitionController.h"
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
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        if (GlobalMessage* overlay = GlobalMessage::Instance()) overlay->Show(NO_CREATURE_MESSAGE);
        return;
    }
    // The way home covers the screen, and a transition takes messages down: the message
    // shows once a scene other than this one is uncovered.
    auto hidden = std::make_shared<engine::SubscriptionId>(0);
    *hidden = transition->onScreenHidden += [hidden, scene] {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        // Being uncovered while the named scene is still active does not count; the handler stays
        // subscribed and waits for the next time.
        if (active != nullptr && active->Name() == scene) return;
        // Unsubscribing makes the message show once. The id sits in shared storage because the
        // lambda is built before the subscription returns it.
        if (SceneTransitionController* uncovering = SceneTransitionController::Instance()) uncovering->onScreenHidden -= *hidden;
        if (GlobalMessage* overlay = GlobalMessage::Instance()) overlay->Show(NO_CREATURE_MESSAGE);
    };
}

}  // namespace SceneCreature
