/*
 * Runs the egg shop from its list of buttons to a bought egg, and draws each button. Initialize
 * builds the table of bought kinds, RefreshShop pushes it into the buttons, and a tap goes through
 * HandleButtonClick, which brings a living creature into view, buys an egg, starts the food game
 * or points at the two parents. Buttons and dataset records are paired by index, so both lists
 * must keep the same order. Click handlers live only while the popup is enabled. Living creatures
 * are looked up in AnimalDataManager, while the table remembers purchases for the shop itself.
 */
#include "game/world/hub/ShopController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/data/EggRewardsData.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/HubSounds.h"
#include "game/world/hub/MatchingMachine.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/rooms/MainRoom.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"

namespace {

// The room's own manager wins over the global instance. The result can still be null, so ShowShop
// tests it before use.
PopupsManager* Popups_() {
    RoomBase* room = RoomBase::instance();
    if (room && room->popupsManager) return room->popupsManager.Get();
    return PopupsManager::Instance();
}

// The coins bar's value comes first and the saved amount serves only when no bar exists.
// TryShowAvailableToBuy reads coins in the same order.
int PlayerCoins() {
    if (CoinsBar* bar = CoinsBar::Instance()) return bar->Value();
    return PlayerDataManager::Instance().Coins();
}

// Null both without a room and in a room whose display is of another type, so callers need one
// null test for the two cases.
ItemsDisplayMainRoom* MainDisplay() {
    RoomBase* room = RoomBase::instance();
    return room ? dynamic_cast<ItemsDisplayMainRoom*>(room->itemsDisplay.Get()) : nullptr;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void ShopController::Initialize() {
    RoomCallLog::Record("ShopController.Initialize");
    // Datasets already filled in are kept; the game's assets are loaded only into empty ones.
    if (animalsData.spawnData.empty()) animalsData = AnimalsSpawnDataset::Game();
    if (matchingSchemeData.combinations.empty()) matchingSchemeData = MatchingSchemeData::Game();
    // The reward kinds are loaded on the first call only. Everything below runs again on each
    // call, so calling Initialize later rebuilds the purchase table from current data.
    if (!initialized_) eggRewardKinds = EggRewardsData::Load(EggRewardsData::RESOURCE_PATH).Kinds();
    initialized_ = true;
    // Remembers the list's height so that OnEnable can put it back if something has resized it in
    // the meantime.
    if (content) contentHeight = content->SizeDelta().y;
    RoomBase* room = RoomBase::instance();
    GamesManager* games = room ? room->gamesManager.Get() : nullptr;
    // Without a room or its games manager this stays None. The kind decides both whether chef hats
    // show and whether GoToFoodGame lets the player in.
    animalUnlockFood = games ? games->GetGameAnimalLockType(GamesList::Food) : BabyTypes::None;
    shopAnimals_.clear();
    for (const auto& record : animalsData.spawnData) {
        ShopAnimalData entry;
        entry.Data = record;
        // A kind counts as bought if its dataset record is marked owned or a creature record
        // exists, whatever its life stage, so an unhatched egg counts too.
        entry.IsPurchased = record->owned || AnimalDataManager::AnimalExists(record->animalType);
        shopAnimals_.insert_or_assign(record->animalType, entry);
    }
    // Pairing is by index and the loops stop at the shorter list. With 10 buttons and 12 kinds,
    // the last 2 kinds get no button, and this message is the only sign of it.
    if (requiredShopButtons.size() != animalsData.spawnData.size()) {
        engine::Log::Error("ShopController: " + std::to_string(requiredShopButtons.size()) + " buttons for " +
                           std::to_string(animalsData.spawnData.size()) + " kinds");
    }
}

// Gives button i the record at index i. Handlers are cleared before being added, so enabling the
// popup repeatedly never makes one tap act twice.
void ShopController::BindButtons() {
    const std::size_t count = std::min(requiredShopButtons.size(), animalsData.spawnData.size());
    for (std::size_t i = 0; i < count; ++i) {
        ShopItemButton* button = requiredShopButtons[i];
        if (button == nullptr || button->button == nullptr) continue;
        button->button->onClick.Clear();
        // The handler holds a checked reference to the shop and shares ownership of the record, so
        // a tap after the shop is gone does nothing and the record outlives any change to the
        // dataset's list.
        engine::Ref<ShopController> self(this);
        std::shared_ptr<AnimalSpawnData> record = animalsData.spawnData[i];
        button->button->onClick += [self, record] {
            if (self) self->HandleButtonClick(*record);
        };
        if (button->priceButton) {
            button->priceButton->onClick.Clear();
            engine::Ref<ShopItemButton> item(button);
            // The price tag invokes the main button's event instead of having logic of its own, so
            // both taps take the same path through HandleButtonClick.
            button->priceButton->onClick += [item] {
                if (item) item->HandlePriceButtonClick();
            };
        }
    }
}

void ShopController::OnEnable() {
    PopupController::OnEnable();
    BindButtons();
    // Restores the height noted by Initialize. The 0.01 tolerance avoids needless layout changes
    // from rounding, and a height of zero means none was recorded, so the content is left alone.
    if (content && std::abs(content->SizeDelta().y - contentHeight) >= 0.01f && contentHeight > 0.0f) {
        content->SetSizeDelta({content->SizeDelta().x, contentHeight});
    }
}

void ShopController::OnDisable() {
    for (ShopItemButton* button : requiredShopButtons) {
        if (button && button->button) button->button->onClick.Clear();
        if (button && button->priceButton) button->priceButton->onClick.Clear();
    }
}

// --- opening ------------------------------------------------------------------------------------

void ShopController::ShowShop(int notifiedBabyEgg) {
    RoomCallLog::Record("ShopController.ShowShop");
    // The room normally initializes the shop while loading; this covers a shop opened before that.
    // The table must exist before RefreshShop reads it.
    if (!initialized_) Initialize();
    RefreshShop();
    if (PopupsManager* popups = Popups_()) popups->ShowPopup(Popups::Shop);
    HubSounds::PlayUI(UISounds::ButtonClick);
    if (notifiedBabyEgg == NO_KIND) return;
    // A kind without a button gives null here, and the shop then simply opens without scrolling.
    if (ShopItemButton* button = ButtonOf(static_cast<BabyTypes>(notifiedBabyEgg))) {
        StartCoroutine(ScrollTo(engine::Ref<ShopItemButton>(button)));
    }
}

engine::Routine ShopController::ScrollTo(engine::Ref<ShopItemButton> target) {
    // Waits one frame after the popup is asked to show before reading positions. The target may be
    // destroyed during that frame, hence the check that follows.
    co_await engine::NextFrame();
    if (!target || content == nullptr) co_return;
    // Stops a scroll still in progress, so two tweens don't pull the content towards different
    // places.
    engine::Tweens::Kill(content->GetTransform());
    // Moves the content opposite to the button's own offset. A button at local y -900 gives 900 -
    // 200 = 700.
    const float y = -target->GetTransform().LocalPosition().y + SCROLL_LOCAL_TARGET_Y_OFFSET;
    engine::Tweens::LocalMoveY(content->GetTransform(), y, SCROLL_DURATION_SECONDS)
        .SetEase(engine::Ease::InSine)
        .OnComplete([target] {
            if (target) target.Get()->PlayPulsateAnimation();
        });
}

// Matches on the record stored in the button by SetAnimalData, not on its index, so a button that
// has never been refreshed is not found.
ShopItemButton* ShopController::ButtonOf(BabyTypes kind) const {
    for (ShopItemButton* button : requiredShopButtons) {
        if (button && button->animalData && button->animalData->animalType == kind) return button;
    }
    return nullptr;
}

// Recomputes every button's look from current data. Key and hat are decided here, because they
// depend on the room and the games, while SetAnimalData hides them again for kinds that no longer
// need them.
void ShopController::RefreshShop() {
    const std::size_t count = std::min(requiredShopButtons.size(), animalsData.spawnData.size());
    ItemsDisplayMainRoom* display = MainDisplay();
    // Outside the main room there is no display, so a default PortalData stands in and the
    // comparisons below need no null test.
    const PortalData portal = display ? display->portalData : PortalData{};
    RoomBase* room = RoomBase::instance();
    const bool mainRoom = room != nullptr && room->roomID == RoomID::Main;
    auto* main = dynamic_cast<MainRoom*>(room);
    for (std::size_t i = 0; i < count; ++i) {
        ShopItemButton* button = requiredShopButtons[i];
        if (button == nullptr) continue;
        const auto& record = animalsData.spawnData[i];
        const BabyTypes kind = record->animalType;
        button->SetKeySprite(record->lockKeySprite, kind == BabyTypes::fox);
        button->GetGameObject().SetActive(true);
        // A key marks the two kinds the portal waits for, and also the fox while the main room's
        // door is visible.
        const bool showKey = kind == portal.unlockAfterAnimal1 || kind == portal.unlockAfterAnimal2 ||
                             (mainRoom && kind == BabyTypes::fox && main && main->RoomDoorVisible());
        // The hat needs both a reward kind and an adult of the food game's unlocking kind, the
        // same adult GoToFoodGame asks for, so it appears only when the tap can lead somewhere.
        const bool showHat = std::find(eggRewardKinds.begin(), eggRewardKinds.end(), kind) != eggRewardKinds.end() &&
                             AnimalDataManager::Instance().AnimalExistsWithLifeType(animalUnlockFood, BabyLifeTypes::Adult);
        const ShopAnimalData* entry = shopAnimals_.get(kind);
        button->SetAnimalData(record, IsPurchasableByCoins(*record), entry && entry->IsPurchased, showKey, showHat);
    }
}

// --- queries -------------------------------------------------------------------------------------

bool ShopController::CanPurchaseAnAnimal() const {
    // The table is empty until Initialize has run, so an earlier call answers false.
    if (shopAnimals_.empty()) return false;
    const int coins = PlayerCoins();
    for (const auto& [kind, entry] : shopAnimals_) {
        if (!entry.IsPurchased && entry.Data && entry.Data->price < coins) return true;
    }
    return false;
}

// Changes the table only; the button keeps its look until the next RefreshShop. A kind not in the
// table is ignored.
void ShopController::UpdateShopAnimal(BabyTypes kind, bool isPurchased) {
    if (ShopAnimalData* entry = shopAnimals_.get(kind)) entry->IsPurchased = isPurchased;
}

void ShopController::UpdateTeleportStatus(BabyTypes kind) {
    RoomCallLog::Record("ShopController.UpdateTeleportStatus " + EnumName(kind));
    if (ShopItemButton* button = ButtonOf(kind)) button->UpdateTeleportStatus();
}

bool ShopController::IsAnimalUnlocked(BabyTypes kind) { return AnimalDataManager::AnimalExists(kind); }

bool ShopController::IsPurchased(const AnimalSpawnData& record) const {
    const ShopAnimalData* entry = shopAnimals_.get(record.animalType);
    return entry != nullptr && entry->IsPurchased;
}

// The free mode makes every kind count as purchasable, so HandleButtonClick then never reaches the
// food game or the matching hint.
bool ShopController::IsPurchasableByCoins(const AnimalSpawnData& record) {
    return record.purchaseType == PurchaseTypes::Shop || FreeBabies();
}

// The pointer leads into the dataset's own record, so the caller must not free it; an unknown kind
// gives null.
const engine::PlaceholderLook* ShopController::GetAnimalEggSprite(BabyTypes kind) const {
    const AnimalSpawnData* record = animalsData.Find(kind);
    return record ? &record->egg : nullptr;
}

// --- taps ----------------------------------------------------------------------------------------

void ShopController::HandleButtonClick(const AnimalSpawnData& record) {
    const BabyTypes kind = record.animalType;
    auto& animals = AnimalDataManager::Instance();
    if (AnimalDataManager::AnimalExists(kind)) {
        AnimalsManager* manager = AnimalsManager::Instance();
        if (animals.GetAnimalLifeType(kind) == BabyLifeTypes::Adult) {
            // The shop closes only if the creature could really be brought into view; otherwise it
            // stays open.
            if (manager && manager->MoveAnimalOnscreen(kind, true)) Close();
        } else if (engine::Vector3 at; animals.TryGetSavedAnimalPosition(kind, at)) {
            // A creature that is not yet adult stays where it is and the camera goes to its saved
            // position instead. Without a saved position the tap has no effect.
            Close();
            if (CameraMovement* camera = CameraMovement::Instance()) camera->MoveCameraTo(at.x, CAMERA_MOVE_DURATION);
        }
        return;
    }
    if (IsPurchasableByCoins(record)) {
        OnBuy(kind);
        return;
    }
    if (std::find(eggRewardKinds.begin(), eggRewardKinds.end(), kind) != eggRewardKinds.end()) {
        GoToFoodGame(kind);
        return;
    }
    AnimalCombination combination;
    if (matchingSchemeData.TryGetAnimalCombination(kind, combination)) {
        if (!TrySpawnCombinationAnimalsNearMergeMachine(combination)) ShowAnimalCombinationHint(combination);
    }
}

// Takes the payment first and hands out the egg only afterwards. The IsPurchased check stops a
// second tap from paying twice for one kind.
void ShopController::OnBuy(BabyTypes kind) {
    ShopAnimalData* entry = shopAnimals_.get(kind);
    if (entry == nullptr || entry->IsPurchased || !entry->Data) return;
    if (FreeBabies()) {
        HubSounds::PlayUI(UISounds::Buy);
    } else {
        const int price = entry->Data->price;
        // A refused payment plays the refusal sound and animation and returns before
        // ConfirmAnimalPurchase, so the shop stays open and the table is unchanged.
        if (!CoinsBar::TryPay(price, CoinsBar::Instance())) {
            RoomCallLog::Record("CoinsBar.CoinsNotEnough");
            HubSounds::PlayUI(UISounds::NotEnough);
            // The egg tapped answers too: the coins bar may sit under the shop.
            for (ShopItemButton* button : requiredShopButtons) {
                if (button != nullptr && button->AnimalData() != nullptr && button->AnimalData()->animalType == kind) {
                    button->PlayNotEnoughAnimation();
                }
            }
            engine::Log::Info("ShopController: the egg of " + std::string(EnumName(kind)) + " costs " + std::to_string(price) +
                              " coins, " + std::to_string(PlayerDataManager::Instance().Coins()) + " held");
            return;
        }
        HubSounds::PlayUI(UISounds::Buy);
    }
    ConfirmAnimalPurchase(kind);
}

// Marks the kind as bought before spawning, so OnBuy refuses it from here on. Listeners of
// OnBabyBought are called once the egg's record is in place, and the popup closes last.
void ShopController::ConfirmAnimalPurchase(BabyTypes kind) {
    if (ShopAnimalData* entry = shopAnimals_.get(kind)) entry->IsPurchased = true;
    if (AnimalsManager* animals = AnimalsManager::Instance()) {
        animals->SpawnNewAnimal(kind, false, CameraMoveTypesOnSpawn::Instant, BabyLifeTypes::Egg);
    } else {
        // No room: the record alone, as the room would have saved it.
        auto& player = PlayerDataManager::Instance();
        // The current counter value becomes the new creature's id and the counter moves on. With 7
        // stored, the egg gets 7 and 8 is saved for the next one.
        const int spawnId = player.GlobalAnimalId();
        player.SetGlobalAnimalId(spawnId + 1);
        AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(spawnId, kind, BabyLifeTypes::Egg));
    }
    AnimalDataManager::Instance().SetAnimalLifeType(kind, BabyLifeTypes::Egg);
    // Buying the kind also clears its new-item badge, if its button has one.
    if (ShopItemButton* button = ButtonOf(kind); button && button->notification) button->notification->TryRemoveNotification();
    engine::Log::Info("ShopController: bought the egg of " + EnumName(kind));
    OnBabyBought(kind);
    Close();
}

void ShopController::GoToFoodGame(BabyTypes kind) {
    engine::Log::Info("Go to Food Game " + EnumName(kind));
    if (AnimalDataManager::AnimalExists(kind)) return;
    // Without an adult of the unlocking kind the tap ends here quietly and the shop stays open.
    if (!AnimalDataManager::Instance().AnimalExistsWithLifeType(animalUnlockFood, BabyLifeTypes::Adult)) return;
    // Stored before the game starts, so the chosen kind is already there when the game loads.
    TempDataManager::instance().SelectedLockedAnimalForHint = kind;
    RoomBase* room = RoomBase::instance();
    if (GamesManager* games = room ? room->gamesManager.Get() : nullptr) games->PlayGame(GamesList::Food);
}

// Returns false before anything has changed if a parent is not adult or no machine position is
// known, and the caller then shows the hint instead. Once the shop closes the answer is true,
// whether or not both parents could be moved.
bool ShopController::TrySpawnCombinationAnimalsNearMergeMachine(const AnimalCombination& combination) {
    auto& animals = AnimalDataManager::Instance();
    if (!animals.AnimalExistsWithLifeType(combination.type1, BabyLifeTypes::Adult) ||
        !animals.AnimalExistsWithLifeType(combination.type2, BabyLifeTypes::Adult)) {
        return false;
    }
    ItemsDisplayMainRoom* display = MainDisplay();
    float x = 0.0f;
    if (display && display->MatchingMachine) {
        // A machine standing in the room gives its real position; otherwise the position in its
        // locked item's record is used, so the parents can gather where it will stand.
        x = display->MatchingMachine->GetTransform().Position().x;
    } else if (std::shared_ptr<ToyDataBase> record;
               display && display->TryGetLockedAnimalItemData(ToyUnlockedByAnimalType::MatchingMachine, record)) {
        x = record->toyPosition.x;
    } else {
        return false;  // no machine in this room to bring the parents to
    }
    Close();
    const BabyTypes first = combination.type1;
    const BabyTypes second = combination.type2;
    // The kinds are copied because this may run after the camera's move, when the caller's local
    // combination no longer exists. The manager is looked up at that moment for the same reason.
    auto bring = [first, second] {
        if (AnimalsManager* manager = AnimalsManager::Instance()) {
            manager->MoveAnimalOnscreen(first, true);
            manager->MoveAnimalOnscreen(second, true);
        }
    };
    if (CameraMovement* camera = CameraMovement::Instance()) {
        camera->MoveCameraTo(x, CAMERA_MOVE_DURATION, bring);
    } else {
        bring();
    }
    return true;
}

// All buttons are reset first, so pulses from an earlier hint stop and only the two parents stand
// out.
void ShopController::ShowAnimalCombinationHint(const AnimalCombination& combination) {
    for (ShopItemButton* button : requiredShopButtons) {
        if (button) button->ResetColorAndScale();
    }
    engine::Log::Info("Merge machine combo: " + EnumName(combination.type1) + " + " + EnumName(combination.type2) + " = " +
                      EnumName(combination.resultType));
    if (ShopItemButton* button = ButtonOf(combination.type1)) button->PlayPulsateAnimation();
    if (ShopItemButton* button = ButtonOf(combination.type2)) button->PlayPulsateAnimation();
    HubSounds::PlayUI(UISounds::ButtonClick);
}

// --- a button's look -------------------------------------------------------------------------------------

void ShopItemButton::SetKeySprite(const engine::PlaceholderLook& sprite, bool hasShadow) {
    if (keyImage) keyImage->SetLook(sprite);
    if (shadowImage) {
        shadowImage->GetGameObject().SetActive(!hasShadow);
        if (!hasShadow) shadowImage->SetLook(sprite);
    }
}

void ShopItemButton::SetAnimalData(std::shared_ptr<AnimalSpawnData> record, bool, bool isPurchased, bool showKey,
                                   bool showHat) {
    if (!record) return;
    auto& animals = AnimalDataManager::Instance();
    const BabyTypes kind = record->animalType;
    const bool exists = AnimalDataManager::AnimalExists(kind);
    const bool adult = animals.AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult);
    // Any one of the three signs is enough. An egg counts as owned but not as adult, so its name
    // shows while the figure remains an egg.
    const bool owned = record->OwnedFromStart() || isPurchased || exists;
    animalData = record;
    // The key goes once the kind is adult, so it stays over an egg; the hat goes as soon as the
    // kind is owned in any form.
    if (keyMarker) keyMarker->SetActive(showKey && !adult);
    if (chefHatIcon) chefHatIcon->SetActive(showHat && !owned);
    if (nameText) nameText->SetText(record->displayName);
    if (nameObj) nameObj->SetActive(owned);
    auto showPrice = [this](bool shown) {
        if (priceButton) priceButton->GetGameObject().SetActive(shown);
        if (priceLabel) priceLabel->GetGameObject().SetActive(shown);
    };
    if (owned) {
        // Set before ShowFigure, which ends by painting the figure in iconColor.
        iconColor = engine::Color::White();
        ShowFigure(adult);
        showPrice(false);
    } else {
        ShowFigure(false);
        if (record->purchaseType == PurchaseTypes::Shop || ShopController::FreeBabies()) {
            iconColor = engine::Color::White();
            showPrice(true);
            if (priceLabel) {
                priceLabel->SetText(ShopController::FreeBabies() ? "Free" : std::to_string(record->price));
            }
            TryShowAvailableToBuy();
        } else {
            // A kind that coins can't buy is dimmed and has no price. Half alpha is also the value
            // PlayPulsateAnimation tests to decide that a figure should light up.
            iconColor.a = 0.5f;
            if (figure) figure->SetColor(iconColor);
            showPrice(false);
        }
    }
    if (notification) notification->InitNotification("ShopAnimal_" + EnumName(kind), NotificationType::Misc);
    // Runs last because a creature present in the room overrides the alpha chosen above.
    UpdateTeleportStatus();
}

