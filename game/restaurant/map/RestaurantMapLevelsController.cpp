/*
 * Turns one restaurant's saved record into what its map column shows, and turns clicks and won
 * levels back into record changes. Sections and data->levels are matched by index, and StateOf
 * derives a recipe's state from isUnlocked_, the saved level counts and that index. Init fills the
 * column once. After that, buying and winning follow one path: store the change through Save, then
 * call UpdateRecipeStates to derive the states again from the new record. The buying paths end by
 * raising an event with the result. Saving has to come before the refresh, because the refresh
 * reads the record and not the sections.
 */
#include "game/restaurant/map/RestaurantMapLevelsController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "game/restaurant/map/FoodMapLevelsController.h"
#include "game/world/eggrewards/EggGiftBox.h"
#include "game/framework/data/EggRewardsData.h"
#include "sdk/ads/AdServices.h"

using engine::Tweens;

// --- the buy panel ----------------------------------------------------------------------------

void RestaurantBuyPanel::SetPanelState(bool available) {
    if (txtPrice != nullptr) txtPrice->GetGameObject().SetActive(available);
    if (lockIcon != nullptr) lockIcon->SetActive(!available);
}

void RestaurantBuyPanel::SetPrice(const std::string& text) {
    if (txtPrice != nullptr) txtPrice->SetText(text);
}

// --- the restaurant ---------------------------------------------------------------------------

namespace {

// A shared, default-made record that lets Saved return a reference even when there is nothing to
// refer to. Being static, it outlives the callers that hold that reference.
const RestaurantLevelPlayerData& NoRecord() {
    static const RestaurantLevelPlayerData none;
    return none;
}

}  // namespace

// Falls back to the empty record when there is no data or nothing is stored for this type, so
// callers read defaults and need no null check.
const RestaurantLevelPlayerData& RestaurantMapLevelsController::Saved() const {
    if (!data) return NoRecord();
    const RestaurantLevelPlayerData* saved = PlayerDataManager::Instance().RestaurantLevelsData().get(data->type);
    return saved != nullptr ? *saved : NoRecord();
}

// The change runs on the player's stored record, found by data->type. Without data there is no
// key, so the call does nothing.
void RestaurantMapLevelsController::Save(const std::function<void(RestaurantLevelPlayerData&)>& change) {
    if (data) PlayerDataManager::Instance().ModifyAndSaveRestaurantData(data->type, change);
}

// The column's rectangle: a UI object's rect transform is a component beside its transform.
float RestaurantMapLevelsController::Width() const {
    const auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    return rect != nullptr ? rect->GetRect().width : 0.0f;
}

// Uses the scene's marker if one is set and this object's own position otherwise. The depth is
// flattened to zero in both cases.
engine::Vector3 RestaurantMapLevelsController::InitialRestaurantAnimalPosition() const {
    engine::Vector3 at = initialRestaurantAnimalPosition ? initialRestaurantAnimalPosition->Position() : GetTransform().Position();
    at.z = 0.0f;
    return at;
}

engine::Vector3 RestaurantMapLevelsController::BuyButtonPositionX() const {
    RestaurantBuyPanel* panel = buyPanel.Get();
    if (panel != nullptr && panel->buildingButton != nullptr) return panel->buildingButton->GetTransform().Position();
    return GetTransform().Position();
}

EggGiftBox* RestaurantMapLevelsController::GiftBox() const { return giftBox.Get(); }

// A locked restaurant is never complete, whatever its sections say. Empty section slots are
// skipped and do not count against it.
bool RestaurantMapLevelsController::IsAllLevelsUnlocked() const {
    if (!isUnlocked_) return false;
    for (const auto& section : foodLevelSections) {
        if (section && !section->IsAllLevelsUnlocked()) return false;
    }
    return true;
}

// An unlocked restaurant counts at once, even with nothing left to buy. The sections are searched
// only while it is locked.
bool RestaurantMapLevelsController::UnlockedOrHasAvailableToBuy() const {
    if (isUnlocked_) return true;
    for (const auto& section : foodLevelSections) {
        if (section && section->State() == RecipeState::Buy) return true;
    }
    return false;
}

bool RestaurantMapLevelsController::HasFoodType(FoodType food) const {
    return data && RecipeProgress::IndexOf(data->levels, food).has_value();
}

