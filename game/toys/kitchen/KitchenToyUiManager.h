// The kitchen's food menu: a strip of eight food buttons with a previous and a next arrow
// (the pages wrap), a Done button, and the two special foods that appear in the open oven
// and left cabinet. Foods come in a new random order at every visit. A food locked by coins
// or a rewarded ad (coins while rewarded ads are unavailable) is good for one serving once
// bought; an unused serving stays saved in "UnlockedKitchenFood" under its key, the food
// type's name followed by its tier ("Pizza2").
//
//   ui->SetFoodTypesData(foods->Foods());   // 8 x k foods: k pages
//   ui->Active(true);
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/LockBadgeItem.h"
#include "game/framework/data/ContentData.h"
#include "game/framework/data/FoodData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ToyKitchen;

// A food's picture, `size` pixels square: the drawing its picture template names; without
// one, its main colour with its secondary colour as the outline and its name.
engine::PlaceholderLook KitchenFoodLook(const KitchenFoodTypeData& food, float size);

// One food button: its lock, its purchase, and the drag onto the creature.
class KitchenFoodItem : public engine::Behaviour,
                        public LockBadgeItem,
                        public engine::ui::IPointerClickHandler,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    bool reusable = true;
    engine::ui::Image* clickImage = nullptr;
    engine::GameObject* adLock = nullptr;
    engine::GameObject* coinsLock = nullptr;
    engine::ui::Text* coinsLabel = nullptr;

    // The food's picture over the click image, and its images (tinted, cleared together).
    engine::GameObject* item = nullptr;
    std::vector<engine::ui::Image*> itemImages;
    engine::GameObject* itemClone = nullptr;
    engine::Transform* parentCanvas = nullptr;
    engine::Vector3 dragOffset;
    std::string saveKey;
    engine::Ref<ToyKitchen> toyKitchen;
    bool CanGiveToAnimal = true;
    bool IsLockedWithAd = false;
    KitchenFoodTypeData FoodData;
    engine::Event<> OnFoodUsed;

    static std::string SaveKey(const KitchenFoodTypeData& food);
    void SetItemData(const KitchenFoodTypeData& food, engine::Transform* canvas, ToyKitchen* kitchen);
    void UpdateLocks();
    bool IsLockedWithCoins() const { return FoodData.price >= 1; }
    void TryShowAd();
    void TryToBuyWithCoins();
    void SetAsAvailableAfterPurchase();
    // A new picture of the food from its picture template (the one before goes at once).
    void SetTemplate(const std::string& itemPictureTemplate);
    void ToggleItemVisibility(bool visible);
    void ClearIcon();
    void SetLockButtonVisibility(bool visible) override;
    void ToggleInteraction(bool on);
    void DisableItemInput();
    void EnableItemInput();
    void DestroyDraggableClone();
    // Whether the copy lies on the creature in the kitchen; feeds it when it does.
    bool CheckForAnimalOverlap();

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnDestroy() override;

private:
    void ShowBadges(bool ad, bool coins);
};

class KitchenFoodPage : public engine::Behaviour {
public:
    std::vector<engine::Ref<KitchenFoodItem>> foodButtons;
    bool FilledUp = false;
    void ToggleButtonInteraction(bool on);
    void ClearPage();
};

class KitchenToyUiManager : public engine::Behaviour {
public:
    static constexpr int ITEMS_PER_PAGE = 8;
    static constexpr float PAGE_TIME = 0.5f;

    engine::Ref<ToyKitchen> toy;
    // The menu lives on a canvas of its own, which may go before the manager does.
    engine::Ref<engine::GameObject> canvasObject;
    engine::Ref<engine::GameObject> overlayUI;
    engine::Ref<engine::ui::Button> btnDone;
    engine::Ref<engine::ui::Button> btnPrevFood;
    engine::Ref<engine::ui::Button> btnNextFood;
    // The arrows' images that take their touches (off while the strips move).
    engine::Ref<engine::ui::Image> prevButtonRaycasImage;
    engine::Ref<engine::ui::Image> nextButtonRaycastImage;
    engine::Ref<KitchenFoodPage> mainPage;
    engine::Ref<KitchenFoodPage> aditionalPage;
    float leftPagePos = -600.0f;
    float rightPagePos = 600.0f;
    std::function<KitchenFoodItem*(engine::Transform& parent)> foodItemTemplate;
    engine::Ref<KitchenFoodItem> specialItemOven;
    engine::Ref<KitchenFoodItem> specialItemCabinet;
    // Inside the oven and the left cabinet: a special food shows over its point on screen.
    engine::Transform* ovenItemPoint = nullptr;
    engine::Transform* cabinetItemPoint = nullptr;

    engine::Vector3 initialMainPos;
    engine::Vector3 initialAditionalPos;
    KitchenFoodPage* MainPage() const { return shown_.Get(); }
    KitchenFoodPage* AditionalPage() const { return spare_.Get(); }
    std::vector<KitchenFoodTypeData> foodCache;
    std::vector<KitchenFoodTypeData> specialFoodCache;
    int currentPageIndex = 0;
    int maxPages = 0;
    bool canSwitchPages = true;

    engine::Event<>& OnDoneClick();
    KitchenFoodItem* SpecialItemOven() const { return specialItemOven.Get(); }
    KitchenFoodItem* SpecialItemCabinet() const { return specialItemCabinet.Get(); }

    void SetInitialPagePositions();
    void SetUpPages();
    void SetFoodTypesData(const std::vector<KitchenFoodTypeData>& foods);
    void SetSpecialFoodData(const std::vector<KitchenFoodTypeData>& foods);
    void Active(bool shown);
    void ToggleGameUI(bool hide);
    void ShowOvenItem(float delay);
    void ShowCabinetItem(float delay);
    void HideOvenItem();
    void HideCabinetItem();
    void OnNextClick();
    void OnPreviousClick();
    // Pops a button in (scale 0 to 1) or shrinks it away (1 to 0) over `duration` after
    // `delay`, then runs `done`.
    static void PlayButtonAnimation(engine::Transform* button, bool activated, float duration, float delay, engine::Ease ease,
                                    std::function<void()> done = nullptr);
    // The foods the shown strip holds, in slot order (hidden slots left out).
    std::vector<std::string> ShownFoods() const;

    template <typename T>
    static void Shuffle(std::vector<T>& list);

    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadPage(KitchenFoodPage& page);
    void TurnPage(int step, float shownTarget, float spareStart);
    // The shown strip slides in from the spare's place (the arrows pop in after it), or out
    // to it (the arrows shrink at once).
    void ScrollIn(float time);
    void ScrollOut(float time, std::function<void()> done);
    // The shown food strip glides from one of its places to the other; `done` runs at the end.
    void SlideStrip(const engine::Vector3& fromPos, const engine::Vector3& toPos, float time, std::function<void()> done);
    // The shown strip slides to `shownTarget` while the spare comes in from `spareStart`;
    // then they swap.
    void MovePages(float shownTarget, float spareStart);
    void SwapPages();
    void SetArrowsTakeTouches(bool on);
    void ShowSpecial(KitchenFoodItem* item, float delay, engine::Transform* inside);
    void HideSpecial(KitchenFoodItem* item, float time);

    engine::Ref<KitchenFoodPage> shown_;
    engine::Ref<KitchenFoodPage> spare_;
    engine::Event<> doneClicked_;
};

// Fisher-Yates from the back: k drawn in [0, n), then n - 1 and k swap.
template <typename T>
void KitchenToyUiManager::Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = engine::Random::Range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}