// Egg and adult use separate scales, so the scale is set before the look is switched. With the
// defaults, an egg uses 70 pixels per unit and an adult 42.
void ShopItemButton::ShowFigure(bool adult) {
    if (figure == nullptr || !animalData) return;
    if (engine::SkeletonGraphic* graphic = figure->Graphic()) {
        graphic->SetPixelsPerUnit(adult ? adultPixelsPerUnit : eggPixelsPerUnit);
    }
    if (adult) figure->ShowRoomLook(animalData->animalType);
    else figure->ShowEgg(animalData->animalType);
    figure->SetColor(iconColor);
}

void ShopItemButton::TryShowAvailableToBuy() {
    if (!animalData) return;
    const int coins = CoinsBar::Instance() ? CoinsBar::Instance()->Value() : PlayerDataManager::Instance().Coins();
    // Having exactly the price is enough: at a price of 100, 100 coins show the active colour and
    // 99 the inactive one. Only the price tag is disabled; the egg itself still takes taps, which
    // is how OnBuy can answer that coins are short.
    const bool affordable = coins >= animalData->price || ShopController::FreeBabies();
    if (priceLabel) priceLabel->SetColor(affordable ? activeColor : inactiveColor);
    if (priceButton) priceButton->SetInteractable(affordable);
}

