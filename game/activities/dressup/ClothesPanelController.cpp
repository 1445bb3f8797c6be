/*
 * Drives the clothes panel: taps on its lists arrive here and become calls to the
 * DressUpController that wear, remove, buy or show an ad. Enabling subscribes to the lists and
 * grows the panel; OnPanelAppear then opens the first category, loads its items and sets up the
 * category list. currentTypes_ ties it together: null before the first load, an empty list while
 * the outfit sets are open, otherwise the types of the open category. Reloaded cells come back
 * through the lists' events and are scaled in by ShowButton. selectedToUnload_ keeps references to
 * loaded cloth data until a later load or category change drops them.
 */
#include "game/activities/dressup/ClothesPanelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/activities/dressup/DressUpController.h"
#include "game/appearance/clothes/AnimalClothesManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/badges/NotificationDataManager.h"
#include "sdk/ads/AdServices.h"

// An empty list shares nothing, so the outfit-set category never overlaps another. Lists {A, B}
// and {B, C} do overlap, through B.
bool ClothesPanelController::Shares(const std::vector<ClothType>& a, const std::vector<ClothType>& b) {
    return std::any_of(a.begin(), a.end(), [&](ClothType t) { return std::find(b.begin(), b.end(), t) != b.end(); });
}

void ClothesPanelController::OnEnable() {
    engine::Ref<ClothesPanelController> self(this);
    // Turns a member function into a handler that does nothing once the panel is gone, as the
    // lists' events and the tween may outlast it.
    auto call = [self](void (ClothesPanelController::*method)()) {
        return [self, method] {
            if (ClothesPanelController* panel = self.Get()) (panel->*method)();
        };
    };
    if (clothesScroll) itemsReloaded_ = clothesScroll->OnDataReload += call(&ClothesPanelController::ScaleClothButtonsIn);
    if (clothSetScroll) setsReloaded_ = clothSetScroll->OnDataReload += call(&ClothesPanelController::ScaleSetButtonsIn);
    if (clothTypesScroll) typesInit_ = clothTypesScroll->OnInitComplete += call(&ClothesPanelController::OnTypeButtonInit);
    for (ClothPanelScrollController* list : std::initializer_list<ClothPanelScrollController*>{clothesScroll, clothTypesScroll, clothSetScroll}) {
        if (list) list->ToggleScroll(false);
    }
    if (clothSetScroll) clothSetScroll->Show(false);
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(GetTransform(), 1.0f, 0.25f).OnComplete(call(&ClothesPanelController::OnPanelAppear));
}

void ClothesPanelController::OnDisable() {
    if (clothesScroll) clothesScroll->OnDataReload -= itemsReloaded_;
    if (clothSetScroll) clothSetScroll->OnDataReload -= setsReloaded_;
    if (clothTypesScroll) clothTypesScroll->OnInitComplete -= typesInit_;
    itemsReloaded_ = setsReloaded_ = typesInit_ = 0;
    if (clothesScroll) {
        for (ClothButton* button : clothesScroll->Cells()) button->OnClick.UnsubscribeAll(this);
    }
    if (clothTypesScroll) {
        for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) button->OnButtonClick.UnsubscribeAll(this);
    }
}

void ClothesPanelController::OnPanelAppear() {
    if (clothTypesScroll) clothTypesScroll->ToggleScroll(true);
    if (clothesScroll) clothesScroll->ToggleScroll(true);
    // currentTypes_ has to be set before the category list is initialized, since that list's
    // SetCell reads it to decide which button does not answer.
    if (dressUpController && dressUpController->GetAnimalClothesManager()) {
        InitClothTypes(dressUpController->GetAnimalClothesManager()->CurrentItems());
    } else {
        InitClothTypes({});
    }
    if (clothTypesScroll) clothTypesScroll->Initialize();
}

