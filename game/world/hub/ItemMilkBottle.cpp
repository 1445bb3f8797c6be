/*
 * Runs the milk bottle from its first appearance to the drink. showState covers appearing:
 * ShowWithDelay either shows it at once or lets Update count down to Show, which also starts the
 * one-time tutorial. The inherited state covers carrying: while dragged, DetectAnimal notes a
 * newborn or an adult under the bottle, and UpdateDraggingLogic uses that note once the touch
 * ends. A served newborn also stops the drag hint.
 */
#include "game/world/hub/ItemMilkBottle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/framework/hints/HintBase.h"
#include "game/framework/hints/HintManager.h"
#include "game/framework/input/InputProvider.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/hub/HubSounds.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

// StopForFood has to count as able to eat: dragging food over an adult puts it in that state, and
// the drop checks again. Without it the stopped adult would refuse the meal. Eating and
// EatingBottle fall to the default, so a meal under way is not restarted.
bool CreatureCanEat(const AnimalBehaviour& creature) {
    switch (creature.State()) {
        case AnimalState::Walking:
        case AnimalState::Waiting:
        case AnimalState::WaitingForFood:
        case AnimalState::StopForFood:
        case AnimalState::Hungry:
        case AnimalState::TransitioningWalkState:
            return true;
        default:
            return false;
    }
}

void SetBabyCollidersActive(bool active) {
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr) return;
    for (const auto& baby : animals->BabyAnimals) {
        auto* behaviour = baby ? baby->GetComponent<AnimalBabyBehaviour>() : nullptr;
        if (behaviour && behaviour->circleCollider) behaviour->circleCollider->SetEnabled(active);
    }
}

void ItemMilkBottle::Init() {
    ItemBehaviour::Init();
    tagFilter = BABY_TAG;
    adultTagFilter = ADULT_TAG;
    attentionPlaying = false;
}

// A saved value above 0 means the tutorial has run, so the wait is skipped. Otherwise the object
// is active but its image is off, and OnTouch turns touches away until Show enables it.
void ItemMilkBottle::ShowWithDelay() {
    GetGameObject().SetActive(true);
    if (SavedData::GetInt(TUTORIAL_KEY, 0) > 0) {
        Show();
        return;
    }
    showState = ShowState::Delay;
    delayTimer = 0.0f;
    if (image) image->SetEnabled(false);
}

void ItemMilkBottle::Show() {
    ItemBehaviour::Show();
    GetGameObject().SetActive(true);
    showState = ShowState::Show;
    if (image) image->SetEnabled(true);
    ShowTutorial();
}

// Runs once per save, because the key is written as 1 whether or not a hint follows. The hint
// needs a newborn, no spawned adults and no hint already held in hintIndex; it points at the first
// newborn that still exists.
void ItemMilkBottle::ShowTutorial() {
    if (SavedData::GetInt(TUTORIAL_KEY, 0) == 1) return;
    PlayAttentionAnim();
    PlayAttentionEffect();
    HubSounds::PlayUI(UISounds::BottleShown);
    SavedData::SetInt(TUTORIAL_KEY, 1);
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr || animals->SpawnedAnimalCount() > 0 || hintIndex != -1) return;
    HintManager* hints = HintManager::Instance();
    for (const auto& baby : animals->BabyAnimals) {
        if (!baby || hints == nullptr) continue;
        hintIndex = hints->StartHint(std::make_shared<DragFromScreenToWorldHint>(&GetTransform(), &baby->GetTransform(),
                                                                                  engine::Vector3{0, 2, 0}, 1.8f, 0.3f));
        break;
    }
}

void ItemMilkBottle::PlayAttentionAnim() { attentionPlaying = true; }

// Leaving Delay here also drops a countdown in progress, so the bottle cannot show itself later.
void ItemMilkBottle::Hide() {
    showState = ShowState::Hide;
    if (image) image->SetEnabled(false);
    GetGameObject().SetActive(false);
}

