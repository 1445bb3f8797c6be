// TeleportTutorial: the scripted first visit of the second room. A creature walks in
// through the door and asks, with a picture in its thought bubble, for a friend; the
// reduced shop (TutorialShop) lets only that kind be chosen, which brings it in beside the
// door. With a third creature available the request repeats once. Then the room's
// controls come back, every creature walks, a star egg is given when no star creature
// exists, "TeleportingTutorialComplete" is set and the tutorial never runs again. With
// nothing to fetch (or nobody to ask) it goes straight to that end instead of waiting for
// a fetch that cannot come.
//
//   tutorial->TryStartTeleportingTutorial(1.0f);   // every second-room start
//
// While it runs the door's touch area, the room's buttons, the coins bar and the camera
// are locked.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"

class AnimalBehaviour;
class MindBubble;
class TutorialShop;

class TeleportTutorial : public engine::Behaviour {
public:
    enum class Step : int { NotStarted = 0, FirstWait = 1, SecondWait = 2, ThirdWait = 3, Ending = 4, Completed = 5 };

    static constexpr float TUTORIAL_Z_POS = 0.0f;
    static constexpr float INITIAL_ANIMAL_Z = 5.0f;
    static constexpr float CAM_ZOOM_TIME = 1.5f;
    static constexpr float CAM_ZOOM_Y = 2.2f;
    static constexpr float MAIN_ANIMAL_X_OFFSET = 0.0f;
    static constexpr float SECOND_ANIMAL_X_OFFSET = 2.0f;
    static constexpr float THIRD_ANIMAL_X_OFFSET = -2.0f;
    static constexpr float ASK_SECONDS = 99.0f;

    // Scene data.
    engine::Ref<TutorialShop> tutorialShop;
    engine::Ref<engine::GameObject> shopNotification;  // the badge on the shop button
    BabyTypes spawnedTypeAtFinish = BabyTypes::star;
    BabyTypes defaultTutorialAnimalType = BabyTypes::strawberry;
    float zoomAmount = 3.0f;
    // A thought bubble for an adult that has none (the scene's bubble template).
    std::function<MindBubble*(AnimalBehaviour&)> bubbleFor;

    // Run-time state.
    engine::Ref<AnimalBehaviour> mainTutorialAnimal;
    engine::Ref<AnimalBehaviour> secondaryTutorialAnimal;
    engine::Ref<AnimalBehaviour> tertiaryTutorialAnimal;
    BabyTypes neededAnimalType = BabyTypes::None;
    BabyTypes optionalAnimalType = BabyTypes::None;

    void TryStartTeleportingTutorial(float delay);
    void CloseShop();
    // Beside the door: right of it until the first kind is fetched, then left of it.
    engine::Vector3 GetSpawnPosition() const;
    // The active shop button's action: the kind's adult appears at GetSpawnPosition.
    void FetchAnimal(BabyTypes kind);
    Step CurrentStep() const { return step_; }

private:
    engine::Routine FirstWait(float delay);
    engine::Routine SecondWait();
    engine::Routine ThirdWait();
    // The remaining creatures and the star egg, the camera back out, then the end.
    engine::Routine Finish();
    engine::Routine FinishWithoutFetching();
    void LockRoom();
    void AskFor(BabyTypes kind);
    void OfferShop(BabyTypes kind);
    void SpawnRemainingAndStarEgg();
    void EndTutorial();
    static void WakeUp(BabyTypes kind);
    static float DoorX();
    AnimalBehaviour* AdultOf(BabyTypes kind) const;
    static void Freeze(AnimalBehaviour& adult, bool frozen);

    Step step_ = Step::NotStarted;
    BabyTypes askingType_ = BabyTypes::None;
    bool arrivedThroughDoor_ = false;
};
