/*
 * Moves the postcard activity's interface from step to step: the mask and sticker panels slide
 * between a rest position and a hidden one, and Back and Done get new handlers as the step
 * changes. The manager raises an event as a panel is about to slide in, and the controller answers
 * by filling or reloading that panel's list. The mask list sets up its cells as buttons whose taps
 * go back to the controller to equip or buy a mask. Awake has to record the rest positions before
 * the first slide, because the slides are measured from them. The lamp works on its own.
 */
#include "game/activities/postcards/MasksUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/postcards/PostcardController.h"
#include "game/activities/postcards/PostcardSounds.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/world/badges/NotificationController.h"

using engine::Tweens;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// The tween reads its start through the getter when it runs and is returned unfinished, so the
// caller adds the easing and the completion handler.
engine::Tween MoveAnchored(ui::RectTransform& rect, Vector2 to, float duration) {
    return Tweens::Property(
        rect, [](ui::RectTransform& r) { return r.AnchoredPosition(); },
        [](ui::RectTransform& r, Vector2 p) { r.SetAnchoredPosition(p); }, to, duration);
}

}  // namespace

// --- MasksUIManager ------------------------------------------------------------------------------

void MasksUIManager::Awake() {
    // Both rest positions are taken from the scene layout once. Slides use these values and not
    // the panel's current place, so a slide cut off halfway cannot shift where the panel comes to
    // rest.
    if (maskPanelTransform) initialMaskPanelPos = maskPanelTransform->AnchoredPosition();
    if (stickerPanelTransform) initialStickerPanelPos = stickerPanelTransform->AnchoredPosition();
}

void MasksUIManager::OnEnable() {
    engine::Ref<MasksUIManager> self(this);
    // Weak copies of the pointers, for OnDisable to unsubscribe through even when the objects have
    // gone first.
    popupRef_ = watchAdGetCoinsPopup;
    barRef_ = coinsBar;
    backRef_ = backButton;
    doneRef_ = doneButton;
    if (watchAdGetCoinsPopup) {
        popupClose_ = watchAdGetCoinsPopup->OnPopupClose += [self] {
            if (self) self->OnCloseWatchAddPopUp();
        };
    }
    if (coinsBar) {
        barClick_ = coinsBar->OnCoinsBarClick() += [self] {
            if (self) self->OpenWatchAdGetCoinsPopUp();
        };
    }
}

void MasksUIManager::OnDisable() {
    if (WatchAdPopup* popup = popupRef_.Get()) popup->OnPopupClose -= popupClose_;
    if (CoinsBar* bar = barRef_.Get()) bar->OnCoinsBarClick() -= barClick_;
    // Clearing drops whatever handler the current step bound. OnEnable does not put one back; the
    // next step's call does that through Rebind.
    if (ui::Button* back = backRef_.Get()) back->onClick.Clear();
    if (ui::Button* done = doneRef_.Get()) done->onClick.Clear();
}

void MasksUIManager::Rebind(ui::Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    // The old handlers go first, so one tap runs one action and not those of earlier steps too. An
    // empty action leaves the button with no handler.
    button->onClick.Clear();
    if (action) button->onClick += std::move(action);
}

void MasksUIManager::ToggleButton(ui::Button* button, bool state) {
    if (button == nullptr) return;
    button->SetInteractable(state);
    // The first direct child with an Image follows the button's state, so it stops catching
    // touches while the button is off. Later children are left as they are.
    for (engine::Transform* child : button->GetTransform().Children()) {
        if (auto* image = child->GetGameObject().GetComponent<ui::Image>()) {
            image->SetRaycastTarget(state);
            break;
        }
    }
}

void MasksUIManager::ShowMaskPanel() {
    if (maskScroll) maskScroll->SetActive(true);
    if (maskPanelTransform == nullptr) return;
    // The panel is put 500 units below its rest position before it moves: with a rest y of 40 it
    // starts at -460. The event comes before the slide so that the controller has filled the list
    // by the time the panel shows.
    maskPanelTransform->SetAnchoredPosition(initialMaskPanelPos - Vector2{0.0f, PANEL_OFFSET});
    OnMaskPanelAnimateIn();
    AnimatePanelIn(*maskPanelTransform, initialMaskPanelPos, nullptr);
}

void MasksUIManager::OnInitMaskSelection(std::function<void()> back) {
    if (coinsBar) coinsBar->GetGameObject().SetActive(true);
    if (backButton) backButton->GetGameObject().SetActive(true);
    Rebind(backButton, std::move(back));
}

void MasksUIManager::OnMaskSelected(std::function<void()> done) {
    // A Done button already showing has its handler from the first mask, so choosing another mask
    // changes nothing here.
    if (doneButton == nullptr || doneButton->GetGameObject().ActiveSelf()) return;
    if (homeButton) homeButton->GetGameObject().SetActive(false);
    Rebind(doneButton, std::move(done));
    doneButton->GetGameObject().SetActive(true);
}