void RestaurantMapLevelsController::OnEnable() {
    for (auto& section : foodLevelSections) {
        FoodMapLevelsController* recipe = section.Get();
        // These subscriptions capture this, so they are kept in bindings_ and removed together in
        // OnDisable.
        bindings_.Bind(recipe, recipe->OnPlay, this, [this] { OnPlayRecipeClick(); });
        bindings_.Bind(recipe, recipe->OnLevelsBought, this,
                       [this](FoodType food, int unlocked, bool ok) { OnFoodLevelsBought(food, unlocked, ok); });
        bindings_.Bind(recipe, recipe->OnShowLevelsUnlockAd, this, [this](FoodType food) { OnShowLevelsUnlockAd(food); });
    }
    RestaurantBuyPanel* panel = buyPanel.Get();
    if (panel != nullptr && panel->buildingButton != nullptr) {
        // The click handler holds a Ref and tests it, so a click arriving after this controller is
        // gone does nothing.
        engine::Ref<RestaurantMapLevelsController> self(this);
        buyClickId_ = panel->buildingButton->onClick += [self] {
            if (self) self->OnBuyClick();
        };
    }
}

void RestaurantMapLevelsController::OnDisable() {
    bindings_.UnbindAll();
    RestaurantBuyPanel* panel = buyPanel.Get();
    // An id of zero means no click handler was added. Resetting it afterwards keeps a second
    // OnDisable from removing the same id again.
    if (panel != nullptr && panel->buildingButton != nullptr && buyClickId_ != 0) panel->buildingButton->onClick -= buyClickId_;
    buyClickId_ = 0;
}

// The order matters: SetActive sets isUnlocked_ first, because LoadFoodLevels derives each
// recipe's state from it. The gift box comes last and is set up only when data exists, since the
// animal type that selects its egg and reward is stored there.
void RestaurantMapLevelsController::Init(const EggRewardsData& rewards, bool previousRestaurantCompleted,
                                         const engine::Vector3& homeButton) {
    const RestaurantLevelPlayerData& saved = Saved();
    SetActive(saved.IsUnlocked, false);
    if (RestaurantBuyPanel* panel = buyPanel.Get()) panel->SetPrice("<sprite=0> " + std::to_string(Price()));
    LoadFoodLevels();
    SetAvailableToBuy(previousRestaurantCompleted);
    EggGiftBox* box = giftBox.Get();
    if (box == nullptr || !data) return;
    const EggRewardsPlayerData* egg = PlayerDataManager::Instance().EggRewardAnimalsData().get(data->lockedAnimalType);
    const LockedEggRewardAnimal* reward = rewards.Find(data->lockedAnimalType);
    // The box is hidden when its egg has already been unlocked or when no reward is defined for
    // this animal. Later code treats an inactive box as one that must not be unlocked.
    if ((egg != nullptr && egg->IsEggUnlocked) || reward == nullptr) {
        box->GetGameObject().SetActive(false);
        return;
    }
    box->Init(*reward, saved.IsUnlocked, homeButton);
}

void RestaurantMapLevelsController::SetAvailableToBuy(bool available) {
    isAvailable_ = available;
    if (RestaurantBuyPanel* panel = buyPanel.Get()) panel->SetPanelState(available);
}

// SetActive changes isUnlocked_, which feeds every recipe state, so all of them are derived again
// from index 0.
void RestaurantMapLevelsController::SetActiveWithLevels(bool bought) {
    SetActive(bought, true);
    UpdateRecipeStates(0);
}

// Switches between the two looks of the column: the buy panel while locked, the recipe sections
// once bought. It changes only isUnlocked_ and the visuals. The record is saved by the caller.
void RestaurantMapLevelsController::SetActive(bool bought, bool animate) {
    isUnlocked_ = bought;
    RestaurantBuyPanel* panel = buyPanel.Get();
    if (panel != nullptr && panel->buildingButton != nullptr) panel->buildingButton->SetInteractable(!bought);
    if (panel != nullptr) {
        if (bought && animate && panel->buildingButton != nullptr) {
            engine::Transform& button = panel->buildingButton->GetTransform();
            // Ends any tween still running on the button, so that it does not compete with the
            // shrink for the same scale.
            Tweens::Kill(button);
            engine::Ref<RestaurantBuyPanel> ref(panel);
            // The panel stays active until the shrink ends, otherwise the button would vanish at
            // once. The Ref covers a panel destroyed during those 0.7 seconds.
            Tweens::Scale(button, 0.0f, 0.7f).OnComplete([ref] {
                if (ref) ref->GetGameObject().SetActive(false);
            });
        } else {
            panel->GetGameObject().SetActive(!bought);
        }
    }
    for (auto& section : foodLevelSections) {
        if (!section) continue;
        engine::GameObject& go = section->GetGameObject();
        go.SetActive(bought);
        if (bought && animate) {
            // Starts from zero scale so the section grows into view. Without animation the scale
            // is left untouched.
            go.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
            Tweens::Scale(go.GetTransform(), 1.0f, 0.7f);
        }
    }
}

