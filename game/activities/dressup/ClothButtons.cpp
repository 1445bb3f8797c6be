/*
 * Runs the dress-up buttons for clothing categories, single items and whole sets. SetData fills a
 * button from its data: object name, picture, lock or price state and notification badge. Start
 * hooks up the clicks, which clear the badge on item and set buttons, play a sound and raise an
 * event with the stored data. The buttons neither spend coins nor unlock anything in the player's
 * data, so the event's listener has to do that and then call Unlock or UpdateLockStatus to redraw
 * the button.
 */
#include "game/activities/dressup/ClothButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/badges/NotificationController.h"
#include "sdk/ads/AdServices.h"

namespace {

void PlayPop() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::Pop);
}

// Writes white with the given alpha, so any tint the image had is replaced. A null object or one
// without an Image is ignored.
void SetAlpha(engine::GameObject* object, float alpha) {
    if (object == nullptr) return;
    if (auto* image = object->GetComponent<engine::ui::Image>()) image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace

// --- ClothTypeButton --------------------------------------------------------------------------

void ClothTypeButton::Start() {
    // The handler holds a Ref instead of a raw this, and does nothing once the Ref no longer
    // yields the component.
    engine::Ref<ClothTypeButton> self(this);
    if (button) {
        button->onClick += [self] {
            ClothTypeButton* me = self.Get();
            if (me == nullptr) return;
            if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
            me->OnButtonClick(me->Types);
        };
    }
}

std::string ClothTypeButton::NotificationKey(const std::string& dressupId, int id) {
    // There is no separator between the location name and the dress-up id, unlike the keys of
    // items and sets. Id 3 in dress-up "x" gives the location name followed by "x_3".
    return std::string(EnumName(NotificationLocation::ClothesTypes)) + dressupId + "_" + std::to_string(id);
}

void ClothTypeButton::SetData(const ClothTypeButtonData& data, ClothTypes types, const std::string& dressupId) {
    Types = std::move(types);
    GetGameObject().SetName("ClothType_" + (data.name.empty() ? std::to_string(data.Id()) : data.name));
    if (buttonImage) {
        // An entry with an empty sprite name may go without a picture. Only a name that fails to
        // load is logged, and the previous look then stays on the button.
        if (auto look = engine::PlaceholderLook::Load(data.ButtonSprite())) {
            buttonImage->SetLook(*look);
        } else if (!data.ButtonSprite().empty()) {
            engine::Log::Error("DressUp: the category picture '" + data.ButtonSprite() + "' is missing");
        }
    }
    if (notification) notification->InitNotification(NotificationKey(dressupId, data.Id()), NotificationType::Clothes);
}

bool ClothTypeButton::Interactable() const { return button && button->Interactable(); }
void ClothTypeButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
    // The mark is the inverse of the interactable state: the open category shows its mark and
    // can't be pressed again.
    if (openMark) openMark->SetActive(!value);
}
void ClothTypeButton::RefreshNotification() {
    if (notification) notification->RefreshNotification();
}
void ClothTypeButton::ClearNotification() {
    if (notification) notification->TryRemoveNotification();
}
engine::Transform& ClothTypeButton::Transform() { return GetTransform(); }

// --- ClothButton --------------------------------------------------------------------------------

void ClothButton::Start() {
    engine::Ref<ClothButton> self(this);
    // The main button and the buy, ad and lock objects all lead to the same Clicked. The listener
    // therefore can't tell which one was pressed and has to decide from the item and its unlocked
    // flag.
    auto bind = [self](engine::GameObject* object) {
        if (object == nullptr) return;
        if (auto* b = object->GetComponent<engine::ui::Button>()) {
            b->onClick += [self] {
                if (ClothButton* me = self.Get()) me->Clicked();
            };
        }
    };
    if (button) bind(&button->GetGameObject());
    bind(btnBuy);
    bind(btnAd);
    bind(btnLock);
}

std::string ClothButton::NotificationKey(const std::string& itemName) {
    return std::string(EnumName(NotificationLocation::ClothesItems)) + "_" + itemName;
}

