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
#include "engine/math/Vector3.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/input/Touchable.h"

class ItemsDisplayBase;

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

class ProgressiveCoinGiftBox : public GiftboxBase {
public:
    static constexpr float ROTATE_ANGLE = 45.0f;
    engine::GameObject* lid = nullptr;
    float lidOpenY = 0.6f;
    engine::Behaviour* boxCollider = nullptr;  // the 2D collider; one opening at a time

    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

protected:
    void OnCoinsPopupRefused() override;

private:
    engine::Routine OpenAndGiveCoins();
    float lidClosedY_ = 0.0f;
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
