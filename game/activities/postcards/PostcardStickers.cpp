/*
 * Runs the strip of sticker buttons and the stickers dragged over the mask. The data holder fills
 * recycled cells, and each button points at its entry in the holder's list. A button turns a tap
 * or an upward drag into a request to the controller, either for a new stamp or for an unlock. A
 * stamp follows its touch frame by frame and asks OnHatCheck on release whether it may stay.
 * Unlock and flip states live in the sticker data, so they survive a cell being reused for another
 * sticker.
 */
#include "game/activities/postcards/PostcardStickers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/activities/postcards/PostcardController.h"
#include "game/activities/postcards/PostcardSounds.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/world/badges/NotificationController.h"
#include "sdk/ads/AdServices.h"

using engine::Vector3;

namespace {

constexpr float PIXELS_PER_UNIT = 60.0f;

// Recurses through the children but changes Image components only, so the caller has to fade the
// price text itself.
void SetAlpha(engine::GameObject* object, float alpha) {
    if (object == nullptr) return;
    if (auto* image = object->GetComponent<engine::ui::Image>()) {
        engine::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
    for (engine::Transform* child : object->GetTransform().Children()) SetAlpha(&child->GetGameObject(), alpha);
}

// A touch that has gone inactive counts as ended too, so a drag cannot hang on when no Ended or
// Canceled phase was seen.
bool Ended(const WrenTouch& touch) {
    return !touch.active || touch.touch.phase == engine::TouchPhase::Ended || touch.touch.phase == engine::TouchPhase::Canceled;
}

}  // namespace

// --- PostcardItemButton ----------------------------------------------------------------------

void PostcardItemButton::SetLockButtonVisibility(bool visible) {
    const float alpha = visible ? 1.0f : 0.0f;
    SetAlpha(adLock, alpha);
    SetAlpha(coinLock, alpha);
    if (txtCoins) {
        engine::Color c = txtCoins->GetColor();
        c.a = alpha;
        txtCoins->SetColor(c);
    }
}

void PostcardItemButton::ShowItem(const MaskItemData& item, const char* badgePrefix) {
    const engine::PlaceholderLook& picture = PostcardItems::Picture(item);
    // A picture 2 units high with a multiplier of 1.5 comes out 2 * 60 * 1.5 = 180 pixels high.
    const float pixels = PIXELS_PER_UNIT * item.ScaleMultiplier();
    if (img) img->SetLook(MinigameScreen::CanvasLook(picture, picture.size.y * pixels));
    if (imgRect) {
        imgRect->SetSizeDelta(picture.size * pixels);
        imgRect->SetAnchoredPosition({0.0f, item.YOffset()});
    }
    if (txtCoins) txtCoins->SetText(std::to_string(item.Price()));
    const bool ads = Wrenfield::AdServices::RewardedAdsEnabled();
    // At most one flag is set, and the ad lock wins. An ad-locked item priced 50 is ad-locked
    // while rewarded ads are enabled and coin-locked while they are not.
    isAdLocked = item.IsLockedWithAd() && ads;
    isCoinLocked = item.Price() >= 1 && !isAdLocked;
    ShowLocks(item);
    if (notification) notification->InitNotification(std::string(badgePrefix) + "_" + std::to_string(item.id), NotificationType::Masks);
}

void PostcardItemButton::ShowLocks(const MaskItemData& item) {
    const bool ads = Wrenfield::AdServices::RewardedAdsEnabled();
    if (adLock) adLock->SetActive(isAdLocked && !item.IsUnlocked());
    if (coinLock) coinLock->SetActive(!item.IsUnlocked() && (isCoinLocked || !ads));
}

// --- StickerButton ---------------------------------------------------------------------------

void StickerButton::Initialize(StickerData& data, PostcardController* controller, engine::ui::ScrollRect* scroll) {
    stickerData = &data;
    postcardController = controller;
    scrollRect = scroll;
    // This has to come before ShowItem, which reads the unlock state to choose the lock icons. A
    // free item is unlocked whatever the saved data says.
    data.SetIsUnlocked(PostcardItems::IsFree(data) || !PlayerDataManager::Instance().IsStickerLocked(data.id));
    GetGameObject().SetName("StickerButton_" + std::to_string(data.id));
    ShowItem(data, "MaskSticker");
    SetFlip();
}

void StickerButton::SetFlip() {
    if (imgRect == nullptr || stickerData == nullptr) return;
    // The size comes from y, which is kept positive, so repeated calls do not undo each other: at
    // 0.8 a flipped sticker gets x = -0.8 and an unflipped one 0.8.
    const float s = std::fabs(imgRect->GetTransform().LocalScale().y);
    imgRect->GetTransform().SetLocalScale({stickerData->Flipped() ? -s : s, s, 1.0f});
}

void StickerButton::InitLockState() {
    if (stickerData) ShowLocks(*stickerData);
}

// A null touch means a tap, with nothing for the new sticker to follow. The notification is
// cleared only when a sticker is really taken out, not when a locked one is pressed.
void StickerButton::TryEquip(const Vector3& screenPoint, const std::shared_ptr<WrenTouch>& touch) {
    if (stickerData == nullptr || postcardController == nullptr) return;
    if (stickerData->IsUnlocked()) {
        Spawn(screenPoint, touch);
        if (notification) notification->TryRemoveNotification();
    } else if (isAdLocked) {
        postcardController->TryBuyAdLockedSticker(*this);
    } else if (isCoinLocked) {
        PostcardSounds::UI(UISounds::ButtonClick);
        postcardController->TryBuyCoinLockedSticker(*this);
    }
}

void StickerButton::Spawn(const Vector3& screenPoint, const std::shared_ptr<WrenTouch>& touch) {
    if (postcardController && stickerData) postcardController->CreateStamp(*stickerData, screenPoint, touch);
}

void StickerButton::Unlock() {
    if (stickerData == nullptr) return;
    // Both copies of the state change: the saved one is read when a cell is initialized again, the
    // one in the list by the next TryEquip.
    PlayerDataManager::Instance().UnlockSticker(stickerData->id);
    stickerData->SetIsUnlocked(true);
    InitLockState();
}

void StickerButton::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // A second finger is ignored while the first is still active, so it cannot take over a drag in
    // progress.
    if (activeTouch && activeTouch->active) return;
    Touchable::OnTouch(touch);
}

