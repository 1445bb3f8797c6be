/*
 * Carries a food box from its slot to an adult and starts the meal. OnTouch begins the carry;
 * Update then moves the box with the finger and hands over to UpdateDraggingLogic, which looks for
 * an adult beneath it. A drop on one that can eat sets Hidden, held until that adult leaves
 * Eating, while other drops go through CancelInteraction.
 */
#include "game/world/hub/ItemFoodBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/hub/HubSounds.h"
#include "game/world/hub/ItemMilkBottle.h"

// The first overlapping collider with the tag ends the search, so the result is null if its
// parents hold no AnimalBehaviour, even when another adult overlaps too.
AnimalBehaviour* ItemFoodBox::DetectAnimal() const {
    const engine::Vector3 at = GetTransform().Position();
    for (engine::Collider2D* collider : engine::Physics2D::OverlapBoxAll({at.x, at.y}, {1.0f, 1.0f}, 0.0f)) {
        if (collider->GetGameObject().CompareTag(tagFilter)) {
            return collider->GetGameObject().GetComponentInParent<AnimalBehaviour>();
        }
    }
    return nullptr;
}

void ItemFoodBox::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    touchOffset = GetTransform().Position() - touch->pos;
    touchOffset.z = 0.0f;
    ItemBehaviour::OnTouch(touch);
    SetBabyCollidersActive(false);
    HubSounds::PlayUI(UISounds::Pop);
}

void ItemFoodBox::CancelInteraction(bool force) {
    ItemBehaviour::CancelInteraction(force);
    SetBabyCollidersActive(true);
}

void ItemFoodBox::Show() {
    ItemBehaviour::Show();
    GetGameObject().SetActive(true);
}

void ItemFoodBox::Hide() { GetGameObject().SetActive(false); }

void ItemFoodBox::UpdateDraggingLogic() {
    animal = DetectAnimal();
    AnimalBehaviour* adult = animal.Get();
    if (adult && CreatureCanEat(*adult) && adult->State() != AnimalState::StopForFood) {
        adult->SetState(AnimalState::StopForFood);
    }
    // The adult is stopped above while the finger is still down; the lines below run only on
    // release.
    if (activeTouch && activeTouch->active) return;
    if (adult == nullptr || !CreatureCanEat(*adult)) {
        CancelInteraction(false);
        return;
    }
    adult->SetState(AnimalState::Eating);
    activeTouch = nullptr;
    state = ItemState::Hidden;
    PlaceAtSlot();
    SetBabyCollidersActive(true);
}

void ItemFoodBox::Update() {
    switch (state) {
        case ItemState::Returning:
            ReturnToInitialPosition();
            break;
        case ItemState::Hidden:
            if (!animal || animal->State() != AnimalState::Eating) state = ItemState::None;
            PlaceAtSlot();
            break;
        case ItemState::Dragging:
            if (!activeTouch) {
                state = ItemState::Returning;
                break;
            }
            // The box moves only under an active touch, so a release is tested where the box was
            // last carried.
            if (activeTouch->active) {
                GetTransform().SetPosition({activeTouch->pos.x + touchOffset.x, activeTouch->pos.y + touchOffset.y,
                                            GetTransform().Position().z});
                UpdateCameraPosition();
            }
            UpdateDraggingLogic();
            break;
        default:
            PlaceAtSlot();
            break;
    }
}
