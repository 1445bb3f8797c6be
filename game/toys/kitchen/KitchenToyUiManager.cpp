/*
 * Runs the kitchen's food menu: the shuffled pages of food buttons, their ad and coin locks, and
 * the drag that feeds a creature. SetInitialPagePositions has to note where the strips rest before
 * SetFoodTypesData fills the shown one; Active then slides it in, and a page turn fills the spare
 * strip, slides both and swaps their roles. A dragged button enters itself in the ToyKitchen's
 * ActiveDraggableItem, so one food is carried at a time, and a drop on a creature goes to the
 * kitchen's EatSequence. Unlocks are kept in PlayerDataManager under each food's save key, and
 * feeding a lockable food locks it again.
 */
#include "game/toys/kitchen/KitchenToyUiManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/VectorDrawing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/EnumNames.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/toys/kitchen/ToyKitchen.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/rooms/RoomUIManager.h"
#include "sdk/ads/AdServices.h"

namespace {

namespace ui = engine::ui;

// Shared by the picture on the button and the dragged copy, so the food keeps its size when it is
// picked up.
constexpr float PICTURE_SIZE = 84.0f;

engine::PlaceholderLook FoodLook(const KitchenFoodTypeData& food) { return KitchenFoodLook(food, PICTURE_SIZE); }

// The slot under a food's picture: a round white plate in the food's colour.
engine::PlaceholderLook PlateLook(const KitchenFoodTypeData& food, engine::Vector2 size) {
    // The rim and corners follow the width: a plate 100 wide gets corners of 26 and an outline of
    // 6.
    engine::PlaceholderLook look;
    look.shape = engine::Shape::RoundedRectangle;
    look.color = engine::Color(1.0f, 1.0f, 1.0f, 0.92f);
    look.size = size;
    look.cornerRadius = size.x * 0.26f;
    look.outlineColor = food.mainColor;
    look.outlineWidth = size.x * 0.06f;
    return look;
}

// Tints the Image on the object itself and leaves its children alone; a missing badge or one
// without an Image is skipped.
void SetImagesTint(engine::GameObject* picture, const engine::Color& tint) {
    if (picture == nullptr) return;
    if (auto* image = picture->GetComponent<ui::Image>()) image->SetColor(tint);
}

// Null while no room is set as the source, so callers have to check it.
engine::Camera* RoomCamera() {
    CurrentRoom::Source* room = CurrentRoom::GetSource();
    return room ? room->RoomCamera() : nullptr;
}

engine::Vector3 ScreenToWorld(const engine::Vector2& screen) {
    engine::Camera* camera = RoomCamera();
    // Without a room camera the screen point is passed on unchanged as if it were a world point.
    if (camera == nullptr) return {screen.x, screen.y, 0.0f};
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // The 2D physics query uses x and y alone, so the depth the camera gives back is dropped.
    world.z = 0.0f;
    return world;
}

}  // namespace

engine::PlaceholderLook KitchenFoodLook(const KitchenFoodTypeData& food, float size) {
    engine::PlaceholderLook look;
    // A food with a drawing of its own uses that; one with an empty or unknown template name falls
    // through to the labelled block below.
    if (const engine::VectorDrawing* drawing = engine::VectorDrawing::Find(food.ItemTemplate()); drawing && !food.ItemTemplate().empty()) {
        look.drawing = drawing;
        look.size = {size, size};
        return look;
    }
    look.shape = engine::Shape::RoundedRectangle;
    look.color = food.mainColor;
    look.size = {size, size};
    look.cornerRadius = size * 0.26f;
    look.outlineColor = food.secondaryColor;
    look.outlineWidth = size * 0.065f;
    look.label = engine::PlaceholderLabel{food.name, size * 0.17f, engine::Color(0.15f, 0.1f, 0.05f, 1.0f), true};
    return look;
}

// --- a food button ----------------------------------------------------------------------

std::string KitchenFoodItem::SaveKey(const KitchenFoodTypeData& food) {
    // Type name followed by the tier number, so tier 2 of a type named Apple gives "Apple2". Foods
    // with the same type and tier share one lock, and a change to this format would orphan the
    // unlocks already saved.
    return EnumName(food.type) + std::to_string(static_cast<int>(food.tier));
}

