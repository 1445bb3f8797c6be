// ItemBirthdayCake: the tray's birthday cake. Dragged over an adult that can eat, the adult
// stops and waits; let go over it while it stands on the ground, the party starts with it
// as the birthday creature and the cake is back in its slot. Anywhere else the cake glides
// back. Newborns' colliders are off while it is carried.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/input/ItemBehaviour.h"

class AnimalBehaviour;
class BirthdayController;

class ItemBirthdayCake : public ItemBehaviour {
public:
    engine::Ref<BirthdayController> birthdayController;
    engine::Vector3 touchOffset;
    engine::Ref<AnimalBehaviour> animal;

    ItemBirthdayCake() { itemType = ItemType::BirthdayCake; }

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    void CancelInteraction(bool force) override;

    AnimalBehaviour* DetectAnimal() const;
};