void ClothesPanelController::SetFoodClothesData(std::map<ClothType, ClothSkinsCacheManager::ItemList> clothes) {
    // Stored only: the items join the list the next time LoadClothType runs for their type.
    foodGameClothes_ = std::move(clothes);
}

std::string ClothesPanelController::WornItemOfCurrentTypes(const OrderedMap<ClothType, std::string>& worn) const {
    if (!currentTypes_) return {};
    // The first match in the order of worn wins: if a category covers two types and both are worn,
    // one name is returned and the other item's button still answers.
    for (const auto& [type, name] : worn) {
        if (std::find(currentTypes_->begin(), currentTypes_->end(), type) != currentTypes_->end()) return name;
    }
    return {};
}

void ClothesPanelController::InitClothTypes(const OrderedMap<ClothType, std::string>& worn) {
    currentTypes_ = clothTypesScroll ? clothTypesScroll->TypesOf(0) : nullptr;
    if (!currentTypes_) {
        engine::Log::Error("DressUp: the category list is empty");
        return;
    }
    // With the flag off, the next category tap is carried out in full even if it names the
    // category loaded here.
    isFirstTimeLoaded_ = false;
    LoadClothType(WornItemOfCurrentTypes(worn));
}

void ClothesPanelController::LoadClothType(const std::string& currentItemName) {
    if (!currentTypes_) return;
    auto& cache = ClothSkinsCacheManager::instance();
    ClothSkinsCacheManager::ItemList regular = cache.LoadRegularClothesByTypes(*currentTypes_);
    std::vector<std::shared_ptr<const ClothData>> items = regular;
    for (ClothType type : *currentTypes_) {
        if (auto it = foodGameClothes_.find(type); it != foodGameClothes_.end()) {
            items.insert(items.end(), it->second.begin(), it->second.end());
        }
    }
    // The comparator below reads both items, so empty entries must go first. The stable sort keeps
    // regular items ahead of the added ones on a tie: regular orders 1 and 2 with an added 1 give
    // regular 1, added 1, regular 2.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    if (clothesScroll) clothesScroll->InitData(items, currentItemName.empty() ? std::string("_") : currentItemName);
    // The old selection is dropped only now, while the new one is already held, so an object in
    // both never loses its last reference in between.
    UnloadCurrentDataCache();
    selectedToUnload_ = std::move(regular);
    hasSelectedToUnload_ = true;
}

void ClothesPanelController::UnloadCurrentDataCache() {
    if (!hasSelectedToUnload_) return;
    selectedToUnload_.clear();
    hasSelectedToUnload_ = false;
}

bool ClothesPanelController::IsClothAdLockedAndNotOwned(const ClothData& item) {
    // Looks at the recorded unlocks alone, unlike ClothItemScroll::IsClothUnlocked, which also
    // accepts an item some animal wears.
    return item.UnlockType() == LockType::Ad && !PlayerDataManager::Instance().IsClothUnlocked(item.Type(), item.Name());
}