// Fills the button for one food and works out its lock. A saved unlock comes first, then the ad
// lock, then the coin lock, and a food with none of them is free. LoadPage calls this again on the
// same button for another food, so each branch sets both the badges and CanGiveToAnimal afresh.
void KitchenFoodItem::SetItemData(const KitchenFoodTypeData& food, engine::Transform* canvas, ToyKitchen* kitchen) {
    toyKitchen = kitchen;
    FoodData = food;
    saveKey = SaveKey(food);
    // An ad lock counts only while rewarded ads are on; otherwise the food falls through to the
    // coin check, so it can't be stuck behind an ad that can't be played.
    IsLockedWithAd = food.lockedWithAd && Wrenfield::AdServices::RewardedAdsEnabled();
    if (PlayerDataManager::Instance().GetKitchenFoodLockStatus(saveKey)) {
        CanGiveToAnimal = true;
        ShowBadges(false, false);
        if (coinsLabel) coinsLabel->SetText(std::to_string(food.price));
    } else if (IsLockedWithAd) {
        CanGiveToAnimal = false;
        ShowBadges(true, false);
    } else if (IsLockedWithCoins()) {
        CanGiveToAnimal = false;
        ShowBadges(false, true);
        if (coinsLabel) coinsLabel->SetText(std::to_string(food.price));
    } else {
        CanGiveToAnimal = true;
        ShowBadges(false, false);
    }
    parentCanvas = canvas;
    if (clickImage) clickImage->SetLook(PlateLook(food, ui::RectOf(clickImage->GetGameObject()).SizeDelta()));
    // Reads FoodData, so it has to come after the food is stored above.
    SetTemplate(food.ItemTemplate());
    ToggleItemVisibility(true);
}

// Rebuilds the picture from the current FoodData with the given template. Without a clickImage
// there is nothing to hang it on, and the button stays without a picture.
void KitchenFoodItem::SetTemplate(const std::string& itemPictureTemplate) {
    if (item != nullptr) {
        engine::Object::DestroyImmediate(item);
        item = nullptr;
    }
    // These pointers lead into the picture just destroyed and must go with it.
    itemImages.clear();
    if (clickImage == nullptr) return;
    // The template is changed on a copy, so FoodData keeps the one it was given.
    KitchenFoodTypeData food = FoodData;
    food.itemTemplate = itemPictureTemplate;
    item = ui::CreateUiObject("Picture", &clickImage->GetTransform());
    ui::RectOf(*item).SetSizeDelta({PICTURE_SIZE, PICTURE_SIZE});
    auto* picture = item->AddComponent<ui::Image>();
    picture->SetLook(KitchenFoodLook(food, PICTURE_SIZE));
    // Touches must reach the plate beneath, because DisableItemInput and EnableItemInput switch
    // the plate's raycast target and not the picture's.
    picture->SetRaycastTarget(false);
    itemImages.push_back(picture);
}

void KitchenFoodItem::ShowBadges(bool ad, bool coins) {
    if (adLock) adLock->SetActive(ad);
    if (coinsLock) coinsLock->SetActive(coins);
}

// Puts the lock back after a feeding and clears the saved unlock, so a watched ad or a coin
// payment buys one helping. A food without a lock simply becomes ready to give again.
void KitchenFoodItem::UpdateLocks() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    if (FoodData.lockedWithAd && Wrenfield::AdServices::RewardedAdsEnabled()) {
        ShowBadges(true, false);
        IsLockedWithAd = true;
        CanGiveToAnimal = false;
        // Without this the next SetItemData would find the old unlock and show the food as open.
        player.SetKitchenFoodLockStatus(saveKey, false);
    } else if (IsLockedWithCoins()) {
        ShowBadges(false, true);
        CanGiveToAnimal = false;
        player.SetKitchenFoodLockStatus(saveKey, false);
    } else {
        CanGiveToAnimal = true;
    }
}

void KitchenFoodItem::SetAsAvailableAfterPurchase() { PlayerDataManager::Instance().SetKitchenFoodLockStatus(saveKey, true); }

// Plays a rewarded ad and unlocks the food when it is watched to the end; an ad broken off changes
// nothing.
void KitchenFoodItem::TryShowAd() {
    // The button may be destroyed while the ad plays, for example by ClearPage, so the callback
    // goes through a Ref.
    engine::Ref<KitchenFoodItem> self(this);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocationKeyword("dressup_item"),
        [self](bool completed) {
            KitchenFoodItem* item = self.Get();
            if (!completed || item == nullptr) return;
            item->CanGiveToAnimal = true;
            item->IsLockedWithAd = false;
            if (item->adLock) item->adLock->SetActive(false);
            item->SetAsAvailableAfterPurchase();
        },
        "KitchenFood", "Not defined");
}