void ClothButton::SetData(std::shared_ptr<const ClothData> data, float iconScale, bool unlocked) {
    Data = std::move(data);
    isUnlocked = unlocked;
    // Null data leaves the button looking as it did, but Data is already empty by now, so later
    // clicks are ignored.
    if (!Data) return;
    GetGameObject().SetName(Data->IsRemoveEntry() ? std::string("Cloth_Remove") : "Cloth_" + Data->Name());
    if (clothingImage) {
        // Without an icon the previous look and size remain; offset and scale below are applied
        // either way.
        if (Data->Icon()) {
            clothingImage->SetLook(Data->Icon()->UiLook());
            engine::ui::RectOf(clothingImage->GetGameObject()).SetSizeDelta({Data->Icon()->width, Data->Icon()->height});
        }
        engine::ui::RectOf(clothingImage->GetGameObject()).SetAnchoredPosition({Data->IconXOffset(), Data->IconYOffset()});
        clothingImage->GetTransform().SetLocalScale({iconScale, iconScale, 1.0f});
    }
    // Reads Data and isUnlocked, so both must be assigned before this call.
    SetUnlockButtons();
    if (notification) {
        engine::ui::RectOf(notification->GetGameObject()).SetAnchoredPosition({Data->NotificationX(), Data->NotificationY()});
        notification->InitNotification(NotificationKey(Data->Name()), NotificationType::Clothes);
    }
}

void ClothButton::SetUnlockButtons() {
    const auto show = [](engine::GameObject* object, bool on) {
        if (object) object->SetActive(on);
    };
    // Unlocked items and the remove entry have nothing to buy, so all three overlays go off.
    if (!Data || isUnlocked || Data->IsRemoveEntry()) {
        show(LockIcon, false);
        show(btnAd, false);
        show(btnBuy, false);
        return;
    }
    const bool rewarded = Wrenfield::AdServices::RewardedAdsEnabled();
    const LockType lock = Data->UnlockType();
    // When rewarded ads are off, an Ad item falls back to being sold for coins. An Ad item priced
    // 50 shows the ad button while ads are on, and the buy button with "50" while they are off.
    const bool priced = lock == LockType::Coins || (lock == LockType::Ad && !rewarded);
    show(btnBuy, priced);
    show(btnAd, lock == LockType::Ad && rewarded);
    // A Special item is not sold here: it shows only its lock.
    show(LockIcon, lock == LockType::Special);
    if (priced && txtBuyPrice) txtBuyPrice->SetText(std::to_string(Data->Price()));
}

// Changes only this button's flag and overlays; the player's saved data is not touched here.
void ClothButton::Unlock() {
    isUnlocked = true;
    SetUnlockButtons();
}

bool ClothButton::IsThisClothButton(const ClothData& item) const {
    // Type and name together identify an item, so separately loaded copies of the same item still
    // match. A button without data matches nothing.
    return Data && Data->Type() == item.Type() && Data->Name() == item.Name();
}

void ClothButton::ClearData() {
    // Only the data is dropped; the picture and overlays stay until the next SetData. Until then
    // Clicked does nothing.
    if (!Data) return;
    Data.reset();
}

void ClothButton::SetLockButtonVisibility(bool visible) {
    // Fades by alpha instead of switching objects off, so the active states chosen by
    // SetUnlockButtons survive and turning visibility back on needs no recalculation.
    const float alpha = visible ? 1.0f : 0.0f;
    SetAlpha(btnAd, alpha);
    SetAlpha(btnBuy, alpha);
    if (txtBuyPrice) {
        engine::Color colour = txtBuyPrice->GetColor();
        colour.a = alpha;
        txtBuyPrice->SetColor(colour);
    }
}

bool ClothButton::Interactable() const { return button && button->Interactable(); }
void ClothButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}
engine::Transform& ClothButton::ContentParentTransform() {
    return contentParentTransform ? *contentParentTransform : GetTransform();
}

void ClothButton::Clicked() {
    if (!Data) return;
    if (notification) notification->TryRemoveNotification();
    PlayPop();
    // The unlocked flag travels with the item so that the listener can tell wearing it from having
    // to unlock it first.
    OnClick(Data, isUnlocked);
}

// --- ClothSetButton -----------------------------------------------------------------------------