void ClothesPanelController::LoadClothSets() {
    UnloadCurrentDataCache();
    availableSets_.clear();
    hasSets_ = true;
    std::vector<std::shared_ptr<const ClothData>> toRelease;
    for (ClothSetData& set : ClothSkinsCacheManager::instance().LoadRegularClothSets()) {
        const auto& parts = set.SetParts();
        // One ad item not yet owned hides the whole set: with two parts owned and the third an
        // unowned ad item, the set does not appear. Empty parts are passed over, and a set without
        // a part list is kept.
        const bool hidden = parts && std::any_of(parts->begin(), parts->end(), [](const auto& part) {
                                return part && IsClothAdLockedAndNotOwned(*part);
                            });
        if (hidden) {
            toRelease.insert(toRelease.end(), parts->begin(), parts->end());
        } else {
            availableSets_.push_back(std::make_shared<const ClothSetData>(std::move(set)));
        }
    }
    for (const auto& asset : engine::Resources::LoadAll(IAP1_SETS_FOLDER)) {
        if (!asset) continue;
        if (auto set = ClothSetData::Read(*asset)) {
            availableSets_.push_back(std::make_shared<const ClothSetData>(std::move(*set)));
        } else {
            engine::Log::Error("DressUp: '" + asset->path + "' is not an outfit set");
        }
    }
    std::stable_sort(availableSets_.begin(), availableSets_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    selectedToUnload_ = std::move(toRelease);
    hasSelectedToUnload_ = true;
    if (clothSetScroll) {
        clothSetScroll->Show(true);
        clothSetScroll->InitData(availableSets_);
    }
}

void ClothesPanelController::UnloadSets() {
    if (hasSets_) {
        availableSets_.clear();
        hasSets_ = false;
    }
    if (clothSetScroll) {
        for (ClothSetButton* button : clothSetScroll->Cells()) button->UnloadData();
    }
}

void ClothesPanelController::ClearButtonData() {
    if (clothesScroll) {
        for (ClothButton* button : clothesScroll->Cells()) button->ClearData();
    }
}

void ClothesPanelController::OnClothTypeClick(ClothTypes types) {
    if (!types) return;
    if (!types->empty()) {
        UnloadCurrentDataCache();
        UnloadSets();
        if (clothSetScroll) clothSetScroll->Show(false);
        // This compares pointers, which works because TypesOf returns the same object for a
        // category while the category count stays the same. A tap on the open category therefore
        // stops short of ChangeClothType, unless the flag was cleared to force it.
        if (types != currentTypes_ || !isFirstTimeLoaded_) {
            if (clothTypesScroll) {
                for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) {
                    button->SetInteractable(!button->Types || !Shares(*button->Types, *types));
                }
            }
            // Set before the call, so that anything it reaches through CurrentTypes or
            // LoadClothType sees the new category.
            currentTypes_ = types;
            if (dressUpController) dressUpController->ChangeClothType();
            isFirstTimeLoaded_ = true;
        }
        return;
    }
    if (clothesScroll) {
        for (ClothButton* button : clothesScroll->Cells()) button->GetGameObject().SetActive(false);
    }
    // Here the order is the other way round: when this call starts, currentTypes_ still names the
    // category being left.
    if (dressUpController) dressUpController->OnSetButtonClick();
    currentTypes_ = types;
    if (clothSetScroll) {
        // Zero scale keeps cells from an earlier visit out of sight until ScaleSetButtonsIn grows
        // them.
        for (ClothSetButton* button : clothSetScroll->Cells()) button->ContentParentTransform().SetLocalScale({0, 0, 0});
    }
    if (clothTypesScroll) {
        for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) {
            button->SetInteractable(button->Types && !button->Types->empty());
        }
    }
}

void ClothesPanelController::ReloadCurrentTypes() {
    if (!currentTypes_) return;
    // OnClothTypeClick would not load the category already open again, so the flag is cleared
    // first.
    isFirstTimeLoaded_ = false;
    OnClothTypeClick(currentTypes_);
}

void ClothesPanelController::ShowClothSets() { OnClothTypeClick(std::make_shared<const std::vector<ClothType>>()); }

void ClothesPanelController::OnClothClick(std::shared_ptr<const ClothData> item, bool isUnlocked) {
    if (!item) return;
    if (item->IsRemoveEntry()) {
        OnRemoveClothClick();
        // "_" replaces the removed item's name; otherwise a cell filled later by scrolling would
        // still treat that item as worn and not answer.
        if (clothesScroll) clothesScroll->SetItemName("_");
        return;
    }
    if (isUnlocked) {
        CheckForCategoryNotificationRemove();
        if (dressUpController) dressUpController->ChangeCloth(*item);
        if (clothesScroll) {
            // Two steps are needed: the loop updates the cells in the view now, and the stored
            // name serves the cells filled later.
            for (ClothButton* button : clothesScroll->Cells()) button->SetInteractable(!button->IsThisClothButton(*item));
            clothesScroll->SetItemName(item->Name());
        }
        return;
    }
    if (dressUpController == nullptr) return;
    switch (item->UnlockType()) {
        case LockType::Ad:
            // Without rewarded ads an ad item is sold for coins, which matches the price button it
            // then shows.
            if (Wrenfield::AdServices::RewardedAdsEnabled()) {
                dressUpController->TryShowAd(item);
            } else {
                dressUpController->TryBuyCloth(item);
            }
            break;
        case LockType::Coins:
            dressUpController->TryBuyCloth(item);
            break;
        default:
            break;
    }
}

