// ClothesPanelController: the clothes panel of the dress-up scene. It decides what its
// three lists show (a category's items, or the outfit sets), loads and releases their
// assets, routes taps on items and sets to the DressUpController, keeps the chosen
// category and the worn item non-interactable, clears the categories' new-item badges and
// scales the buttons in.
//
//   panel->OnClothTypeClick(hatCategoryTypes);   // the hats, after a short dim
//   panel->ShowClothSets();                      // the outfit sets
//   panel->UnlockCloth(*hat);                    // bought or unlocked by an ad: equip it
//
// Badge keys (type Clothes): "ClothesItems_<item>", "ClothesSets_<set>" and
// "ClothesTypes" + dress-up id + "_" + category id (the sets category has id -1).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/activities/dressup/ClothPanelLists.h"
#include "game/appearance/clothes/ClothSkinsCacheManager.h"

namespace engine {
class Transform;
}
class DressUpController;

class ClothesPanelController : public engine::Behaviour {
public:
    static constexpr int SCALE_IN_ITEM_COUNT = 7;
    static constexpr const char* IAP1_SETS_FOLDER = "Clothes/ClothesSets/IAP1";

    ClothItemScroll* clothesScroll = nullptr;
    ClothTypeScroll* clothTypesScroll = nullptr;
    ClothSetScroll* clothSetScroll = nullptr;
    DressUpController* dressUpController = nullptr;
    float remainingItemScaleInTime = 0.1f;

    const ClothTypes& CurrentTypes() const { return currentTypes_; }
    DressUpController* GetDressUpController() const { return dressUpController; }
    ClothItemScroll* ClothesScroll() const { return clothesScroll; }
    const std::vector<std::shared_ptr<const ClothSetData>>* AvailableSets() const {
        return hasSets_ ? &availableSets_ : nullptr;
    }

    void SetFoodClothesData(std::map<ClothType, ClothSkinsCacheManager::ItemList> clothes);
    void InitClothTypes(const OrderedMap<ClothType, std::string>& worn);
    void LoadClothType(const std::string& currentItemName);
    void LoadClothSets();
    void OnClothTypeClick(ClothTypes types);
    void ReloadCurrentTypes();
    void ShowClothSets();
    void OnClothClick(std::shared_ptr<const ClothData> item, bool isUnlocked);
    void OnClothSetClick(std::shared_ptr<const ClothSetData> set, int price);
    void UnlockCloth(std::shared_ptr<const ClothData> item);
    void UpdateClothesInteraction(const std::string& currentItemName);
    void UnloadCurrentDataCache();
    void UnloadSets();
    void ClearButtonData();
    void AddClothButtonCallback(ClothButton& button);
    void SetTypeButtonCallback(ClothTypeButton& button);
    void AddClothSetCallback(ClothSetButton& button);
    void RefreshTypeButtonNotifications();
    static bool IsClothAdLockedAndNotOwned(const ClothData& item);
    // The name of the first worn item whose type is one of the current types ("" when none).
    std::string WornItemOfCurrentTypes(const OrderedMap<ClothType, std::string>& worn) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPanelAppear();
    void OnRemoveClothClick();
    void CheckForCategoryNotificationRemove();
    void CheckForSetCategoryNotificationRemove();
    void ScaleClothButtonsIn();
    void ScaleSetButtonsIn();
    void OnTypeButtonInit();
    void ShowButton(const std::vector<engine::Transform*>& transforms, float step = 0.075f);
    static bool Shares(const std::vector<ClothType>& a, const std::vector<ClothType>& b);

    ClothTypes currentTypes_;
    std::map<ClothType, ClothSkinsCacheManager::ItemList> foodGameClothes_;
    std::vector<std::shared_ptr<const ClothSetData>> availableSets_;
    bool hasSets_ = false;
    std::vector<std::shared_ptr<const ClothData>> selectedToUnload_;
    bool hasSelectedToUnload_ = false;
    bool isFirstTimeLoaded_ = false;
    engine::SubscriptionId itemsReloaded_ = 0, setsReloaded_ = 0, typesInit_ = 0;
};
