// The sticker step of the postcard activity: the strip of sticker buttons and the stickers
// placed on the creature's mask.
//
//   holder->data = PostcardItems::LoadStickers(...);   // the strip's data source
//   holder->InitScroll();                        // the first time the sticker panel opens
//   stamp->Init(camera, 3, look, 0.6f, false);   // a placed sticker
//
// A tap on an unlocked sticker drops a copy at the middle of the screen; an upward drag out
// of the strip pulls a copy out under the finger, which follows it. A placed sticker can be
// dragged again and goes when it is released off the mask.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/RecyclingListView.h"
#include "game/activities/postcards/PostcardItems.h"
#include "game/framework/LockBadgeItem.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
class PolygonCollider2D;
class SpriteRenderer;
namespace ui {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine
class NotificationController;
class PostcardController;

// The shared part of a mask or sticker button: its picture, lock icons, price and badge.
class PostcardItemButton : public LockBadgeItem {
public:
    engine::ui::Image* img = nullptr;
    engine::ui::RectTransform* imgRect = nullptr;
    engine::GameObject* adLock = nullptr;
    engine::GameObject* coinLock = nullptr;
    engine::ui::Text* txtCoins = nullptr;
    NotificationController* notification = nullptr;
    bool isAdLocked = false;
    bool isCoinLocked = false;

    void SetLockButtonVisibility(bool visible) override;

protected:
    // Picture, price and lock flags of `item` (its unlock already decided).
    void ShowItem(const MaskItemData& item, const char* badgePrefix);
    void ShowLocks(const MaskItemData& item);
};

class StickerButton : public Touchable, public PostcardItemButton {
public:
    static constexpr float TAP_THRESHOLD = 0.1f;
    static constexpr float DRAG_THRESHOLD = 0.15f;
    static constexpr float SCROLL_THRESHOLD = 0.2f;

    PostcardController* postcardController = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    StickerData* stickerData = nullptr;

    void Initialize(StickerData& data, PostcardController* controller, engine::ui::ScrollRect* scroll);
    void SetFlip();
    void InitLockState();
    void TryEquip(const engine::Vector3& screenPoint, const std::shared_ptr<WrenTouch>& touch);
    void Spawn(const engine::Vector3& screenPoint, const std::shared_ptr<WrenTouch>& touch);
    void Unlock();

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Update() override;
};

class StickerDataHolder : public engine::Behaviour, public engine::ui::RecyclingListDataSource {
public:
    std::shared_ptr<StickersData> data;
    PostcardController* controller = nullptr;
    engine::ui::RecyclingListView* recyclableScroll = nullptr;
    float cellWidth = 120.0f;

    float GetInitialContentSize() override;
    int GetItemCount() override { return data ? static_cast<int>(data->stickers.size()) : 0; }
    float SetCell(engine::GameObject& cell, int index) override;
    void InitScroll();
    void RefreshDataInScroll();
    void FlipStickers();

    void Start() override;
};

// A sticker placed on the mask.
class PostcardStamp : public Touchable {
public:
    static constexpr float SCREEN_MARGIN = 0.85f;

    float forceZ = 0.0f;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Vector3 touchOffset;
    engine::PolygonCollider2D* polygonCollider2D = nullptr;
    engine::Camera* gameCamera = nullptr;
    int stickerId = -1;

    engine::Event<> OnStickerRelease;
    engine::Event<engine::Vector3> OnStckerTouch;
    engine::Event<PostcardStamp&> OnStickerSort;
    engine::Event<PostcardStamp&> OnStickerRemove;
    std::function<bool(engine::Collider2D&)> OnHatCheck;

    void Init(engine::Camera* camera, int sortingOrder, const engine::PlaceholderLook& look, float scale, bool flipped);
    bool IsOnHat() const;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Update() override;
};