void MasksUIManager::OnStickerInit(std::function<void()> done, std::function<void()> back) {
    // Back gets its new action at once, but Done waits for the mask panel to leave. Neither can be
    // tapped until then, as both are switched off below.
    Rebind(backButton, std::move(back));
    ToggleButton(doneButton, false);
    ToggleButton(backButton, false);
    ActivateStickerPanel();
    if (maskPanelTransform == nullptr) return;
    engine::Ref<MasksUIManager> self(this);
    // The swap runs in sequence: 0.4 seconds out, then the completion raises the sticker event,
    // starts the 0.5 second slide in and switches the buttons on. They therefore work while the
    // sticker panel is still rising.
    AnimatePanelOut(*maskPanelTransform, initialMaskPanelPos, [self, done = std::move(done)] {
        if (!self) return;
        Rebind(self->doneButton, done);
        self->OnStickerPanelAnimateIn();
        if (self->stickerPanelTransform) self->AnimatePanelIn(*self->stickerPanelTransform, self->initialStickerPanelPos, nullptr);
        ToggleButton(self->doneButton, true);
        ToggleButton(self->backButton, true);
    });
}

// Mirror of OnStickerInit: the sticker panel leaves first and the mask panel, left below by the
// earlier swap, comes back up.
void MasksUIManager::OnReturnToMaskSelection(std::function<void()> done, std::function<void()> back) {
    Rebind(backButton, std::move(back));
    ToggleButton(doneButton, false);
    ToggleButton(backButton, false);
    if (stickerPanelTransform == nullptr) return;
    engine::Ref<MasksUIManager> self(this);
    AnimatePanelOut(*stickerPanelTransform, initialStickerPanelPos, [self, done = std::move(done)] {
        if (!self) return;
        Rebind(self->doneButton, done);
        self->OnMaskPanelAnimateIn();
        if (self->maskPanelTransform) self->AnimatePanelIn(*self->maskPanelTransform, self->initialMaskPanelPos, nullptr);
        ToggleButton(self->doneButton, true);
        ToggleButton(self->backButton, true);
    });
}

void MasksUIManager::OnReturnToAnimalSelection() {
    // Input stays blocked until the delayed call below lifts it, so nothing can be tapped while
    // the step is being taken down.
    PostcardController::BlockInput(true);
    engine::Ref<MasksUIManager> self(this);
    if (doneButton) doneButton->GetGameObject().SetActive(false);
    if (backButton) backButton->GetGameObject().SetActive(false);
    if (coinsBar) coinsBar->GetGameObject().SetActive(false);
    // One second outlasts the 0.4 second slide started below, so the list is switched off after it
    // has left the view. Home returns at that moment too.
    Tweens::DelayedCall(1.0f, [self] {
        if (!self) return;
        if (self->maskScroll) self->maskScroll->SetActive(false);
        PostcardController::BlockInput(false);
        if (self->homeButton) self->homeButton->GetGameObject().SetActive(true);
    }).SetTarget(this);
    if (maskPanelTransform) AnimatePanelOut(*maskPanelTransform, initialMaskPanelPos, nullptr);
}

void MasksUIManager::OpenWatchAdGetCoinsPopUp() {
    // When the popup refuses to show, the panel and the input block stay as they are.
    if (watchAdGetCoinsPopup == nullptr || !watchAdGetCoinsPopup->TryShow()) return;
    if (activeSelectionPanel) {
        // The active panel is the last one that finished sliding in. It stays recorded while
        // hidden, which is how closing the popup knows what to bring back.
        const Vector2 rest = activeSelectionPanel == maskPanelTransform ? initialMaskPanelPos : initialStickerPanelPos;
        AnimatePanelOut(*activeSelectionPanel, rest, nullptr);
    }
    PostcardSounds::UI(UISounds::ButtonClick);
    if (popupInputBlock) {
        popupInputBlock->GetGameObject().SetActive(true);
        popupInputBlock->SetRaycastTarget(true);
    }
}

void MasksUIManager::OnCloseWatchAddPopUp() {
    ui::RectTransform* panel = activeSelectionPanel;
    // The panel's event is raised before its slide, so its list is reloaded on the way back. With
    // no panel recorded nothing slides, but the popup and the block are still put away.
    if (panel == maskPanelTransform) {
        OnMaskPanelAnimateIn();
    } else {
        OnStickerPanelAnimateIn();
    }
    if (panel) AnimatePanelIn(*panel, panel == maskPanelTransform ? initialMaskPanelPos : initialStickerPanelPos, nullptr);
    if (watchAdGetCoinsPopup) {
        watchAdGetCoinsPopup->GetGameObject().SetActive(false);
        watchAdGetCoinsPopup->ResetScale();
    }
    if (popupInputBlock) {
        popupInputBlock->SetRaycastTarget(false);
        popupInputBlock->GetGameObject().SetActive(false);
    }
}

void MasksUIManager::AnimatePanelIn(ui::RectTransform& panel, Vector2 position, std::function<void()> done) {
    // An earlier slide of the same panel has to stop, or two tweens would write its position at
    // once.
    Tweens::Kill(panel);
    engine::Ref<MasksUIManager> self(this);
    ui::RectTransform* target = &panel;
    MoveAnchored(panel, position, 0.5f).SetEase(engine::Ease::OutSine).OnComplete([self, target, done = std::move(done)] {
        if (done) done();
        // Recorded on arrival, after the caller's handler; until then the previous panel still
        // counts as active.
        if (self) self->activeSelectionPanel = target;
    });
}