void ClothesPanelController::OnRemoveClothClick() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::Pop);
    if (dressUpController) dressUpController->RemoveCloth();
    // An empty name makes every button in the view answer, the remove entry's included.
    UpdateClothesInteraction({});
}

void ClothesPanelController::UnlockCloth(std::shared_ptr<const ClothData> item) {
    if (!item) return;
    bool found = false;
    if (clothesScroll) {
        for (ClothButton* button : clothesScroll->Cells()) {
            if (!button->IsThisClothButton(*item)) continue;
            button->Unlock();
            found = true;
        }
    }
    // The item's button may have scrolled out of the list meanwhile: it is unlocked and
    // worn all the same.
    if (!found) engine::Log::Info("DressUp: " + item->Name() + " was unlocked outside the shown list");
    // Passing true skips the lock-type switch, so the item is put on without a second ad or
    // purchase.
    OnClothClick(item, true);
}

void ClothesPanelController::OnClothSetClick(std::shared_ptr<const ClothSetData> set, int price) {
    if (!set || dressUpController == nullptr) return;
    if (set->IsRemoveEntry() || !set->SetParts()) {
        dressUpController->RemoveAllClothes(true);
        return;
    }
    // Below 1 nothing is left to pay, so the set goes on directly. With a price of 300,
    // TryBuyClothSet has to succeed first, and afterwards the buttons in the view work out their
    // prices again.
    if (price < 1) {
        CheckForSetCategoryNotificationRemove();
        dressUpController->ApplySet(*set);
        return;
    }
    if (dressUpController->TryBuyClothSet(*set, price)) {
        dressUpController->ApplySet(*set);
        if (clothSetScroll) clothSetScroll->RefreshButtonLockStates();
    }
}

void ClothesPanelController::UpdateClothesInteraction(const std::string& currentItemName) {
    if (!clothesScroll) return;
    for (ClothButton* button : clothesScroll->Cells()) {
        button->SetInteractable(currentItemName.empty() || !button->Data || button->Data->Name() != currentItemName);
    }
}

void ClothesPanelController::AddClothButtonCallback(ClothButton& button) {
    // SetCell calls this each time it fills a reused cell. Without the unsubscribe, a cell filled
    // three times would report one tap three times.
    button.OnClick.UnsubscribeAll(this);
    engine::Ref<ClothesPanelController> self(this);
    button.OnClick.Subscribe(this, [self](std::shared_ptr<const ClothData> item, bool unlocked) {
        if (ClothesPanelController* panel = self.Get()) panel->OnClothClick(std::move(item), unlocked);
    });
}

void ClothesPanelController::SetTypeButtonCallback(ClothTypeButton& button) {
    button.OnButtonClick.UnsubscribeAll(this);
    engine::Ref<ClothesPanelController> self(this);
    button.OnButtonClick.Subscribe(this, [self](ClothTypes types) {
        if (ClothesPanelController* panel = self.Get()) panel->OnClothTypeClick(std::move(types));
    });
}

void ClothesPanelController::AddClothSetCallback(ClothSetButton& button) {
    button.OnClick.UnsubscribeAll(this);
    engine::Ref<ClothesPanelController> self(this);
    button.OnClick.Subscribe(this, [self](std::shared_ptr<const ClothSetData> set, int price) {
        if (ClothesPanelController* panel = self.Get()) panel->OnClothSetClick(std::move(set), price);
    });
}

