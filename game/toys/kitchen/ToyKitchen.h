// ToyKitchen: the second room's kitchen, where the player feeds one adult. A creature
// dropped on it jumps in (always with a jump), the camera zooms onto the kitchen, the
// room's buttons and food tray give way to the kitchen's food menu, and every 9 s the
// creature asks for a food in its thought bubble. A food dragged from the menu onto it is
// eaten with a reaction by the food's kind (hot, cold, sour, tasty) and, when it was the
// food asked for, with hearts and a reaction for wanted foods. The oven, the cabinets and
// the pot can be tapped meanwhile. Done takes the creature out to room depth 2; leaving
// after more than 90 s in the room may show an interstitial behind the loading screen.
// A creature that walks into the kitchen by itself turns hungry instead of entering.
//
//   kitchen->EquipToy(creature, false, false);   // the visit starts
//   kitchen->OnDoneClick();                      // and ends
//
// The foods are the data asset "Food/KitchenFoods"; without it the menu stays empty, no
// food is asked for, and Done still ends the visit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/data/ContentData.h"
#include "game/toys/base/ToyBase.h"
#include "game/toys/kitchen/KitchenAppliances.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Collider2D;
class ParticleSystem;
class Transform;
}  // namespace engine
class ParticlesController;
class KitchenAreaTrigger;
class KitchenFoodItem;
class KitchenToyUiManager;

struct AnimalFoodReaction {
    std::string name;
    SpineAni animation;
    std::shared_ptr<engine::AudioClip> sound;
    float soundDelay = 0.0f;
    const SpineAni& Animation() const { return animation; }
    const std::shared_ptr<engine::AudioClip>& Sound() const { return sound; }
    float SoundDelay() const { return soundDelay; }
};

class ToyKitchen : public ToyBase {
public:
    static constexpr const char* KITCHEN_CLAIMED_KEY = "KitchenClaimed";
    static constexpr const char* KITCHEN_AVAILABLE_KEY = "KitchenAvailable";
    static constexpr float DISEMBARK_Z = 2.0f;
    static constexpr const char* FOOD_PATH = "Food/KitchenFoods";
    static constexpr float ASK_FOR_FOOD_INTERVAL = 9.0f;
    static constexpr float SPECIAL_ITEM_SHOW_CHANCE = 0.3f;
    static constexpr float MIN_CAM_RAISE_AMOUNT = 0.4f;
    static constexpr float MAX_CAM_RAISE_AMOUNT = 0.6f;
    static constexpr float TOY_COLLIDER_ENABLE_DELAY = 12.0f;
    static constexpr float SHOW_AD_AFTER_TIME_IN_SCENE = 90.0f;
    static constexpr float MIN_ZOOM_SIZE = 2.45f;
    static constexpr float MAX_ZOOM_SIZE = 3.3f;

    // --- template -----------------------------------------------------------------------
    std::string foodPath = FOOD_PATH;
    engine::Vector2 cameraZoomOffset{0.0f, 1.0f};
    float cameraZoomTime = 1.0f;
    float cameraZoomSize = 2.9f;  // on an 18:9 screen
    // Where the thought bubble naming the wanted food stands over a creature that came
    // without one (adults are built without a bubble).
    engine::Vector3 bubbleOffset{0.9f, 2.7f, -0.2f};
    engine::Ref<KitchenToyUiManager> ui;
    KitchenToyAnimationController* animationController = nullptr;
    engine::Transform* eatTarget = nullptr;
    InteractableKitchenPart oven, cabinetLeft, cabinetRight, pot;
    engine::Ref<KitchenAreaTrigger> kitchenArea;  // adults and babies around the counter
    // Crumbs in the eaten food's two colours (its first two systems), the pot's steam, the
    // hearts over a creature that got the food it asked for.
    ParticlesController* foodParticles = nullptr;
    engine::ParticleSystem* steamParticles = nullptr;
    engine::ParticleSystem* heartParticles = nullptr;
    // The area's two colliders: the adults' box waits behind the counter, out of every
    // creature's way, and slides to the front while a creature is in; the babies' box is on
    // only then.
    engine::Collider* activityCollider = nullptr;
    engine::Collider2D* activityTrigger = nullptr;
    std::vector<AnimalFoodReaction> wantedFoodReactions;
    std::vector<AnimalFoodReaction> animalFoodReactions;

    // --- run time -----------------------------------------------------------------------
    engine::Vector3 cameraZoomPositionFixed;
    float cameraZoomSizeFixed = 0.0f;
    std::shared_ptr<const KitchenFoodsData> foods;
    std::vector<InteractableKitchenPart*> kitchenParts;
    float askForFoodTimer = ASK_FOR_FOOD_INTERVAL;
    float initialActivityColliderZ = 0.0f;
    float scaleCof = 1.0f;
    bool showOvenItem = false;
    bool showCabinetItem = false;
    bool canReactToPot = true;
    const KitchenFoodTypeData* wantedFood = nullptr;
    std::vector<SoundHandle> queuedReactionSounds;
    SoundHandle potSound;  // the pot's cooking loop while it cooks
    engine::Ref<KitchenFoodItem> ActiveDraggableItem;

    // The zoomed camera's upward shift for a screen aspect (width over height).
    static float CameraRaise(float aspect);
    // The zoomed camera's size for a screen aspect: `zoomSize` on 18:9, within [2.45, 3.3].
    static float ZoomSize(float zoomSize, float aspect);
    void ComputeCameraTarget(float aspect);

    engine::Transform* EatTarget() const { return eatTarget; }
    void OnFoodPickUp();
    void EatSequence(const engine::Color& main, const engine::Color& secondary, const KitchenFoodTypeData& food);
    void ResetToWaiting();
    void StopWaitingAnims();
    void OnOvenItemUsed() { showOvenItem = false; }
    void OnCabinetItemUsed() { showCabinetItem = false; }
    void OnDoneClick();
    bool CanQueueCorrectFoodReaction(const KitchenFoodTypeData& food) const;
    void TryQueueReactionAnim(const KitchenFoodTypeData& food);
    void TryShowSuggestion();
    // Whether the oven and the left cabinet hold a special food this visit.
    void SetSpecialItemVisibility();

    // The appliances.
    void ToggleOven();
    void ToggleCabinetLeft();
    void ToggleCabinetRight();
    void StartPotCooking();
    void CloseOpenDoors();
    void TogglePartColliders(bool enabled);

    void OnEnable() override;
    void OnDisable() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void EquipedUpdate() override {}
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void LoadFoods();
    void PartInteraction(InteractableKitchenPart& part, float duration);
    void CutOffReactionSounds();
    void QueueCreature(const SpineAni& animation, bool loop, std::function<void()> onStart = nullptr,
                       std::function<void()> onComplete = nullptr);
    void PlayKitchenAnimalSound(AnimalSounds sound, bool spatial, float delay = 0.0f);
    // A reaction's own clip, at the kitchen after its delay; cut off with the other reactions.
    void PlayReactionClip(const AnimalFoodReaction& reaction);
    void QueueReaction(const AnimalFoodReaction& reaction, bool withSound, std::function<void()> onComplete = nullptr);
    void TryShowInterstitial();
    void SubscribeParts();
    engine::Routine FoodWait();
    engine::Routine ReenableToyCollider();
    engine::Routine PotReaction(float delay);

    engine::RoutineHandle foodWaitRoutine;
    engine::SubscriptionId doneSubscription_ = 0;
    engine::SubscriptionId ovenItemUsed_ = 0;
    engine::SubscriptionId cabinetItemUsed_ = 0;
    bool partsSubscribed_ = false;
};