// Reads data without a check, so callers must make sure it is set. LoadFoodLevels and
// UpdateRecipeStates both return early without it.
RecipeState RestaurantMapLevelsController::StateOf(std::size_t i) const {
    return RecipeProgress::StateFor(isUnlocked_, Saved().FoodUnlockedLevels, data->levels, i);
}

void RestaurantMapLevelsController::LoadFoodLevels() {
    if (!data) return;
    const std::vector<int>& saved = Saved().FoodUnlockedLevels;
    // Stops at the shorter of the two lists. With four recipes and three sections, indexes 0 to 2
    // are loaded and the fourth recipe has no button to fill.
    for (std::size_t i = 0; i < data->levels.size() && i < foodLevelSections.size(); ++i) {
        if (FoodMapLevelsController* section = foodLevelSections[i].Get()) {
            section->LoadData(data->levels[i], RecipeProgress::Counter(saved, i), StateOf(i));
        }
    }
}

// Refreshes states from the given index onward and leaves earlier recipes alone. It sets only the
// state; the level counts come from LoadFoodLevels or the sections themselves.
void RestaurantMapLevelsController::UpdateRecipeStates(std::size_t from) {
    if (!data) return;
    for (std::size_t i = from; i < foodLevelSections.size() && i < data->levels.size(); ++i) {
        if (FoodMapLevelsController* section = foodLevelSections[i].Get()) section->SetState(StateOf(i), false);
    }
}

// A recipe's play button: the map opens this restaurant's serving scene.
void RestaurantMapLevelsController::OnPlayRecipeClick() { OnPlay(scene); }

// Answers a section's purchase attempt. A failed attempt changes nothing in the record but is
// still passed on through OnBuyRecipe, so the listener learns of both outcomes.
void RestaurantMapLevelsController::OnFoodLevelsBought(FoodType food, int unlocked, bool success) {
    if (!data) return;
    const auto i = RecipeProgress::IndexOf(data->levels, food);
    if (!i) return;
    if (success) {
        Save([&](RestaurantLevelPlayerData& record) { RecipeProgress::StoreBought(record.FoodUnlockedLevels, *i, unlocked); });
        // Starts after the bought recipe: buying index 1 refreshes index 2 and up.
        UpdateRecipeStates(*i + 1);
    }
    OnBuyRecipe(success, data->levels[*i], *this);
}

void RestaurantMapLevelsController::OnShowLevelsUnlockAd(FoodType food) {
    if (!data) return;
    const auto i = RecipeProgress::IndexOf(data->levels, food);
    if (!i) return;
    engine::Ref<RestaurantMapLevelsController> self(this);
    const std::size_t index = *i;
    // The listener receives this callback and decides when to run it. By then the column may be
    // gone, so the Ref, the index and the section are all checked again before unlocking.
    OnShowRecipeUnlockAd(data->levels[index], *this, [self, index] {
        if (self && index < self->foodLevelSections.size() && self->foodLevelSections[index]) {
            self->foodLevelSections[index]->UnlockLevels();
        }
    });
}