void ClothSetButton::Start() {
    engine::Ref<ClothSetButton> self(this);
    auto bind = [self](engine::ui::Button* b) {
        if (b == nullptr) return;
        b->onClick += [self] {
            if (ClothSetButton* me = self.Get()) me->Clicked();
        };
    };
    bind(button);
    // The price button is optional and may have no Button component; bind accepts null for both
    // cases. It raises the same event as the main button.
    bind(coinsButton ? coinsButton->GetComponent<engine::ui::Button>() : nullptr);
}

std::string ClothSetButton::NotificationKey(const std::string& setName) {
    return std::string(EnumName(NotificationLocation::ClothesSets)) + "_" + setName;
}

void ClothSetButton::SetData(std::shared_ptr<const ClothSetData> data) {
    Data = std::move(data);
    if (!Data) return;
    GetGameObject().SetName(Data->IsRemoveEntry() || !Data->SetParts() ? std::string("ClothSet_Remove")
                                                                        : "ClothSet_" + Data->ItemName());
    if (image && Data->Sprite()) {
        image->SetLook(Data->Sprite()->UiLook());
        // Native size first. It is what remains for an entry without parts, or for a sprite whose
        // height is zero.
        engine::ui::RectOf(image->GetGameObject()).SetSizeDelta({Data->Sprite()->width, Data->Sprite()->height});
    }
    // An entry without parts is the remove entry: it has no price, frame or badge, and returns
    // before any of them is set up.
    if (!Data->SetParts()) {
        if (coinsButton) coinsButton->SetActive(false);
        if (border) border->SetActive(false);
        if (notification) notification->GetGameObject().SetActive(false);
        return;
    }
    if (image && Data->Sprite() && Data->Sprite()->height > 0.0f) {
        // Scales the sprite to a height of MaxIconSize and keeps its proportions. A 200 by 400
        // sprite with a maximum of 100 gets factor 0.25 and becomes 50 by 100. The height check
        // above prevents a division by zero.
        const float factor = Data->MaxIconSize() / Data->Sprite()->height;
        engine::ui::RectOf(image->GetGameObject())
            .SetSizeDelta({Data->Sprite()->width * factor, Data->Sprite()->height * factor});
    }
    UpdateLockStatus();
    if (notification) {
        auto& rect = engine::ui::RectOf(notification->GetGameObject());
        // Only the height comes from the data; the badge keeps its horizontal position.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, Data->NotificationY()});
        notification->InitNotification(NotificationKey(Data->ItemName()), NotificationType::Clothes);
    }
    if (border) border->SetActive(true);
}

void ClothSetButton::UpdateLockStatus() {
    if (!Data || !Data->SetParts()) return;
    // The sum is rebuilt from zero on each call, so this can be repeated whenever a part is
    // unlocked. Without a new call, Clicked would go on sending the old price.
    PartPrice = 0;
    const bool rewarded = Wrenfield::AdServices::RewardedAdsEnabled();
    const PlayerDataManager& player = PlayerDataManager::Instance();
    for (const auto& part : *Data->SetParts()) {
        // Null parts and parts the player already owns cost nothing.
        if (!part || player.IsClothUnlocked(part->Type(), part->Name())) continue;
        // With rewarded ads on, an Ad part is left out of the coin price. Locked parts of 100
        // (Coins) and 50 (Ad) make 100 with ads on and 150 with ads off.
        if (part->UnlockType() == LockType::Coins || !rewarded) PartPrice += part->Price();
    }
    // A total of 0 hides the price button, and the old text behind it is left as it is.
    if (coinsButton) coinsButton->SetActive(PartPrice >= 1);
    if (PartPrice >= 1 && priceText) priceText->SetText(std::to_string(PartPrice));
}

void ClothSetButton::UnloadData() {
    // The remove entry keeps its data, so it still responds to clicks after an unload.
    if (!Data || !Data->SetParts()) return;
    Data.reset();
}

engine::Transform& ClothSetButton::ContentParentTransform() {
    return contentParentTransform ? *contentParentTransform : GetTransform();
}

void ClothSetButton::Clicked() {
    if (!Data) return;
    if (notification) notification->TryRemoveNotification();
    PlayPop();
    // Sends the price from the last UpdateLockStatus, not a fresh sum.
    OnClick(Data, PartPrice);
}
