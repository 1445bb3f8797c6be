// The postcard activity's interface: the mask and sticker panels that slide in from below,
// the Home, Back, Done and flip buttons, the coins bar with its watch-ad-for-coins popup,
// the mask list, and the lamp that darkens the room.
//
//   ui->ShowMaskPanel();                       // the mask step begins
//   ui->OnMaskSelected([c] { c->InitStickerDecoration(); });   // Done appears
//   ui->OnStickerInit(done, back);             // panels swap, Done and Back rebound
//
// Back and Done are switched off while the panels swap, so a tap then does nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RecyclingListView.h"
#include "game/activities/postcards/PostcardItems.h"
#include "game/activities/postcards/PostcardStickers.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class CoinsBar;
class PostcardController;
class TouchableEvent;
class WatchAdPopup;

class MasksUIManager : public engine::Behaviour {
public:
    static constexpr float PANEL_OFFSET = 500.0f;

    // --- set with the scene ---
    CoinsBar* coinsBar = nullptr;
    engine::ui::Button* homeButton = nullptr;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* doneButton = nullptr;
    engine::ui::Button* stickerFlipButton = nullptr;
    engine::GameObject* maskScroll = nullptr;
    engine::GameObject* stickerScroll = nullptr;
    WatchAdPopup* watchAdGetCoinsPopup = nullptr;
    engine::ui::Image* popupInputBlock = nullptr;
    engine::ui::RectTransform* maskPanelTransform = nullptr;
    engine::ui::RectTransform* stickerPanelTransform = nullptr;

    // --- state ---
    engine::Vector2 initialMaskPanelPos;
    engine::Vector2 initialStickerPanelPos;
    engine::ui::RectTransform* activeSelectionPanel = nullptr;
    engine::Event<> OnMaskPanelAnimateIn;
    engine::Event<> OnStickerPanelAnimateIn;

    void ShowMaskPanel();
    void OnInitMaskSelection(std::function<void()> back);
    void OnMaskSelected(std::function<void()> done);
    void OnStickerInit(std::function<void()> done, std::function<void()> back);
    void OnReturnToMaskSelection(std::function<void()> done, std::function<void()> back);
    void OnReturnToAnimalSelection();
    void OpenWatchAdGetCoinsPopUp();
    void OnCloseWatchAddPopUp();
    void AnimatePanelIn(engine::ui::RectTransform& panel, engine::Vector2 position, std::function<void()> done);
    void AnimatePanelOut(engine::ui::RectTransform& panel, engine::Vector2 position, std::function<void()> done);
    void ActivateStickerPanel();
    static void ToggleButton(engine::ui::Button* button, bool state);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Rebind(engine::ui::Button* button, std::function<void()> action);
    // Followed weakly: while the scene goes, they may already be gone.
    engine::Ref<WatchAdPopup> popupRef_;
    engine::Ref<CoinsBar> barRef_;
    engine::Ref<engine::ui::Button> backRef_, doneRef_;
    engine::SubscriptionId popupClose_ = 0, barClick_ = 0;
};

class MaskButton : public engine::Behaviour, public PostcardItemButton {
public:
    engine::ui::Button* button = nullptr;
    PostcardController* postcardController = nullptr;
    MaskData* maskData = nullptr;

    void Initialize(MaskData& data, PostcardController* controller);
    void InitLockState();
    void TryEquip();
};

class MaskDataHolder : public engine::Behaviour, public engine::ui::RecyclingListDataSource {
public:
    std::shared_ptr<MasksData> data;
    PostcardController* controller = nullptr;
    engine::ui::RecyclingListView* recyclableScroll = nullptr;
    float cellWidth = 120.0f;

    float GetInitialContentSize() override;
    int GetItemCount() override { return data ? static_cast<int>(data->masks.size()) : 0; }
    float SetCell(engine::GameObject& cell, int index) override;
    void InitScroll();
    void RefreshDataInScroll();
    void ResetMaskUnlocks();

    void Start() override;
};

class Lamp : public engine::Behaviour {
public:
    engine::GameObject* darkOverlay = nullptr;
    std::vector<engine::GameObject*> glow;
    TouchableEvent* touchableEvent = nullptr;

    void Toggle();
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<TouchableEvent> touchRef_;
    engine::SubscriptionId touch_ = 0;
};
