// The cells of the clothes panel's three lists: a category button (ClothTypeButton), an
// item button with its lock controls (ClothButton) and an outfit-set button with the set's
// price (ClothSetButton). Each is a HoldButton that shrinks while pressed; its taps reach
// the panel through its OnClick / OnButtonClick event.
//
//   button->SetData(item, item->IconScale(), unlocked);   // icon, price or ad button, badge
//   setButton->SetData(set);                               // picture, price, border, badge
//
// Lock controls of an item by its state: unlocked shows none; a locked Coins item, and a
// locked Ad item while rewarded ads are unavailable, show the price button; a locked Ad
// item with rewarded ads shows the ad button; a locked Special item shows its lock icon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/framework/LockBadgeItem.h"
#include "game/framework/data/ContentData.h"
#include "game/framework/ui/HoldButton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class NotificationController;

using ClothTypes = std::shared_ptr<const std::vector<ClothType>>;

class ClothTypeButton : public HoldButton {
public:
    engine::ui::Button* button = nullptr;
    engine::ui::Image* buttonImage = nullptr;
    NotificationController* notification = nullptr;
    // The frame the open category (the one whose button does not answer) wears over its picture.
    engine::GameObject* openMark = nullptr;

    ClothTypes Types;
    engine::Event<ClothTypes> OnButtonClick;

    // The badge key of a category: "ClothesTypes" + dress-up id + "_" + id.
    static std::string NotificationKey(const std::string& dressupId, int id);
    void SetData(const ClothTypeButtonData& data, ClothTypes types, const std::string& dressupId);
    bool Interactable() const;
    void SetInteractable(bool value);
    void RefreshNotification();
    void ClearNotification();
    engine::Transform& Transform();

    void Start() override;
};

class ClothButton : public HoldButton, public LockBadgeItem {
public:
    engine::ui::Button* button = nullptr;
    engine::ui::Image* clothingImage = nullptr;
    engine::Transform* contentParentTransform = nullptr;
    engine::GameObject* btnBuy = nullptr;
    engine::GameObject* btnAd = nullptr;
    engine::GameObject* btnLock = nullptr;
    engine::GameObject* LockIcon = nullptr;
    engine::ui::Text* txtBuyPrice = nullptr;
    NotificationController* notification = nullptr;

    std::shared_ptr<const ClothData> Data;
    bool isUnlocked = false;
    engine::Event<std::shared_ptr<const ClothData>, bool> OnClick;

    static std::string NotificationKey(const std::string& itemName);
    void SetData(std::shared_ptr<const ClothData> data, float iconScale, bool unlocked);
    void SetUnlockButtons();
    void Unlock();
    bool IsThisClothButton(const ClothData& item) const;
    void ClearData();
    void SetLockButtonVisibility(bool visible) override;
    bool Interactable() const;
    void SetInteractable(bool value);
    engine::Transform& ContentParentTransform();
    // The tap of the main, price, ad and lock buttons.
    void Clicked();

    void Start() override;
};

class ClothSetButton : public HoldButton {
public:
    engine::ui::Image* image = nullptr;
    engine::GameObject* border = nullptr;
    engine::ui::Button* button = nullptr;
    engine::GameObject* coinsButton = nullptr;
    engine::ui::Text* priceText = nullptr;
    NotificationController* notification = nullptr;
    engine::Transform* contentParentTransform = nullptr;

    std::shared_ptr<const ClothSetData> Data;
    int PartPrice = 0;
    engine::Event<std::shared_ptr<const ClothSetData>, int> OnClick;

    static std::string NotificationKey(const std::string& setName);
    void SetData(std::shared_ptr<const ClothSetData> data);
    // The coins still to pay: the prices of the parts not yet unlocked that are sold for
    // coins (every such part while rewarded ads are unavailable).
    void UpdateLockStatus();
    void UnloadData();
    engine::Transform& ContentParentTransform();
    void Clicked();

    void Start() override;
};
