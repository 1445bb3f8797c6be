// GiftsManager: the gift boxes standing on a room's floor. It rebuilds the boxes still
// pending in the saved gift list (GiftsDataManager) when the room loads, spawns new ones
// (coins, toys the jumper earned, items that became due), chooses each box's template and
// tells the room when an opened box may have unlocked a new activity.
//
//   gifts->CreateCoinsGift(30);                               // one Coins box collects them all
//   gifts->TrySpawnGift(GiftboxType::PlayPen, record, false);  // refused while one is pending
//
// Giftbox is the ordinary box, its visual chosen by its type; ProgressiveCoinGiftBox is the
// animated coins box used while rewarded ads are unavailable, picked by the coins it holds.
// Templates and coin boxes come from SETTINGS_ASSET.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/input/Touchable.h"

class ItemsDisplayBase;

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

class GiftboxBase : public Touchable {
public:
    GiftboxType type = GiftboxType::Coins;
    GiftData giftData;  // the record this box stands for (the pending list holds the live one)
    float scaleSmoothTime = 0.2f;
    float scale = 0.0f;
    float scaleVelocity = 0.0f;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    bool CanUnlockNewActivity() const;
    // The coins box: opens the coin gift popup, which pays and then removes the box.
    void OnCoinsBoxOpen();
    // Removes the record (saving the list), re-measures the room and destroys the box.
    void DestroyBox();
    // The pending record of this box in the gift list, or null.
    GiftData* LiveRecord() const;

    void Awake() override;
    void Update() override;

protected:
    // A coins popup that could not show leaves the box to be tapped again.
    virtual void OnCoinsPopupRefused() {}
};

class Giftbox : public GiftboxBase {
public:
    engine::GameObject* pivot = nullptr;
    engine::GameObject* matchingMachineBox = nullptr;
    engine::GameObject* specialObjectsBox = nullptr;
    engine::GameObject* coinBox = nullptr;
    std::vector<engine::GameObject*> defaultGifBoxes;
    engine::Event<bool> OnBoxOpened;

    engine::GameObject* GetGiftBox() const;
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Start() override;
};

// The coin chest: it grows in, golden rays turn and glow behind it; a tap throws its lid
// up, its coins jump out and its stars fly off with their trails, and once open it hands
// its coins to the coin gift popup.
class ProgressiveCoinGiftBox : public GiftboxBase {
public:
    static constexpr float ROTATE_ANGLE = 45.0f;
    static constexpr float GROW_SECONDS = 0.5f;

    // A star that flies from the chest to `target` (local) when it opens, trailing light.
    struct FlyingStar {
        engine::SpriteRenderer* sprite = nullptr;
        engine::TrailRenderer* trail = nullptr;
        engine::Vector2 target;
    };
    // A coin in the chest that jumps to `target` (local), turning to `targetRotation`.
    struct AnimatedCoin {
        engine::GameObject* coin = nullptr;
        engine::Vector2 target;
        float targetRotation = 0.0f;
    };

    engine::GameObject* lid = nullptr;
    float lidOpenY = 0.6f;
    std::vector<engine::GameObject*> shineEffects;
    std::vector<FlyingStar> stars;
    std::vector<AnimatedCoin> coins;
    engine::Behaviour* boxCollider = nullptr;  // the 2D collider; one opening at a time

    void Start() override;
    // Its size follows the grow tween, not the base's smoothing.
    void Update() override {}
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    // The rays: each glows, breathes and sweeps to and fro, out of step with the others.
    void StartAnimate();
    // The lid is off: the coins go to the popup.
    void OnOpened();

protected:
    void OnCoinsPopupRefused() override;

private:
    engine::Routine FadeStar(FlyingStar star, float after);
    engine::Routine WaitAndGiveCoins();
    float lidClosedY_ = 0.0f;
    std::vector<engine::Vector3> coinHomes_;
    std::vector<engine::Vector3> starHomes_;
    // The rays draw on a stream of their own: how they glow leaves the game's stream as it was.
    engine::Rng shineRandom_{0x5A1E};
};

class GiftsManager : public engine::Behaviour {
public:
    static constexpr const char* SETTINGS_ASSET = "data/hub/Gifts";
    static constexpr float CAMERA_MOVE_DURATION_SECONDS = 2.0f;

    struct ProgressiveCoinBoxData {
        int minCoinsAmount = 0;
        std::string coinsBox;  // template name
    };

    engine::Transform* giftsParent = nullptr;
    std::string giftTemplate = "GiftBox";
    std::vector<ProgressiveCoinBoxData> progressiveCoinBoxes;
    std::vector<engine::Ref<Giftbox>> giftboxes;
    engine::Event<> OnNotifiableGiftBoxOpened;

    // Reads the templates from SETTINGS_ASSET unless the builder gave them already.
    void Awake() override;
    void OnDisable() override;

    // Rebuilds this room's pending boxes; true when the list holds any gift (of any room).
    bool TryInitGifts(ItemsDisplayBase* display, float& lastGiftX);
    bool TrySpawnGift(GiftboxType type, std::shared_ptr<ToyDataBase> record, bool moveCamera);
    // When asked, the room's camera glides to the item's place (clamped to the room).
    static void MoveCameraToGift(bool moveCamera, const ToyDataBase& record);
    void CreateGift(GiftboxType type, const ToyDataBase& record, bool saveData);
    void CreateGiftWithDailyReward();
    void CreateCoinsGift(int coins);
    // A box for the jumper item at `giftIndex` that is not added to the list (its record is).
    void CreateItemLevelGift(int giftIndex);
    void CreateItemLevelGift(const ToyDataBase& record, int giftIndex);
    static int HatchReward();

    static engine::Vector3 GetCoinsGiftPos();
    static engine::Vector3 GetItemLevelGiftPos(const ToyDataBase& record);
    std::string GetGiftTemplate(const GiftData& record, GiftboxType type) const;
    // Boxes sorted by minCoinsAmount, smallest first (stable).
    std::vector<ProgressiveCoinBoxData> OrderedProgressiveCoinBoxes() const;

private:
    GiftboxBase* SpawnGiftObject(const GiftData& record, const engine::Vector3& position, GiftboxType type,
                                 bool playSound);
    void AddGiftToList(GiftboxBase& box);
    void NotifyGiftBoxOpened(bool canUnlock);
    static ItemsDisplayBase* Display();
};
