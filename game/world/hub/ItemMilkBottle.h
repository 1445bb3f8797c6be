// ItemMilkBottle: the bottle a child drags onto a hungry newborn to feed it. It follows
// the finger while held; let go over a hungry newborn it feeds it, and it always goes
// back to its place. The food tray that holds it comes with the room's other food.
#pragma once

#include "engine/math/Vector3.h"
#include "game/framework/input/Touchable.h"

class ItemMilkBottle : public Touchable {
public:
    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Start() override;
    void Update() override;

private:
    void Release();

    engine::Vector3 home_;
};