// Does nothing unless the restaurant is available, has data and is still locked, so a second click
// after a purchase cannot charge again.
void RestaurantMapLevelsController::OnBuyClick() {
    if (!isAvailable_ || !data || isUnlocked_) return;
    PlayerDataManager& player = PlayerDataManager::Instance();
    // Having exactly the price is enough: 100 coins buy a price of 100, while 99 raise
    // OnBuyRestaurant with false and leave everything unchanged.
    if (player.Coins() < data->price) {
        OnBuyRestaurant(false, *data);
        return;
    }
    if (SoundController* sounds = SoundController::Instance()) {
        if (data->price < 1) {
            sounds->PlayAnimalSound(AnimalSounds::EggHatch);
        } else {
            sounds->PlayUISound(UISounds::Buy);
        }
        sounds->PlayAnimalSound(AnimalSounds::AnimalBirthday);
    }
    CoinsBar::TryPay(data->price, nullptr);  // the map's bar follows in UpdateAfterPurchase
    SetActive(true, true);
    // Must precede UpdateRecipeStates, which reads the record again. The event comes last, so
    // listeners see the restaurant already unlocked and saved.
    Save([](RestaurantLevelPlayerData& record) { record.IsUnlocked = true; });
    UpdateRecipeStates(0);
    OnBuyRestaurant(true, *data);
}

// Called with the food of a won level. RecipeProgress decides whether the win counts, the section
// advances itself, and its new count is then stored. Returns the section's own answer, or false
// when nothing could be advanced.
bool RestaurantMapLevelsController::TryUnlockNextLevel(FoodType food) {
    if (!data || data->levels.empty()) return false;
    if (!RecipeProgress::CanUnlockLevel(data->levels, Saved().FoodUnlockedLevels, food)) return false;
    const std::size_t i = RecipeProgress::IndexOf(data->levels, food).value_or(0);
    if (i >= foodLevelSections.size() || !foodLevelSections[i]) return false;
    FoodMapLevelsController& section = *foodLevelSections[i];
    const bool lit = section.UnlockNextLevel();
    const int unlocked = section.UnlockedLevels();
    Save([&](RestaurantLevelPlayerData& record) { RecipeProgress::StoreWon(record.FoodUnlockedLevels, i, unlocked); });
    // Starts at the recipe itself, unlike after a purchase, so its own state is derived again
    // along with those after it.
    UpdateRecipeStates(i);
    return lit;
}

// Opens at most one free recipe per call: the first section in order that has a price of zero, is
// in the Buy state and has levels. Returns true if it clicked one, so a caller can tell whether
// anything opened.
bool RestaurantMapLevelsController::CheckForNewUnlockedContent() {
    const bool adsAvailable = Wrenfield::AdServices::RewardedAdsEnabled();
    for (auto& ref : foodLevelSections) {
        FoodMapLevelsController* section = ref.Get();
        if (section == nullptr || section->Price() != 0 || section->State() != RecipeState::Buy) continue;
        // A recipe without levels cannot be bought; the chain passes it by.
        if (section->Data() == nullptr || section->Data()->levels.empty()) continue;
        // An ad-locked recipe is left for the player while rewarded ads are enabled. When they are
        // not, it opens here like any other free recipe.
        if (section->IsLockedByAd() && adsAvailable) continue;
        section->OnRecipeClick();
        if (EggGiftBox* box = giftBox.Get(); box && box->GetGameObject().ActiveSelf()) box->Unlock();
        return true;
    }
    return false;
}

// Searches from the end, so the furthest recipe in the Buy or Active state wins. If none matches,
// position is reset to the default vector and the result is false.
bool RestaurantMapLevelsController::GetActivePointPosition(engine::Vector3& position) const {
    for (auto it = foodLevelSections.rbegin(); it != foodLevelSections.rend(); ++it) {
        const FoodMapLevelsController* section = it->Get();
        if (section == nullptr) continue;
        if (section->State() == RecipeState::Buy || section->State() == RecipeState::Active) {
            position = section->GetAnimalPlacePosition();
            return true;
        }
    }
    position = {};
    return false;
}

void RestaurantMapLevelsController::DebugUnlockAll() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::EggHatch);
    for (auto& section : foodLevelSections) {
        if (section) section->UnlockAllLevels();
    }
    if (EggGiftBox* box = giftBox.Get(); box && box->GetGameObject().ActiveSelf()) box->Unlock();
}

// Completes one recipe per call, the last Active one that still has levels to unlock.
void RestaurantMapLevelsController::DebugCompleteRecipe() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::EggHatch);
    for (auto it = foodLevelSections.rbegin(); it != foodLevelSections.rend(); ++it) {
        FoodMapLevelsController* section = it->Get();
        if (section != nullptr && section->State() == RecipeState::Active && !section->IsAllLevelsUnlocked()) {
            section->UnlockAllLevels();
            return;
        }
    }
}