void ClothesPanelController::RefreshTypeButtonNotifications() {
    if (!clothTypesScroll) return;
    for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) button->RefreshNotification();
}

void ClothesPanelController::CheckForCategoryNotificationRemove() {
    if (!clothesScroll || !currentTypes_) return;
    const NotificationDataManager& badges = NotificationDataManager::Instance();
    // Goes through the whole data list, not just the cells in the view, so one badge far down
    // keeps the category's badge on.
    for (const auto& entry : clothesScroll->ButtonData) {
        if (entry && badges.PendingNotificationExists(ClothButton::NotificationKey(entry->Name()), NotificationType::Clothes)) return;
    }
    if (!clothTypesScroll) return;
    for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) {
        if (button->Types && Shares(*button->Types, *currentTypes_)) button->ClearNotification();
    }
}

void ClothesPanelController::CheckForSetCategoryNotificationRemove() {
    if (!clothSetScroll) return;
    const NotificationDataManager& badges = NotificationDataManager::Instance();
    // Starts past the take-off-all entry: five sets make six entries, of which 1 to 5 are checked.
    for (std::size_t i = 1; i < clothSetScroll->ButtonData.size(); ++i) {
        const auto& entry = clothSetScroll->ButtonData[i];
        if (entry && badges.PendingNotificationExists(ClothSetButton::NotificationKey(entry->ItemName()), NotificationType::Clothes)) return;
    }
    if (clothTypesScroll) {
        for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) {
            if (button->Types && button->Types->empty()) {
                button->ClearNotification();
                return;
            }
        }
    }
    // No cell of the set category was found, so its badge is cleared by key instead, built in the
    // form of ClothTypeButton::NotificationKey with the dress-up id RegularDressup and the id -1.
    NotificationDataManager::Instance().ClearNotification(
        std::string(EnumName(NotificationLocation::ClothesTypes)) + "RegularDressup_-1", NotificationType::Clothes);
}

void ClothesPanelController::ScaleClothButtonsIn() {
    std::vector<engine::Transform*> transforms;
    if (clothesScroll) {
        for (ClothButton* button : clothesScroll->ClothButtons) transforms.push_back(&button->ContentParentTransform());
    }
    ShowButton(transforms);
}

void ClothesPanelController::ScaleSetButtonsIn() {
    std::vector<engine::Transform*> transforms;
    if (clothSetScroll) {
        for (ClothSetButton* button : clothSetScroll->ClothButtons) transforms.push_back(&button->ContentParentTransform());
    }
    ShowButton(transforms);
}

void ClothesPanelController::OnTypeButtonInit() {
    std::vector<engine::Transform*> transforms;
    if (!clothTypesScroll) return;
    for (ClothTypeButton* button : clothTypesScroll->ClothTypeButtons()) {
        if (button->Types && currentTypes_) button->SetInteractable(!Shares(*button->Types, *currentTypes_));
        transforms.push_back(&button->Transform());
    }
    ShowButton(transforms);
}

void ClothesPanelController::ShowButton(const std::vector<engine::Transform*>& transforms, float step) {
    float delay = 0.0f;
    int index = 0;
    for (engine::Transform* transform : transforms) {
        // The stagger ends one place before the count, and the buttons from there on share one
        // delay. If the count were 6, a step of 0.1 would give 0, 0.1, 0.2, 0.3 and 0.4, then
        // remainingItemScaleInTime for the sixth and the rest.
        if (index >= SCALE_IN_ITEM_COUNT - 1) {
            delay = remainingItemScaleInTime;
        } else {
            delay = step * static_cast<float>(index);
        }
        ++index;
        // A tween still running from an earlier load would keep writing the scale, so it is ended
        // before the reset to zero.
        engine::Tweens::Kill(*transform);
        transform->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(*transform, 1.0f, 0.35f).SetEase(engine::Ease::OutBounce).SetDelay(delay);
    }
}