void StickerButton::Update() {
    if (!activeTouch) return;
    // This copy keeps the touch usable below, whatever OnTouchEnd does to activeTouch.
    const std::shared_ptr<WrenTouch> touch = activeTouch;
    const float dx = touch->pos.x - touch->startPos.x;
    const float dy = touch->pos.y - touch->startPos.y;
    if (Ended(*touch)) {
        OnTouchEnd(false);
        // A release counts as a tap only if both distances stayed under 0.1. Ending at dx 0.05, dy
        // 0.02 drops a sticker; ending at dx 0.3 does nothing.
        if (std::fabs(dx) < TAP_THRESHOLD && std::fabs(dy) < TAP_THRESHOLD) {
            const Vector3 centre{static_cast<float>(engine::Screen::Width()) / 2.0f,
                                 static_cast<float>(engine::Screen::Height()) / 2.0f, -6.0f};
            TryEquip(centre, nullptr);
        }
        return;
    }
    // Only a mostly upward move pulls a sticker out: dx 0.1, dy 0.2 passes all three tests, while
    // dx 0.25 is left to the strip's sideways scrolling.
    if (std::fabs(dx) < SCROLL_THRESHOLD && dx < dy && dy > DRAG_THRESHOLD) {
        // The button ends its own hold first, then passes the same touch on for the new sticker.
        OnTouchEnd(false);
        if (scrollRect) {
            // Stops the strip from sliding on under the finger while the sticker is dragged away.
            scrollRect->StopMovement();
            scrollRect->SetHorizontal(false);
        }
        TryEquip(touch->screenPos, touch);
    }
}

// --- StickerDataHolder -------------------------------------------------------------------------

void StickerDataHolder::Start() {}

float StickerDataHolder::GetInitialContentSize() {
    // With 3 stickers, a minimum of 8 cells and a width of 120 this gives 360; without data or a
    // list view it gives 0.
    const int shown = std::min(GetItemCount(), recyclableScroll ? recyclableScroll->minimumCellCount : 0);
    return cellWidth * static_cast<float>(shown);
}

float StickerDataHolder::SetCell(engine::GameObject& cell, int index) {
    if (!data || index < 0 || index >= static_cast<int>(data->stickers.size())) return cellWidth;
    if (auto* button = cell.GetComponent<StickerButton>()) {
        // The button keeps a pointer to this element, so the sticker vector must not be resized or
        // replaced while cells still show it.
        button->Initialize(data->stickers[static_cast<std::size_t>(index)], controller,
                           recyclableScroll ? recyclableScroll->Scroll() : nullptr);
    }
    return cellWidth;
}

