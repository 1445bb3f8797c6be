// ItemsDisplayMainRoom: the main room's item display. Its mini-game items are the jumper
// game's toys, keyed by their list index ("SortedItemUnlocked" + index, falling back to the
// old "ItemUnlocked" + index); it lets in the portal once the portal is available, loads the
// greenhouse when its creature grows up, and runs the portal box's opening sequence.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/portal/PortalBox.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/rooms/PortalData.h"

class AnimalBehaviour;

class ItemsDisplayMainRoom : public ItemsDisplayBase {
public:
    static constexpr const char* RECORDS_ASSET = "data/rooms/MainRoomItems";

    engine::Ref<PortalBox> portalBox;
    PortalData portalData;  // a copy of the game's asset, taken when the display wakes
    engine::Event<> OnGreenhouseUnlockStart;

    // Reads the records (RECORDS_ASSET) unless the builder gave them already.
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void LoadMinigameUnlockableItem(int index) override;
    void Init() override;
    void UnlockMinigameUnlockableItem(int level) override;
    std::vector<engine::Transform*> GetItemsInBounds(float minX, float maxX) const override;
    std::pair<float, float> GetMinMax() const override;
    void DisplayItems() override;

    bool IsJumperUnlockableItemUnlocked(UnlockableItemType type) const;
    bool IsSpecialItemUnlocked(SpecialUnlockableItems type) const { return IsLive(specialItemsMap.get(type)); }
    bool IsSpecificAnimalItemUnlocked(SpecificAnimalUnlockableItems type) const {
        return IsLive(specificAnimalItemsMap.get(type));
    }
    bool IsAnimalUnlockableItemUnlocked(ToyUnlockedByAnimalType type) const { return IsLive(animalItemsMap.get(type)); }
    static bool IsPortalAvailable();
    PortalBox* PortalBoxObject() const { return portalBox.Get(); }
    // A newborn has just grown into an adult in this room.
    void TrySpawnPortalBox(AnimalBehaviour& creature);

protected:
    bool ShouldLoadSpecialItem(const SpecialUnlockableToyData& record) const override;
    bool ShouldLoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) const override;
    void DisplayMinigameItems() override;
    int MinigameKeyOf(int index) const override { return index; }

private:
    void InitBox();
    void UnloadPortalBox();
    void OnBoxOpened();
    engine::Routine BoxOpenedSequence();
    std::shared_ptr<Data::SpecificAnimalUnlockableToyData> GreenhouseRecord() const;
    void LoadGreenhouse(const Data::SpecificAnimalUnlockableToyData& record);

    bool recordsGiven_ = false;
    engine::SubscriptionId boxOpenedSubscription_ = 0;
    engine::SubscriptionId adultAddedSubscription_ = 0;
};
