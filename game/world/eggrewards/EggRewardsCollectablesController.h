// EggRewardsCollectablesController: the sticker side of the egg rewards, one in each room
// and one on the restaurant map. In a room it shows the first unlocked reward kind's count
// on the shared progress bar and opens the hints popup from the bar or a locked egg; on the
// map it spawns the clickable stickers, saves each one collected and shows the egg hints.
// The map drives it through OnBarClickInFoodGame and OnBarUpdate.
//
//   collectables->Init(entry);                       // the bar shows the kind's count
//   collectables->SpawnClickableStickers(data, kind, from, homeButton, false);
//   collectables->OnBarUpdate = [map] { map->UpdateCollectablesController(); };
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/EggRewardsData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class CollectableSticker;
class CollectableStarsController;
class EggRewardsHintsController;
class PopupsManager;
class StarsBar;

class EggRewardsCollectablesController : public engine::Behaviour {
public:
    static constexpr float MIN_HINT_Y_POSITION = -3.5f;

    struct EggRewardsClickableSticker {
        BabyTypes animal = BabyTypes::None;
        std::vector<engine::Ref<CollectableSticker>> stickers;

        BabyTypes AnimalType() const { return animal; }
        const std::vector<engine::Ref<CollectableSticker>>& CollectableStickers() const { return stickers; }
    };

    // --- set with the scene ---
    // The room's star collection (none on the map): while its object is active the bar
    // belongs to the stars.
    engine::Ref<engine::GameObject> collectableStarsObject;
    engine::Ref<StarsBar> starsBar;
    engine::Ref<PopupsManager> popupsManager;
    engine::Ref<engine::ui::Image> foodGameStickerIcon;
    std::vector<EggRewardsClickableSticker> clickableStickers;
    engine::Ref<engine::GameObject> eggHintCanvas;
    engine::Ref<engine::ui::Button> newEggHintButton;
    engine::Ref<engine::ui::Image> newEggHintIcon;
    engine::Ref<engine::ui::Image> unlockedEggHint;
    engine::Ref<engine::ui::Image> unlockedEggHintIcon;
    engine::Ref<EggRewardsHintsController> hintsPopup;

    // --- state ---
    bool DoesLockedEggExists = false;
    std::function<void(BabyTypes, bool)> OnBarClickInFoodGame;
    std::function<void()> OnBarUpdate;
    BabyTypes LockedAnimal = BabyTypes::None;
    std::optional<LockedEggRewardAnimal> ClickedStickerAnimal;

    int StickerCount() const { return stickerCount_; }
    bool IsNewEggHintShown() const { return isNewEggHintShown_; }
    bool IsUnlockedEggHintShown() const { return isUnlockedEggHintShown_; }
    BabyTypes SelectedEggRewardAnimal() const { return selectedEggRewardAnimal_; }
    const std::map<BabyTypes, std::vector<engine::Ref<CollectableSticker>>>& EggRewardsClickableStickers() {
        BuildStickerDictionary();
        return eggRewardsClickableStickers_;
    }

    void Init(const LockedEggRewardAnimal& lockedAnimal);
    void UpdateBar();
    // The bar takes the saved count with a pulse; nothing (and no callback) when no kind is
    // shown or the count has not changed.
    void ChangeBarCount(std::function<void()> onComplete);
    void HideStickerBar();
    void SpawnClickableStickers(const EggRewardsData& data, BabyTypes lockedAnimal, engine::Vector2 stickerPosition,
                                engine::Vector2 exitPosition, bool applyMoveAnimation);
    void OnEggTouch(BabyTypes kind, const engine::PlaceholderLook& label, const engine::PlaceholderLook& stickerIcon);
    void OnCollectablesBarClick();
    void ShowLockedEggHint(const LockedEggRewardAnimal& lockedAnimal, float distanceFromEgg, float eggPositionY);
    void HideLockedEggHint();
    // The bubble shows the kind's own egg, sized like its picture.
    void ShowUnlockedEggHint(const engine::PlaceholderLook& unlockedAnimalEgg, BabyTypes kind);
    void ShowFoodGameHint();
    void OnStickerUnlock(const LockedEggRewardAnimal& lockedAnimal, int stickerIndex, int maxStickersCount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowEggHint(engine::ui::Image& bubble, engine::ui::Image* icon, const engine::PlaceholderLook& egg, BabyTypes kind,
                     float scale);
    void SetUpSticker(CollectableSticker& sticker, const LockedEggRewardAnimal& entry, engine::Vector2 stickerPosition,
                      engine::Vector2 exitPosition, bool animate, int index, int count);
    void BuildStickerDictionary();
    void SubscribeBar();
    void UnsubscribeBar();

    int stickerCount_ = -1;
    bool isNewEggHintShown_ = false;
    bool isUnlockedEggHintShown_ = false;
    BabyTypes selectedEggRewardAnimal_ = BabyTypes::None;
    engine::PlaceholderLook lockedAnimalIcon;
    engine::PlaceholderLook lockedAnimalLabel;
    engine::PlaceholderLook lockedAnimalSticker;
    std::map<BabyTypes, std::vector<engine::Ref<CollectableSticker>>> eggRewardsClickableStickers_;
    bool dictionaryBuilt_ = false;
    engine::SubscriptionId barClick_{};
    bool barSubscribed_ = false;
    engine::SubscriptionId hintClick_{};
    bool hintSubscribed_ = false;
    engine::SubscriptionId popupButton_{};
    bool popupSubscribed_ = false;
};