// Pays the price and opens the food. The lock is lifted and saved only after TryPay succeeds, so a
// refused payment leaves the button as it was.
void KitchenFoodItem::TryToBuyWithCoins() {
    SoundController* sounds = SoundController::Instance();
    // Short of coins with rewarded ads on, the room offers coins for an ad instead.
    if (PlayerDataManager::Instance().Coins() < FoodData.price && Wrenfield::AdServices::RewardedAdsEnabled()) {
        if (RoomUIManager* room = RoomUIManager::Instance()) room->OnCoinsBarClickedInMainRoom();
        return;
    }
    if (!CoinsBar::TryPay(FoodData.price, CoinsBar::Instance())) {
        if (sounds) sounds->PlayUISound(UISounds::NotEnough);
        return;
    }
    if (sounds) sounds->PlayUISound(UISounds::Buy);
    CanGiveToAnimal = true;
    if (coinsLock) coinsLock->SetActive(false);
    SetAsAvailableAfterPurchase();
}

// A tap serves only to lift a lock. Food that can already be given ignores it and is fed by
// dragging. CanGiveToAnimal has to be tested as well, since IsLockedWithAd stays true for a food
// whose unlock was found in the save.
void KitchenFoodItem::OnPointerClick(ui::PointerEventData&) {
    if (IsLockedWithAd && Wrenfield::AdServices::RewardedAdsEnabled() && !CanGiveToAnimal) {
        TryShowAd();
    } else if (IsLockedWithCoins() && !CanGiveToAnimal) {
        TryToBuyWithCoins();
    }
}