void StickerDataHolder::InitScroll() {
    if (recyclableScroll) recyclableScroll->Initialize(this);
}

void StickerDataHolder::RefreshDataInScroll() {
    if (recyclableScroll) recyclableScroll->ReloadData();
}

void StickerDataHolder::FlipStickers() {
    if (!data) return;
    // All the data is flipped first, then the existing cells are mirrored to match. A cell filled
    // later picks up its direction in Initialize.
    for (StickerData& sticker : data->stickers) sticker.SetFlipped(!sticker.Flipped());
    if (recyclableScroll == nullptr) return;
    for (engine::GameObject* cell : recyclableScroll->Cells()) {
        if (auto* button = cell->GetComponent<StickerButton>()) button->SetFlip();
    }
}

// --- PostcardStamp -----------------------------------------------------------------------------

void PostcardStamp::Init(engine::Camera* camera, int sortingOrder, const engine::PlaceholderLook& look, float scale,
                         bool flipped) {
    gameCamera = camera;
    // The renderer and collider are added only when not already set, so both can also be supplied
    // beforehand.
    if (spriteRenderer == nullptr) spriteRenderer = GetGameObject().AddComponent<engine::SpriteRenderer>();
    spriteRenderer->SetSortingOrder(sortingOrder);
    spriteRenderer->SetLook(look);
    if (polygonCollider2D == nullptr) polygonCollider2D = GetGameObject().AddComponent<engine::PolygonCollider2D>();
    polygonCollider2D->SetIsTrigger(true);
    polygonCollider2D->SetPoints(PostcardItems::LookOutline(look));
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    // Grows from nothing to full size in half a second. A flipped sticker of scale 0.6 ends at x =
    // -0.6, y = 0.6, mirrored by its sign alone.
    engine::Tweens::Scale(GetTransform(), Vector3{flipped ? -scale : scale, scale, scale}, 0.5f)
        .SetEase(engine::Ease::OutElastic);
}

bool PostcardStamp::IsOnHat() const {
    // With no check or no collider the answer is false, which makes Update remove the sticker on
    // release.
    if (!OnHatCheck || polygonCollider2D == nullptr) return false;
    return OnHatCheck(*polygonCollider2D);
}

void PostcardStamp::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (gameCamera == nullptr || !touch) return;
    Touchable::OnTouch(touch);
    const Vector3 position = GetTransform().Position();
    // Remembers where the sticker was grabbed so that it does not jump to the finger: at x 2,
    // touched at 1.5, the offset is 0.5, which Update adds back.
    touchOffset = {position.x - touch->pos.x, position.y - touch->pos.y, 0.0f};
    OnStickerSort(*this);
}

void PostcardStamp::Update() {
    if (!activeTouch) return;
    const std::shared_ptr<WrenTouch> touch = activeTouch;
    if (Ended(*touch)) {
        OnStickerRelease();
        // The mask test runs after the release event but before the touch is ended, and its result
        // decides the sticker's fate.
        const bool onHat = IsOnHat();
        Touchable::OnTouchEnd(false);
        if (!onHat) {
            // Listeners hear of the removal before Destroy, while the stamp they are handed can
            // still be used.
            OnStickerRemove(*this);
            engine::Object::Destroy(&GetGameObject());
        }
        return;
    }
    // The margin keeps the sticker's position 0.85 inside the view: bounds of -5 to 5 allow -4.15
    // to 4.15.
    const engine::Vector2 lo = PostcardController::MinVieportWorldBound + engine::Vector2{SCREEN_MARGIN, SCREEN_MARGIN};
    const engine::Vector2 hi = PostcardController::MaxVieportWorldBound - engine::Vector2{SCREEN_MARGIN, SCREEN_MARGIN};
    float x = touch->pos.x + touchOffset.x;
    float y = touch->pos.y + touchOffset.y;
    // In a view narrower than 1.7 the limits cross, and std::clamp is undefined for a low above
    // its high, so that axis is left unclamped.
    if (lo.x <= hi.x) x = std::clamp(x, lo.x, hi.x);
    if (lo.y <= hi.y) y = std::clamp(y, lo.y, hi.y);
    GetTransform().SetPosition({x, y, GetTransform().Position().z});
    // Read back after the world position is set, so that x and y are the new ones and only the
    // depth, relative to the parent, is replaced by forceZ.
    Vector3 local = GetTransform().LocalPosition();
    local.z = forceZ;
    GetTransform().SetLocalPosition(local);
    OnStckerTouch(Vector3{x, y, forceZ});
}
