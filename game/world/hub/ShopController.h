// ShopController: the egg shop popup. Every creature kind is one button: a kind sold for
// coins shows its price and is bought with a tap (its egg appears in the room at once); a
// kind that lives in the room is shown as owned and a tap brings it into view; other kinds
// show how they are obtained (a key, a chef hat, or the two parents to match).
//
//   shop->Initialize();                        // the room, while it loads its creatures
//   shop->ShowShop(NO_ENUM_VALUE);             // the shop button; or a kind to scroll to
//   shop->OnBabyBought += [](BabyTypes kind) { ... };
//
// Prices and kinds come from the creature dataset (AnimalsSpawnDataset::ASSET).
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/OrderedMap.h"
#include "game/framework/data/MatchingSchemeData.h"
#include "game/framework/popups/PopupController.h"
#include "game/world/hub/AnimalSpawnData.h"
#include "game/world/badges/NotificationController.h"

class UiCreatureFigure;

class ShopItemButton : public engine::Behaviour {
public:
    engine::ui::Button* button = nullptr;
    engine::ui::Button* priceButton = nullptr;
    engine::ui::Text* priceLabel = nullptr;
    engine::GameObject* keyMarker = nullptr;
    engine::ui::Image* keyImage = nullptr;
    engine::ui::Image* shadowImage = nullptr;
    engine::GameObject* chefHatIcon = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::GameObject* nameObj = nullptr;
    // The kind's own egg, or the grown creature as it looks in the room once it lives there:
    // a UI skeleton standing in the button's icon area.
    UiCreatureFigure* figure = nullptr;
    float eggPixelsPerUnit = 70.0f;
    float adultPixelsPerUnit = 42.0f;
    engine::Color activeColor = engine::Color::White();
    engine::Color inactiveColor{0.6f, 0.6f, 0.6f, 1.0f};
    NotificationController* notification = nullptr;  // the kind's new-item badge
    std::shared_ptr<AnimalSpawnData> animalData;
    engine::Color iconColor = engine::Color::White();

    engine::Event<>& OnClick() { return button->onClick; }
    // A tap on the price tag is a tap on the button itself.
    void HandlePriceButtonClick() {
        if (button != nullptr) button->onClick.Invoke();
    }
    const AnimalSpawnData* AnimalData() const { return animalData.get(); }

    void SetAnimalData(std::shared_ptr<AnimalSpawnData> record, bool isPurchasable, bool isPurchased, bool showKey,
                       bool showHat);
    void SetKeySprite(const engine::PlaceholderLook& sprite, bool hasShadow);
    void UpdateTeleportStatus();
    void Deactivate();
    void ResetColorAndScale();
    void PlayPulsateAnimation();
    // A tap it cannot pay for: the egg pulses and the price shows red for a moment.
    void PlayNotEnoughAnimation();
    void TryShowAvailableToBuy();

private:
    void ShowFigure(bool adult);
};

class ShopController : public PopupController {
public:
    static constexpr const char* HATCHED_EGG_PATH = "HatchedEggs";
    static constexpr float CAMERA_MOVE_DURATION = 0.8f;
    static constexpr float SCROLL_DURATION_SECONDS = 0.4f;
    static constexpr float SCROLL_LOCAL_TARGET_Y_OFFSET = -200.0f;
    static constexpr int NO_KIND = INT_MIN;

    std::vector<ShopItemButton*> requiredShopButtons;
    std::vector<BabyTypes> eggRewardKinds;  // the sticker-locked kinds
    AnimalsSpawnDataset animalsData;
    MatchingSchemeData matchingSchemeData;
    engine::ui::RectTransform* content = nullptr;
    engine::Event<BabyTypes> OnBabyBought;

    ShopController() { popupType = Popups::Shop; }

    const OrderedMap<BabyTypes, ShopAnimalData>& ShopAnimals() const { return shopAnimals_; }
    const MatchingSchemeData& MatchingScheme() const { return matchingSchemeData; }

    void Initialize();
    void ShowShop(int notifiedBabyEgg);
    // True when some kind is not bought and costs strictly less than the player's coins.
    bool CanPurchaseAnAnimal() const;
    void UpdateShopAnimal(BabyTypes kind, bool isPurchased);
    void UpdateTeleportStatus(BabyTypes kind);
    static bool IsAnimalUnlocked(BabyTypes kind);
    // Every creature of the shop free of coins, for the run (a developer's cheat).
    static bool FreeBabies() { return freeBabies_; }
    static void SetFreeBabies(bool free) { freeBabies_ = free; }
    bool IsPurchased(const AnimalSpawnData& record) const;
    static bool IsPurchasableByCoins(const AnimalSpawnData& record);
    const engine::PlaceholderLook* GetAnimalEggSprite(BabyTypes kind) const;

    void HandleButtonClick(const AnimalSpawnData& record);
    void OnBuy(BabyTypes kind);
    void RefreshShop();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ConfirmAnimalPurchase(BabyTypes kind);
    void GoToFoodGame(BabyTypes kind);
    bool TrySpawnCombinationAnimalsNearMergeMachine(const AnimalCombination& combination);
    void ShowAnimalCombinationHint(const AnimalCombination& combination);
    ShopItemButton* ButtonOf(BabyTypes kind) const;
    engine::Routine ScrollTo(engine::Ref<ShopItemButton> target);
    void BindButtons();

    OrderedMap<BabyTypes, ShopAnimalData> shopAnimals_;
    BabyTypes animalUnlockFood = BabyTypes::None;
    float contentHeight = 0.0f;
    bool initialized_ = false;
    static inline bool freeBabies_ = false;
};
