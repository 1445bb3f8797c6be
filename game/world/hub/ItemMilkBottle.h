// ItemMilkBottle: the tray's milk bottle. A child drags it onto a hungry newborn (which
// then drinks) or onto an adult that can eat (which drinks from it); let go anywhere else
// it glides back to its slot. On the very first run it appears 4 s after it is asked for,
// with its attention animation, the stars, the "BottleShown" sound and a drag hint to the
// newborn; afterwards it appears at once.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/ItemBehaviour.h"

class AnimalBabyBehaviour;
class AnimalBehaviour;

class ItemMilkBottle : public ItemBehaviour {
public:
    enum class ShowState : int { Delay = 0, Show = 1, Hide = 2 };
    static constexpr const char* TUTORIAL_KEY = "Tutorial_show_milk_bottle";
    static constexpr const char* BABY_TAG = "AnimalBaby";
    static constexpr const char* ADULT_TAG = "Animal";

    ShowState showState = ShowState::Hide;
    engine::Vector3 touchOffset;
    engine::Ref<AnimalBabyBehaviour> animalBaby;
    engine::Ref<AnimalBehaviour> animal;
    std::string adultTagFilter = ADULT_TAG;
    engine::SpriteRenderer* image = nullptr;  // the bottle takes touches only while it is enabled
    std::string attentionAnim = "attention";
    float delay = 4.0f;
    float delayTimer = 0.0f;
    int hintIndex = -1;
    bool attentionPlaying = false;

    ItemMilkBottle() {
        itemType = ItemType::MilkBottle;
        tagFilter = BABY_TAG;
    }

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Init() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    void CancelInteraction(bool force) override;

    void ShowWithDelay();
    void ShowTutorial();
    void PlayAttentionAnim();
    void DetectAnimal();
    void UpdateDraggingLogic();
    void TryHideHint();
};

// The adult-eating rule the food items share: walking, waiting, waiting or stopped for food,
// hungry, or between walk states.
bool CreatureCanEat(const AnimalBehaviour& creature);
// Newborns' colliders off while a food item is dragged, so they neither take nor block it.
void SetBabyCollidersActive(bool active);