// Shows or hides the plate, and with it the picture, which is its child. Each showing starts from
// scale zero and springs up to full size within half a second.
void KitchenFoodItem::ToggleItemVisibility(bool visible) {
    if (clickImage == nullptr) return;
    engine::GameObject& object = clickImage->GetGameObject();
    object.SetActive(visible);
    if (!visible) return;
    object.GetTransform().SetLocalScale(engine::Vector3::Zero());
    engine::Tweens::Scale(object.GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
}

void KitchenFoodItem::ClearIcon() {
    // An empty look blanks the picture but keeps the Image, so SetItemData can fill the button
    // again later.
    for (ui::Image* image : itemImages) image->SetLook({});
}

void KitchenFoodItem::SetLockButtonVisibility(bool visible) {
    // Changes only the opacity of the badges; whether they are active is left to ShowBadges.
    const engine::Color tint(1.0f, 1.0f, 1.0f, visible ? 1.0f : 0.0f);
    SetImagesTint(adLock, tint);
    SetImagesTint(coinsLock, tint);
}

// Greys the food out or brings it back. The ad badge takes precedence over the coin badge here
// too, so the two don't show together.
void KitchenFoodItem::ToggleInteraction(bool on) {
    if (adLock) adLock->SetActive(on && IsLockedWithAd);
    if (coinsLock) coinsLock->SetActive(on && !IsLockedWithAd && IsLockedWithCoins());
    for (ui::Image* image : itemImages) image->SetColor(on ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    SetEnabled(on);
}

void KitchenFoodItem::DisableItemInput() {
    if (clickImage) clickImage->SetRaycastTarget(false);
}

void KitchenFoodItem::EnableItemInput() {
    if (clickImage) clickImage->SetRaycastTarget(true);
}

// Does nothing harmful when no copy exists, so it can be called both after a missed drop and on
// destruction.
void KitchenFoodItem::DestroyDraggableClone() {
    if (itemClone) engine::Object::Destroy(itemClone);
    itemClone = nullptr;
}

// The copy normally hangs on the menu's canvas and not under the button, so it would outlive the
// button if it weren't removed here.
void KitchenFoodItem::OnDestroy() { DestroyDraggableClone(); }

// Lifts a copy of the food off the plate and puts it on the canvas. A locked food, a copy still
// being carried or another button's drag stops it before anything is changed.
void KitchenFoodItem::OnBeginDrag(ui::PointerEventData& e) {
    ToyKitchen* kitchen = toyKitchen.Get();
    if (itemClone || !CanGiveToAnimal || kitchen == nullptr) return;
    // With several fingers on the screen, the first food picked up holds the kitchen until
    // OnEndDrag lets it go.
    if (kitchen->ActiveDraggableItem && kitchen->ActiveDraggableItem.Get() != this) return;
    kitchen->ActiveDraggableItem = this;
    kitchen->OnFoodPickUp();
    ToggleItemVisibility(false);
    itemClone = ui::CreateUiObject("FoodDragged_" + FoodData.name, parentCanvas ? parentCanvas : &GetTransform());
    ui::RectOf(*itemClone).SetSizeDelta({PICTURE_SIZE, PICTURE_SIZE});
    auto* image = itemClone->AddComponent<ui::Image>();
    image->SetLook(FoodLook(FoodData));
    // The copy travels under the finger and must not catch the touches meant for what lies below.
    image->SetRaycastTarget(false);
    const engine::Vector3 at = GetTransform().Position();
    // The copy starts where the picture was and keeps its distance to the finger.
    const engine::Vector3 picture = clickImage ? clickImage->GetTransform().Position() : at;
    itemClone->GetTransform().SetPosition({picture.x, picture.y, at.z});
    // With the picture at (300, 200) and the finger at (310, 190) the offset is (-10, 10); when
    // the finger reaches (400, 300), OnDrag puts the copy at (390, 310).
    dragOffset = {picture.x - e.position.x, picture.y - e.position.y, 0.0f};
    // The plate stays deaf until the copy is gone: CheckForAnimalOverlap turns it on again at once
    // after a miss, or when the copy has shrunk away after a feeding.
    DisableItemInput();
}

void KitchenFoodItem::OnDrag(ui::PointerEventData& e) {
    ToyKitchen* kitchen = toyKitchen.Get();
    if (itemClone == nullptr || !CanGiveToAnimal || kitchen == nullptr || kitchen->ActiveDraggableItem.Get() != this) return;
    const float z = itemClone->GetTransform().Position().z;
    itemClone->GetTransform().SetPosition({e.position.x + dragOffset.x, e.position.y + dragOffset.y, z});
}

void KitchenFoodItem::OnEndDrag(ui::PointerEventData&) {
    ToyKitchen* kitchen = toyKitchen.Get();
    if (!CanGiveToAnimal || kitchen == nullptr || !kitchen->ActiveDraggableItem || kitchen->ActiveDraggableItem.Get() != this) {
        return;
    }
    // Has to come before the drop is judged, because CheckForAnimalOverlap starts what follows:
    // ResetToWaiting on a miss or EatSequence on a hit.
    kitchen->StopWaitingAnims();
    if (!CheckForAnimalOverlap()) ToggleItemVisibility(true);
    // Cleared whether or not the food was eaten; otherwise no other button could start a drag.
    kitchen->ActiveDraggableItem = nullptr;
}

// Decides where the copy was dropped and returns true if a creature took the food. The canvas
// position is a screen point, so it goes through the room camera before colliders are looked up.
bool KitchenFoodItem::CheckForAnimalOverlap() {
    ToyKitchen* kitchen = toyKitchen.Get();
    if (itemClone == nullptr || kitchen == nullptr) return false;
    const engine::Vector3 screen = itemClone->GetTransform().Position();
    const engine::Vector3 world = ScreenToWorld({screen.x, screen.y});
    AnimalBehaviour* fed = nullptr;
    // The small radius turns the drop point into a little disc, so a drop just at the edge of a
    // creature still counts.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll({world.x, world.y}, 0.1f)) {
        if (collider == nullptr || collider->GetGameObject().Tag() != "Animal") continue;
        // The tagged collider may sit on a child of the creature, hence the search up through its
        // parents. Creatures that aren't in a toy at the moment are passed over.
        auto* creature = collider->GetGameObject().GetComponentInParent<AnimalBehaviour>();
        if (creature && creature->State() == AnimalState::InToy) {
            fed = creature;
            break;
        }
    }
    if (fed == nullptr) {
        kitchen->ResetToWaiting();
        DestroyDraggableClone();
        EnableItemInput();
        return false;
    }
    // Blocks the food first and lets UpdateLocks below decide: a food without a lock opens again
    // straight away, a lockable one stays shut until it is unlocked anew.
    CanGiveToAnimal = false;
    kitchen->EatSequence(FoodData.mainColor, FoodData.secondaryColor, FoodData);
    UpdateLocks();
    engine::GameObject* copy = itemClone;
    // From here the tween's callback owns the copy. Were the pointer kept, OnBeginDrag would
    // refuse this button's next drag.
    itemClone = nullptr;
    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Ref<KitchenFoodItem> self(this);
    // Without a target the copy shrinks away where it was dropped.
    if (engine::Transform* target = kitchen->EatTarget()) {
        engine::Camera* camera = RoomCamera();
        const engine::Vector3 to = camera ? camera->WorldToScreenPoint(target->Position()) : target->Position();
        engine::Tweens::Move(copy->GetTransform(), {to.x, to.y, copy->GetTransform().Position().z}, 0.5f)
            .SetEase(engine::Ease::OutQuart);
    }
    engine::Tweens::Scale(copy->GetTransform(), 0.0f, 0.5f).OnComplete([copyRef, self] {
        if (engine::GameObject* object = copyRef.Get()) engine::Object::Destroy(object);
        if (KitchenFoodItem* item = self.Get()) item->EnableItemInput();
    });
    // A food that isn't reusable leaves its plate hidden until SetItemData fills the button again.
    if (reusable) ToggleItemVisibility(true);
    OnFoodUsed();
    return true;
}

// --- a strip ------------------------------------------------------------------------------

void KitchenFoodPage::ToggleButtonInteraction(bool on) {
    for (const auto& button : foodButtons) {
        if (button && button->clickImage) button->clickImage->SetRaycastTarget(on);
    }
}

void KitchenFoodPage::ClearPage() {
    // Emptying the list makes LoadPage build new buttons next time instead of refilling the old
    // ones.
    FilledUp = false;
    for (const auto& button : foodButtons) {
        if (button) engine::Object::Destroy(&button->GetGameObject());
    }
    foodButtons.clear();
}

// --- the menu -------------------------------------------------------------------------------

engine::Event<>& KitchenToyUiManager::OnDoneClick() { return doneClicked_; }

// The subscriptions carry this menu as their key, and OnDisable takes them off by the same key, so
// switching the menu off and on doesn't make one click count twice.
void KitchenToyUiManager::OnEnable() {
    if (btnNextFood) btnNextFood->onClick.Subscribe(this, [this] { OnNextClick(); });
    if (btnPrevFood) btnPrevFood->onClick.Subscribe(this, [this] { OnPreviousClick(); });
    if (btnDone) btnDone->onClick.Subscribe(this, [this] { doneClicked_(); });
}

void KitchenToyUiManager::OnDisable() {
    if (btnNextFood) btnNextFood->onClick.UnsubscribeAll(this);
    if (btnPrevFood) btnPrevFood->onClick.UnsubscribeAll(this);
    if (btnDone) btnDone->onClick.UnsubscribeAll(this);
    StopAllCoroutines();
    if (mainPage) mainPage->ClearPage();
    if (aditionalPage) aditionalPage->ClearPage();
}

// Notes the strips' laid-out places, which the slides and page turns are measured from. It has to
// run before anything moves a strip, or the shifted place would be taken for the resting one.
void KitchenToyUiManager::SetInitialPagePositions() {
    if (mainPage) {
        const engine::Vector2 at = ui::RectOf(mainPage->GetGameObject()).AnchoredPosition();
        initialMainPos = {at.x, at.y, 0.0f};
    }
    if (aditionalPage) {
        const engine::Vector2 at = ui::RectOf(aditionalPage->GetGameObject()).AnchoredPosition();
        initialAditionalPos = {at.x, at.y, 0.0f};
    }
}

// Puts both strips back where they were laid out and makes mainPage the shown one; page turns swap
// shown_ and spare_ from then on.
void KitchenToyUiManager::SetUpPages() {
    if (mainPage) ui::RectOf(mainPage->GetGameObject()).SetAnchoredPosition({initialMainPos.x, initialMainPos.y});
    if (aditionalPage) {
        ui::RectOf(aditionalPage->GetGameObject()).SetAnchoredPosition({initialAditionalPos.x, initialAditionalPos.y});
    }
    shown_ = mainPage;
    spare_ = aditionalPage;
}

void KitchenToyUiManager::SetFoodTypesData(const std::vector<KitchenFoodTypeData>& foods) {
    currentPageIndex = 0;
    foodCache = foods;
    Shuffle(foodCache);
    // One eighth of the count, rounded up, so 17 foods give 2.125 and thus 3 pages, and no foods
    // give 0. The factor has to match ITEMS_PER_PAGE.
    maxPages = static_cast<int>(std::ceil(static_cast<double>(foodCache.size()) * 0.125));
    if (shown_ == nullptr) SetUpPages();
    if (shown_) LoadPage(*shown_);
}

// Fills a strip with the foods of currentPageIndex. Buttons already there are refilled, missing
// ones are made by foodItemTemplate, and slots past the last food are hidden.
void KitchenToyUiManager::LoadPage(KitchenFoodPage& page) {
    for (int i = 0; i < ITEMS_PER_PAGE; ++i) {
        // With 8 to a page, page 2 starts at index 16; of 17 foods its first slot takes the last
        // one and the other seven are hidden.
        const std::size_t index = static_cast<std::size_t>(currentPageIndex * ITEMS_PER_PAGE + i);
        KitchenFoodItem* button =
            static_cast<std::size_t>(i) < page.foodButtons.size() ? page.foodButtons[static_cast<std::size_t>(i)].Get() : nullptr;
        if (index >= foodCache.size()) {
            if (button) button->GetGameObject().SetActive(false);
            continue;
        }
        if (button) {
            button->GetGameObject().SetActive(true);
        } else if (foodItemTemplate) {
            button = foodItemTemplate(page.GetTransform());
            if (button == nullptr) continue;
            page.foodButtons.emplace_back(button);
        } else {
            continue;
        }
        button->SetItemData(foodCache[index], canvasObject ? &canvasObject->GetTransform() : nullptr, toy.Get());
    }
    page.FilledUp = true;
}

std::vector<std::string> KitchenToyUiManager::ShownFoods() const {
    std::vector<std::string> names;
    if (shown_ == nullptr) return names;
    // Surplus buttons stay in the list but are inactive, so they have to be left out here.
    for (const auto& button : shown_->foodButtons) {
        if (button && button->GetGameObject().ActiveSelf()) names.push_back(button->FoodData.name);
    }
    return names;
}

// Shuffles the special foods and gives the first to the oven and the second to the cabinet. Both
// stay inactive until ShowOvenItem or ShowCabinetItem brings them out.
void KitchenToyUiManager::SetSpecialFoodData(const std::vector<KitchenFoodTypeData>& foods) {
    specialFoodCache = foods;
    Shuffle(specialFoodCache);
    KitchenFoodItem* items[2] = {specialItemOven.Get(), specialItemCabinet.Get()};
    for (std::size_t i = 0; i < 2; ++i) {
        if (items[i] == nullptr) continue;
        if (i < specialFoodCache.size()) {
            items[i]->SetItemData(specialFoodCache[i], canvasObject ? &canvasObject->GetTransform() : nullptr, toy.Get());
        } else {
            engine::Log::Warning("KitchenToyUiManager: fewer than two special foods; the " +
                                 std::string(i == 0 ? "oven's" : "cabinet's") + " special food stays hidden");
            // The emptied name is what ShowSpecial looks for to leave this item hidden.
            items[i]->FoodData = {};
        }
        items[i]->GetGameObject().SetActive(false);
    }
}

// Opens or closes the menu. On closing, the canvas stays active until the strip has slid out,
// since the slide would otherwise not be seen, and only then are the buttons' pictures blanked.
void KitchenToyUiManager::Active(bool shown) {
    if (shown) {
        if (canvasObject) canvasObject->SetActive(true);
        if (overlayUI) overlayUI->SetActive(true);
        if (btnDone) {
            engine::Transform& done = btnDone->GetTransform();
            done.SetLocalScale(engine::Vector3::Zero());
            engine::Tweens::Scale(done, 1.0f, PAGE_TIME).SetEase(engine::Ease::OutBounce);
        }
        ScrollIn(PAGE_TIME);
        return;
    }
    foodCache.clear();
    specialFoodCache.clear();
    if (btnDone) PlayButtonAnimation(&btnDone->GetTransform(), false, 0.3f, 0.0f, engine::Ease::OutExpo);
    engine::Ref<KitchenToyUiManager> self(this);
    ScrollOut(0.6f, [self] {
        KitchenToyUiManager* menu = self.Get();
        if (menu == nullptr) return;
        if (menu->canvasObject) menu->canvasObject->SetActive(false);
        if (menu->overlayUI) menu->overlayUI->SetActive(false);
        for (KitchenFoodPage* page : {menu->mainPage.Get(), menu->aditionalPage.Get()}) {
            if (page == nullptr) continue;
            for (const auto& button : page->foodButtons) {
                if (button) button->ClearIcon();
            }
        }
    });
}

// Pops a button in from nothing or shrinks it away from full size.
void KitchenToyUiManager::PlayButtonAnimation(engine::Transform* button, bool activated, float duration, float delay,
                                              engine::Ease ease, std::function<void()> done) {
    if (button == nullptr) return;
    // A pop-in still under way would otherwise pull at the same scale as the shrinking that
    // follows it, and the other way round.
    engine::Tweens::Kill(*button);
    button->SetLocalScale(activated ? engine::Vector3::Zero() : engine::Vector3::One());
    auto tween = engine::Tweens::Scale(*button, activated ? 1.0f : 0.0f, duration).SetEase(ease).SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
}

void KitchenToyUiManager::ScrollIn(float time) {
    // The arrows wait, shrunk, for the strip: they pop in once it is in place.
    for (const auto& arrow : {btnPrevFood, btnNextFood}) {
        if (arrow) arrow->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
    if (shown_ == nullptr) return;
    engine::Ref<KitchenToyUiManager> self(this);
    SlideStrip(initialAditionalPos, initialMainPos, time, [self] {
        KitchenToyUiManager* menu = self.Get();
        if (menu == nullptr) return;
        if (menu->btnPrevFood) PlayButtonAnimation(&menu->btnPrevFood->GetTransform(), true, 0.5f, 0.0f, engine::Ease::OutBounce);
        if (menu->btnNextFood) PlayButtonAnimation(&menu->btnNextFood->GetTransform(), true, 0.5f, 0.15f, engine::Ease::OutBounce);
    });
}

void KitchenToyUiManager::ScrollOut(float time, std::function<void()> done) {
    if (btnPrevFood) PlayButtonAnimation(&btnPrevFood->GetTransform(), false, 0.3f, 0.0f, engine::Ease::OutExpo);
    if (btnNextFood) PlayButtonAnimation(&btnNextFood->GetTransform(), false, 0.3f, 0.0f, engine::Ease::OutExpo);
    if (shown_ == nullptr) {
        // With no strip to slide, the callback still has to run, because Active relies on it to
        // switch the canvas off.
        if (done) done();
        return;
    }
    SlideStrip(initialMainPos, initialAditionalPos, time, std::move(done));
}

// Slides the shown strip between two anchored places; shown_ must not be null, which ScrollIn and
// ScrollOut check first.
void KitchenToyUiManager::SlideStrip(const engine::Vector3& fromPos, const engine::Vector3& toPos, float time,
                                     std::function<void()> done) {
    engine::GameObject& strip = shown_->GetGameObject();
    engine::Tweens::Kill(strip);
    ui::RectTransform& rect = ui::RectOf(strip);
    const engine::Vector2 from{fromPos.x, fromPos.y};
    const engine::Vector2 to{toPos.x, toPos.y};
    rect.SetAnchoredPosition(from);
    auto tween = engine::Tweens::Value(0.0f, 1.0f, time, [&rect, from, to](const float& t) {
        rect.SetAnchoredPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }).SetEase(engine::Ease::OutSine).SetTarget(&strip);
    if (done) tween.OnComplete(std::move(done));
}

// The flag means hide: true takes the room's food items and buttons away, false brings them back.
void KitchenToyUiManager::ToggleGameUI(bool hide) {
    RoomBase* room = RoomBase::instance();
    if (room) room->HideNotifications();
    if (RoomUIManager* roomUi = RoomUIManager::Instance()) {
        if (auto* food = roomUi->FoodItems()) food->GetGameObject().SetActive(!hide);
        roomUi->ToggleAllButtons(!hide);
    }
    if (room) room->HideNotifications();
}

void KitchenToyUiManager::OnNextClick() { TurnPage(1, leftPagePos, rightPagePos); }

void KitchenToyUiManager::OnPreviousClick() { TurnPage(-1, rightPagePos, leftPagePos); }

// Loads the neighbouring page into the spare strip and starts the slide. With a single page the
// same foods slide in again.
void KitchenToyUiManager::TurnPage(int step, float shownTarget, float spareStart) {
    if (!canSwitchPages || maxPages <= 0 || shown_ == nullptr || spare_ == nullptr) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    // Adding maxPages keeps the remainder from going negative: back from page 0 of 3 gives (0 - 1
    // + 3) % 3 = 2, the last page.
    currentPageIndex = (currentPageIndex + step + maxPages) % maxPages;
    // The spare strip has to be filled before it moves into view.
    LoadPage(*spare_);
    MovePages(shownTarget, spareStart);
}

void KitchenToyUiManager::SetArrowsTakeTouches(bool on) {
    if (prevButtonRaycasImage) prevButtonRaycasImage->SetRaycastTarget(on);
    if (nextButtonRaycastImage) nextButtonRaycastImage->SetRaycastTarget(on);
}

// Slides the shown strip out and the spare one in side by side. Arrows and foods take no touches
// until SwapPages, so neither a second turn nor a new drag can start halfway.
void KitchenToyUiManager::MovePages(float shownTarget, float spareStart) {
    SetArrowsTakeTouches(false);
    shown_->ToggleButtonInteraction(false);
    spare_->ToggleButtonInteraction(false);
    canSwitchPages = false;
    ui::RectTransform& leaving = ui::RectOf(shown_->GetGameObject());
    ui::RectTransform& coming = ui::RectOf(spare_->GetGameObject());
    coming.SetAnchoredPosition({initialMainPos.x + spareStart, initialMainPos.y});
    engine::Ref<KitchenToyUiManager> self(this);
    const engine::Vector2 from{initialMainPos.x, initialMainPos.y};
    engine::Tweens::Value(0.0f, 1.0f, PAGE_TIME, [&leaving, &coming, from, shownTarget, spareStart](const float& t) {
        // Both places are reckoned from initialMainPos and not from where the strips are, so no
        // error builds up over many turns. With spareStart at 800 the incoming strip stands 800,
        // 400 and 0 to the side at t = 0, 0.5 and 1.
        leaving.SetAnchoredPosition({from.x + shownTarget * t, from.y});
        coming.SetAnchoredPosition({from.x + spareStart * (1.0f - t), from.y});
    }).SetEase(engine::Ease::OutSine).SetTarget(this).OnComplete([self] {
        if (KitchenToyUiManager* menu = self.Get()) menu->SwapPages();
    });
}

void KitchenToyUiManager::SwapPages() {
    // The strip that has just arrived becomes the shown one; the other is now free for the next
    // TurnPage to fill.
    std::swap(shown_, spare_);
    canSwitchPages = true;
    SetArrowsTakeTouches(true);
    if (shown_) shown_->ToggleButtonInteraction(true);
    if (spare_) spare_->ToggleButtonInteraction(true);
}

void KitchenToyUiManager::ShowOvenItem(float delay) { ShowSpecial(specialItemOven.Get(), delay, ovenItemPoint); }
void KitchenToyUiManager::ShowCabinetItem(float delay) { ShowSpecial(specialItemCabinet.Get(), delay, cabinetItemPoint); }
void KitchenToyUiManager::HideOvenItem() { HideSpecial(specialItemOven.Get(), 0.35f); }
void KitchenToyUiManager::HideCabinetItem() { HideSpecial(specialItemCabinet.Get(), 0.25f); }

// Pops a special food out after the delay, placed over the given point inside the oven or cabinet.
// Without that point or a room camera it appears wherever it last stood.
void KitchenToyUiManager::ShowSpecial(KitchenFoodItem* item, float delay, engine::Transform* inside) {
    if (item == nullptr || item->FoodData.name.empty()) return;
    engine::Ref<KitchenFoodItem> ref(item);
    engine::Tweens::DelayedCall(delay, [ref, inside] {
        KitchenFoodItem* special = ref.Get();
        if (special == nullptr) return;
        // The menu's canvas is the screen: the food sits where the open door shows the inside.
        engine::Camera* camera = RoomCamera();
        if (inside != nullptr && camera != nullptr) {
            // Worked out when the delay is over and not when it begins, so the place fits the
            // camera at the moment the food appears.
            const engine::Vector3 screen = camera->WorldToScreenPoint(inside->Position());
            engine::Transform* parent = special->GetTransform().Parent();
            auto* area = parent ? parent->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
            engine::Vector2 local;
            if (area && ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {screen.x, screen.y}, nullptr, local)) {
                ui::RectOf(special->GetGameObject()).SetAnchoredPosition(local);
            }
        }
        // Shrunk before it is switched on, so the food doesn't flash up at full size first.
        special->GetTransform().SetLocalScale(engine::Vector3::Zero());
        special->GetGameObject().SetActive(true);
        engine::Tweens::Scale(special->GetTransform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBounce);
    }).SetTarget(item);
}

// Shrinks a special food away and then switches it off; one that is already inactive is left
// alone.
void KitchenToyUiManager::HideSpecial(KitchenFoodItem* item, float time) {
    if (item == nullptr || !item->GetGameObject().ActiveSelf()) return;
    // Keeps a new drag from starting on a food that is on its way out.
    item->DisableItemInput();
    engine::Ref<KitchenFoodItem> ref(item);
    engine::Tweens::Scale(item->GetTransform(), 0.0f, time).SetEase(engine::Ease::OutSine).OnComplete([ref] {
        KitchenFoodItem* special = ref.Get();
        if (special == nullptr) return;
        special->GetGameObject().SetActive(false);
        // Scale and input are put back once the food is out of sight, so it is ready for its next
        // showing.
        special->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        special->EnableItemInput();
    });
}
