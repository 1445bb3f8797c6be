// ItemFoodBox: the tray's food box for adults. Dragged over an adult that can eat, the
// adult stops and waits; let go there, it eats and the box waits at its slot until the
// meal ends. Newborns' colliders are off while the box is carried.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/input/ItemBehaviour.h"

class AnimalBehaviour;

class ItemFoodBox : public ItemBehaviour {
public:
    engine::Ref<AnimalBehaviour> animal;
    engine::Vector3 touchOffset;

    ItemFoodBox() {
        itemType = ItemType::FoodBox;
        tagFilter = "Animal";
    }

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Update() override;
    void Show() override;
    void Hide() override;
    void CancelInteraction(bool force) override;

    AnimalBehaviour* DetectAnimal() const;
    void UpdateDraggingLogic();
};