void ShopItemButton::UpdateTeleportStatus() {
    if (!animalData) return;
    AnimalsManager* animals = AnimalsManager::Instance();
    AnimalBehaviour* creature = animals ? animals->FindAnimalByType(animalData->animalType) : nullptr;
    // With no creature in the room the colour set by SetAnimalData stands.
    if (creature == nullptr) return;
    iconColor.a = creature->CanBeTeleported() ? 1.0f : 0.5f;
    if (figure) figure->SetColor(iconColor);
}

void ShopItemButton::Deactivate() {
    iconColor.a = 0.5f;
    if (figure) figure->SetColor(iconColor);
    if (button) button->onClick.Clear();
}

void ShopItemButton::ResetColorAndScale() {
    if (figure) {
        figure->SetColor(iconColor);
        // Stops both the scaling and the colour pulse, since the colour tween is registered under
        // this same transform. The scale is then reset, as a stopped tween leaves it wherever it
        // was.
        engine::Tweens::Kill(figure->GetTransform());
        figure->GetTransform().SetLocalScale({1, 1, 1});
    }
}

void ShopItemButton::PlayPulsateAnimation() {
    if (figure == nullptr) return;
    // A dimmed kind lights up fully, a lit one dims a little: twice there and back.
    engine::Color to = iconColor;
    // For example, alpha 0.5 rises to 1.0 and alpha 1.0 falls to 0.8. iconColor itself is not
    // changed, so ResetColorAndScale can always restore the resting colour.
    to.a = iconColor.a <= 0.5f ? 1.0f : 0.8f;
    engine::Ref<UiCreatureFigure> target(figure);
    engine::Tweens::Value(iconColor, to, 0.2f, [target](const engine::Color& c) {
        if (target) target->SetColor(c);
    }).SetTarget(&figure->GetTransform()).SetLoops(2, engine::LoopType::Yoyo);
    engine::Tweens::Scale(figure->GetTransform(), 1.15f, 0.2f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuad);
}

void ShopItemButton::PlayNotEnoughAnimation() {
    PlayPulsateAnimation();
    if (priceLabel == nullptr) return;
    // The price shows red for a moment, then takes its own colour back.
    const engine::Color own = priceLabel->GetColor();
    // The label may be destroyed before the delay ends, so the callback holds a checked reference.
    engine::Ref<engine::ui::Text> label(priceLabel);
    priceLabel->SetColor(engine::Color::FromHtml("#E53935").value_or(engine::Color::Red()));
    engine::Tweens::DelayedCall(0.8f, [label, own] {
        if (label) label->SetColor(own);
    });
}