void MasksUIManager::AnimatePanelOut(ui::RectTransform& panel, Vector2 position, std::function<void()> done) {
    Tweens::Kill(panel);
    // The position passed in is the rest position, not the destination: a rest y of 0 ends at
    // -500.
    MoveAnchored(panel, position - Vector2{0.0f, PANEL_OFFSET}, 0.4f)
        .SetEase(engine::Ease::InSine)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void MasksUIManager::ActivateStickerPanel() {
    // Moved down before its list is switched on, so it does not appear at rest for a moment.
    if (stickerPanelTransform) stickerPanelTransform->SetAnchoredPosition(initialStickerPanelPos - Vector2{0.0f, PANEL_OFFSET});
    if (stickerScroll) stickerScroll->SetActive(true);
}

// --- MaskButton ------------------------------------------------------------------------------------

void MaskButton::Initialize(MaskData& data, PostcardController* controller) {
    // Points into the data holder's vector, so that vector must not grow or be replaced while
    // cells refer to it.
    maskData = &data;
    postcardController = controller;
    // Free masks unlock when their cell is filled, which also restores them after
    // ResetMaskUnlocks.
    if (!data.IsUnlocked() && PostcardItems::IsFree(data)) data.SetIsUnlocked(true);
    GetGameObject().SetName("MaskButton_" + std::to_string(data.id));
    ShowItem(data, "Mask");
    if (button) {
        // List cells are filled again for other masks; without clearing, each refill would add one
        // more handler to the same tap.
        button->onClick.Clear();
        engine::Ref<MaskButton> self(this);
        button->onClick += [self] {
            if (self) self->TryEquip();
        };
    }
}

void MaskButton::InitLockState() {
    if (maskData) ShowLocks(*maskData);
}

void MaskButton::TryEquip() {
    if (maskData == nullptr || postcardController == nullptr) return;
    // The order decides: an unlocked mask is worn at once, and one with both locks goes the ad
    // way. With no lock flag set, the tap does nothing.
    if (maskData->IsUnlocked()) {
        postcardController->TryEquipMask(*this);
    } else if (isAdLocked) {
        postcardController->TryBuyAdLockedMask(*this);
    } else if (isCoinLocked) {
        postcardController->TryBuyCoinLockedMask(*this);
    }
}

// --- MaskDataHolder -----------------------------------------------------------------------------------

void MaskDataHolder::Start() {}

float MaskDataHolder::GetInitialContentSize() {
    // Room for the smaller of the item count and the list's minimum: 20 masks with a minimum of 8
    // and cells of 120 give 960. Without a list it is 0.
    const int shown = std::min(GetItemCount(), recyclableScroll ? recyclableScroll->minimumCellCount : 0);
    return cellWidth * static_cast<float>(shown);
}

float MaskDataHolder::SetCell(engine::GameObject& cell, int index) {
    // An index outside the data leaves the cell untouched but still reports a width, so the layout
    // stays even.
    if (!data || index < 0 || index >= static_cast<int>(data->masks.size())) return cellWidth;
    if (auto* button = cell.GetComponent<MaskButton>()) button->Initialize(data->masks[static_cast<std::size_t>(index)], controller);
    return cellWidth;
}

void MaskDataHolder::InitScroll() {
    if (recyclableScroll) recyclableScroll->Initialize(this);
}

void MaskDataHolder::RefreshDataInScroll() {
    if (recyclableScroll) recyclableScroll->ReloadData();
}

void MaskDataHolder::ResetMaskUnlocks() {
    if (!data) return;
    // Masks gained by ad or coins are locked again too.
    for (MaskData& mask : data->masks) mask.SetIsUnlocked(false);
}

// --- Lamp -------------------------------------------------------------------------------------------

void Lamp::OnEnable() {
    // The subscription lasts until OnDestroy, so the id check keeps a second enable from adding
    // another handler, which would toggle the lamp twice per touch.
    if (touchableEvent && touch_ == 0) {
        touchRef_ = touchableEvent;
        engine::Ref<Lamp> self(this);
        touch_ = touchableEvent->TouchStartEvent += [self] {
            if (self) self->Toggle();
        };
    }
    if (darkOverlay) darkOverlay->SetActive(false);
}

void Lamp::OnDestroy() {
    if (TouchableEvent* source = touchRef_.Get()) source->TouchStartEvent -= touch_;
    touch_ = 0;
}

void Lamp::Toggle() {
    PostcardSounds::UI(UISounds::ButtonExit, {.volume = 0.45f, .customPitch = 0.85f});
    // The first glow object stands for the whole lamp. If it is active, the overlay comes on and
    // all glows go off; an empty list counts as unlit.
    const bool lit = !glow.empty() && glow.front() && glow.front()->ActiveSelf();
    if (darkOverlay) darkOverlay->SetActive(lit);
    for (engine::GameObject* g : glow) {
        if (g) g->SetActive(!lit);
    }
}