void ItemMilkBottle::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (image && !image->Enabled()) return;
    attentionPlaying = false;
    // Keeps the grab point under the finger: with the bottle at x 3 and the touch at 2.5 the
    // offset is 0.5, so a touch moved to 4 puts the bottle at 4.5.
    touchOffset = GetTransform().Position() - touch->pos;
    touchOffset.z = 0.0f;
    HubSounds::PlayUI(UISounds::Pop);
    ItemBehaviour::OnTouch(touch);
}

void ItemMilkBottle::CancelInteraction(bool force) {
    ItemBehaviour::CancelInteraction(force);
    attentionPlaying = false;
}

// Resetting to -1 marks that no hint is held, so a second call does nothing.
void ItemMilkBottle::TryHideHint() {
    if (hintIndex == -1) return;
    if (HintManager* hints = HintManager::Instance()) hints->StopHint(hintIndex, true);
    hintIndex = -1;
}

// Both targets are cleared first and the search stops at the first tagged collider, so at most one
// of them is set afterwards.
void ItemMilkBottle::DetectAnimal() {
    animalBaby = nullptr;
    animal = nullptr;
    const engine::Vector3 at = GetTransform().Position();
    for (engine::Collider2D* collider : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {1.0f, 1.0f}, 0.0f)) {
        engine::GameObject& object = collider->GetGameObject();
        if (object.CompareTag(tagFilter)) {
            auto* baby = object.GetComponent<AnimalBabyBehaviour>();
            if (baby == nullptr) baby = object.GetComponentInParent<AnimalBabyBehaviour>();
            animalBaby = baby;
            return;
        }
        if (object.CompareTag(adultTagFilter)) {
            animal = object.GetComponentInParent<AnimalBehaviour>();
            return;
        }
    }
}

void ItemMilkBottle::UpdateDraggingLogic() {
    const bool touching = activeTouch && activeTouch->active;
    // Detection stops with the touch, so the release acts on the target found in the last touching
    // frame.
    if (touching) DetectAnimal();
    if ((animalBaby || animal) && !touching) {
        // The cancel comes first so that the states set below are the ones that remain. A target
        // that cannot eat, or a newborn that is not Hungry, leaves the result of the cancel in
        // place.
        CancelInteraction(false);
        if (AnimalBehaviour* adult = animal.Get(); adult && CreatureCanEat(*adult)) {
            adult->SetState(AnimalState::EatingBottle);
            state = ItemState::Hidden;
            PlaceAtSlot();
            SetBabyCollidersActive(true);
        } else if (AnimalBabyBehaviour* baby = animalBaby.Get(); baby && baby->Status() == AnimalBabyStatus::Hungry) {
            TryHideHint();
            baby->ChangeStatus(AnimalBabyStatus::Eat);
            PlaceAtSlot();
            state = ItemState::None;
        }
        return;
    }
    if (AnimalBehaviour* adult = animal.Get();
        adult && CreatureCanEat(*adult) && adult->State() != AnimalState::StopForFood) {
        adult->SetState(AnimalState::StopForFood);
    }
}

void ItemMilkBottle::Update() {
    if (showState == ShowState::Delay) {
        delayTimer += engine::Time::DeltaTime();
        // With frames of 0.5 s the eighth brings the timer to 4.0 and shows the bottle.
        if (delayTimer >= delay) Show();
        return;
    }
    switch (state) {
        case ItemState::Returning:
            ReturnToInitialPosition();
            break;
        case ItemState::Dragging:
            UpdateDraggingLogic();
            // The drop may already have ended the drag; going on would cancel a second time and
            // could undo a Hidden or None state just set.
            if (state != ItemState::Dragging) break;
            if (activeTouch && activeTouch->active) {
                GetTransform().SetPosition({activeTouch->pos.x + touchOffset.x, activeTouch->pos.y + touchOffset.y,
                                            GetTransform().Position().z});
                UpdateCameraPosition();
            } else {
                CancelInteraction(false);
            }
            break;
        default:
            if (slot != nullptr) PlaceAtSlot();
            break;
    }
}
