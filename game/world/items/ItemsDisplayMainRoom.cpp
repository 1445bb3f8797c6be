/*
 * Decides which toys stand in the main room and brings in the greenhouse and the portal as play
 * goes on. Awake loads the records the rest relies on; saved flags, grown creatures and the portal
 * state then choose what is loaded. Init may wait on an event for the greenhouse's creature, while
 * Start and TrySpawnPortalBox manage the portal box, whose opening runs a coroutine that sets the
 * portal state and unlocks the portal. Both subscriptions are kept by id and dropped in OnDisable.
 */
#include "game/world/items/ItemsDisplayMainRoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/items/IGreenhouse.h"
#include "game/world/items/MachineToy.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/portal/PortalController.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "game/world/stars/CollectableStarsController.h"
#include "sdk/core/SavedData.h"

using Wrenfield::SavedData;

void ItemsDisplayMainRoom::Awake() {
    // Copied before the early return below, so a display with supplied records still has the
    // portal settings that Start and InitBox read.
    portalData = *PortalData::Instance();
    if (!toyData.empty() || !animalUnlockableToyData.empty() || !specialUnlockableToyData.empty() ||
        !specificAnimalUnlockableToyData.empty()) {
        return;  // the builder or a test gave the records
    }
    auto json = engine::Resources::LoadJson(RECORDS_ASSET);
    if (!json) {
        engine::Log::Error(std::string("ItemsDisplay: no item records at '") + RECORDS_ASSET + "'");
        return;
    }
    LoadRecords(*json, RECORDS_ASSET);
}

// --- the jumper toys ----------------------------------------------------------------------

void ItemsDisplayMainRoom::DisplayMinigameItems() {
    // The list position is the saved key: a flag stored for 2 loads toyData[2], so inserting a
    // record ahead of it would give the player another toy.
    for (int i = 0; i < static_cast<int>(toyData.size()); ++i) {
        if (IsUnloadedItemUnlocked(UnlockedItemTypesKeys::SortedItemUnlocked, i, true)) {
            LoadMinigameUnlockableItem(i);
        }
    }
}

void ItemsDisplayMainRoom::LoadMinigameUnlockableItem(int index) {
    if (index < 0 || index >= static_cast<int>(toyData.size())) {
        engine::Log::Error("ItemsDisplay: the main room has no jumper toy " + std::to_string(index));
        return;
    }
    const auto& record = toyData[static_cast<std::size_t>(index)];
    auto* jumper = dynamic_cast<JumperUnlockableToyData*>(record.get());
    // Saved before loading, so the unlock is kept even when LoadItem yields nothing. It also
    // writes the sorted key for a toy that was found under the older one.
    SavedData::SetInt(ItemKey(UnlockedItemTypesKeys::SortedItemUnlocked, index), 1);
    const std::string name = jumper ? std::string(EnumName(jumper->toyType)) : "Item" + std::to_string(index);
    if (UnlockableItem* item = LoadItem(*record, name)) itemsMap.insert_or_assign(index, ItemRef(item));
}

void ItemsDisplayMainRoom::UnlockMinigameUnlockableItem(int level) {
    // The base gets the level unchecked; the range check and the cast below only decide whether
    // there is a toy name to report.
    ItemsDisplayBase::UnlockMinigameUnlockableItem(level);
    if (level < 0 || level >= static_cast<int>(toyData.size())) return;
    if (auto* jumper = dynamic_cast<JumperUnlockableToyData*>(toyData[static_cast<std::size_t>(level)].get())) {
        AnalyticsTracker::TrackToyUnlock(std::string(EnumName(jumper->toyType)));
    }
}

// Finds the toy's position by type, because itemsMap is keyed by index, then asks whether that
// item is live. The saved flag is not consulted, so a toy that is unlocked but not loaded counts
// as locked.
bool ItemsDisplayMainRoom::IsJumperUnlockableItemUnlocked(UnlockableItemType type) const {
    for (int i = 0; i < static_cast<int>(toyData.size()); ++i) {
        auto* jumper = dynamic_cast<JumperUnlockableToyData*>(toyData[static_cast<std::size_t>(i)].get());
        if (jumper != nullptr && jumper->toyType == type) return IsLive(itemsMap.get(i));
    }
    return false;  // a type the list does not carry is never unlocked
}

// --- the room's rules ----------------------------------------------------------------------------

bool ItemsDisplayMainRoom::IsPortalAvailable() {
    return PlayerDataManager::Instance().PortalState() != PortalStates::Unavailable;
}

bool ItemsDisplayMainRoom::ShouldLoadSpecialItem(const SpecialUnlockableToyData& record) const {
    // The demasking machine stays once its gift was opened.
    if (record.type == SpecialUnlockableItems::DemaskingMachine)
        return SavedDataHelper::GetBool(MachineToy::ClothesRackClaimedKey, false);
    // The door to the second room stands from the first run on, locked until it unlocks.
    if (record.type == SpecialUnlockableItems::KitchenDoor) return true;
    return record.type == SpecialUnlockableItems::PortalToy && IsPortalAvailable();
}

bool ItemsDisplayMainRoom::ShouldLoadSpecificAnimalItem(const Data::SpecificAnimalUnlockableToyData& record) const {
    // The greenhouse is kept out of the general rule because Init loads it, at once or when its
    // creature grows up.
    if (record.toyType == SpecificAnimalUnlockableItems::Greenhouse) return false;
    return AnimalDataManager::Instance().AnimalExistsWithLifeType(record.babyType, BabyLifeTypes::Adult);
}

void ItemsDisplayMainRoom::DisplayItems() { ItemsDisplayBase::DisplayItems(); }

// --- start-up and the greenhouse ----------------------------------------------------------------------

std::shared_ptr<Data::SpecificAnimalUnlockableToyData> ItemsDisplayMainRoom::GreenhouseRecord() const {
    for (const auto& record : specificAnimalUnlockableToyData) {
        if (record->toyType == SpecificAnimalUnlockableItems::Greenhouse) return record;
    }
    return nullptr;
}

// Does nothing while a live greenhouse is in the map, so repeat calls cannot place a second one.
void ItemsDisplayMainRoom::LoadGreenhouse(const Data::SpecificAnimalUnlockableToyData& record) {
    if (!IsLive(specificAnimalItemsMap.get(record.toyType))) LoadSpecificAnimalItem(record);
}

// Settles the greenhouse in one of two ways: if an adult of its creature exists it is loaded now,
// otherwise a handler waits for the first one. The toy count is published before any early return.
void ItemsDisplayMainRoom::Init() {
    RoomCallLog::Record("ItemsDisplay.Init");
    TempDataManager::instance().JumperToysCount = static_cast<int>(toyData.size());
    auto greenhouse = GreenhouseRecord();
    if (!greenhouse) {
        engine::Log::Error("ItemsDisplay: the main room's records hold no greenhouse");
        return;
    }
    if (AnimalDataManager::Instance().AnimalExistsWithLifeType(greenhouse->babyType, BabyLifeTypes::Adult)) {
        LoadGreenhouse(*greenhouse);
        return;
    }
    AnimalsManager* animals = AnimalsManager::Instance();
    // A non-zero id means the handler is already waiting; a second Init must not add another,
    // since only one id is kept for removal.
    if (animals == nullptr || adultAddedSubscription_ != 0) return;
    engine::Ref<ItemsDisplayMainRoom> self(this);
    adultAddedSubscription_ = animals->OnAdultAnimalAdded += [self, greenhouse](BabyTypes kind) {
        if (!self || kind != greenhouse->babyType) return;
        ItemsDisplayMainRoom& display = *self.Get();
        display.LoadGreenhouse(*greenhouse);
        if (RoomBase* room = RoomBase::instance()) {
            // The room is extended first so that the widths read next are the new ones. The left
            // width is a distance and is negated: 20 left and 35 right give -20 to 35.
            room->ExtendRoom(false);
            display.SpawnInteractiveItemsInBounds(-room->RoomWidthLeft(), room->RoomWidthRight());
        }
        if (auto* house = display.GetUnlockedSpecificAnimalItemByType<IGreenhouse>()) house->UnlockGreenhouse();
        display.OnGreenhouseUnlockStart();
        // One adult is enough, so the handler removes itself; the id goes back to 0 to tell
        // OnDisable that nothing is left to remove.
        if (AnimalsManager* manager = AnimalsManager::Instance()) manager->OnAdultAnimalAdded -= display.adultAddedSubscription_;
        display.adultAddedSubscription_ = 0;
    };
}

// --- the portal box ----------------------------------------------------------------------------------

void ItemsDisplayMainRoom::Start() {
    PortalBox* box = portalBox.Get();
    if (box == nullptr) return;
    engine::Ref<ItemsDisplayMainRoom> self(this);
    boxOpenedSubscription_ = box->OnBoxOpen += [self] {
        if (self) self->OnBoxOpened();
    };
    if (IsPortalAvailable()) {
        UnloadPortalBox();
        return;
    }
    const bool anyOfStage = AnimalDataManager::Instance().GetAnimalsCount(portalData.unlockAfterAnimalLifeType) > 0;
    if (!anyOfStage) {
        box->GetGameObject().SetActive(false);
    } else {
        InitBox();
    }
    // GetMinMax counts the box only while it is active, so the box is shown or hidden before the
    // room is extended.
    if (RoomBase* room = RoomBase::instance()) room->ExtendRoom(false);
}

// UnloadPortalBox may have removed the box already, so only a live one is asked to drop its
// handler. The ids are cleared either way, which lets Init subscribe again.
void ItemsDisplayMainRoom::OnDisable() {
    if (PortalBox* box = portalBox.Get(); box && boxOpenedSubscription_ != 0) box->OnBoxOpen -= boxOpenedSubscription_;
    boxOpenedSubscription_ = 0;
    if (AnimalsManager* animals = AnimalsManager::Instance(); animals && adultAddedSubscription_ != 0) {
        animals->OnAdultAnimalAdded -= adultAddedSubscription_;
    }
    adultAddedSubscription_ = 0;
}

void ItemsDisplayMainRoom::InitBox() {
    PortalBox* box = portalBox.Get();
    if (box == nullptr) return;
    box->GetGameObject().SetActive(true);
    auto& animals = AnimalDataManager::Instance();
    // The two flags tell the box which required creatures have already reached the stage, so
    // progress made while it was hidden counts.
    box->Init(animals.AnimalExistsWithLifeType(portalData.unlockAfterAnimal1, portalData.unlockAfterAnimalLifeType),
              animals.AnimalExistsWithLifeType(portalData.unlockAfterAnimal2, portalData.unlockAfterAnimalLifeType),
              portalData.boxUnlockBonusCoins);
}

void ItemsDisplayMainRoom::UnloadPortalBox() {
    if (PortalBox* box = portalBox.Get()) engine::Object::Destroy(&box->GetGameObject());
    portalBox = nullptr;
}

void ItemsDisplayMainRoom::TrySpawnPortalBox(AnimalBehaviour& creature) {
    if (IsPortalAvailable()) {
        UnloadPortalBox();
        return;
    }
    PortalBox* box = portalBox.Get();
    if (box == nullptr) return;
    // A call that reveals the box ends here, because InitBox has already passed it the state of
    // both creatures.
    if (!box->GetGameObject().ActiveSelf() && AnimalDataManager::Instance().GetAdultAnimalsCount() >= 1) {
        InitBox();
        if (auto* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::GiftAppear);
        return;
    }
    const BabyTypes kind = creature.AnimalType();
    if (kind == portalData.unlockAfterAnimal1) {
        box->UnlockLock(true, &creature);
    } else if (kind == portalData.unlockAfterAnimal2 &&
               AnimalDataManager::Instance().GetAnimalLifeType(kind) == portalData.unlockAfterAnimalLifeType) {
        box->UnlockLock(false, &creature);
    }
}

void ItemsDisplayMainRoom::OnBoxOpened() { StartCoroutine(BoxOpenedSequence()); }

// Runs across several frames: room widened, camera moved, box dropped, then the portal put in its
// place. Without the portal's record or the box it ends at once.
engine::Routine ItemsDisplayMainRoom::BoxOpenedSequence() {
    auto record = GetSpecialItemData(SpecialUnlockableItems::PortalToy);
    PortalBox* box = portalBox.Get();
    if (!record || box == nullptr) co_return;
    engine::Transform& boxTransform = box->GetTransform();
    engine::Vector3 at = boxTransform.Position();
    // Only x and z take the portal's values; the box keeps its height for the drop to
    // toyPosition.y further down.
    boxTransform.SetPosition({record->toyPosition.x, at.y, record->toyPosition.z});
    // The room reaches the portal's place first: the camera stops at the room's edge, and
    // the box would drop out of sight.
    if (RoomBase* room = RoomBase::instance()) room->ExtendRoomWidth(record->toyPosition.x);
    CameraMovement* camera = CameraMovement::Instance();
    // With no camera there is no callback to wait for, so the flag starts true.
    bool arrived = camera == nullptr;
    if (camera != nullptr) {
        // For a portal at 30 and a half width of 9 the target is 30 + 4 - 9 = 25, so a camera
        // centred there sees up to 34, 4 past the portal.
        camera->MoveCameraTo(record->toyPosition.x + 4.0f - camera->CameraHalfWidth(), 1.5f, [&arrived] { arrived = true; });
    }
    while (!arrived) co_await engine::NextFrame();
    if (camera) camera->SetAllowMovement(false);
    if (auto* sounds = SoundController::Instance()) {
        SoundParams params;
        params.positionX = boxTransform.Position().x;
        sounds->PlayMainRoomToySound(MainRoomToysSounds::PortalBoxUnchain, params);
    }
    bool down = false;
    engine::Tweens::MoveY(boxTransform, record->toyPosition.y, 0.7f).SetEase(engine::Ease::InQuart).OnComplete([&down] {
        down = true;
    });
    while (!down) co_await engine::NextFrame();
    // The box may have been destroyed during the wait; portalBox notices that, while the plain
    // pointer would not.
    if (!portalBox) co_return;
    box->PlayFx({record->toyPosition.x, record->toyPosition.y + 3.0f, record->toyPosition.z});
    box->GetGameObject().SetActive(false);
    // From here IsPortalAvailable is true, so ShouldLoadSpecialItem lets the portal in. The state
    // set depends on whether the dream creature exists: coins if it does, an egg if not.
    PlayerDataManager::Instance().SetPortalState(AnimalDataManager::AnimalExists(BabyTypes::dream) ? PortalStates::SpawnCoins
                                                                                                   : PortalStates::SpawnEgg);
    UnlockSpecialItem(SpecialUnlockableItems::PortalToy);
    if (RoomBase* room = RoomBase::instance()) room->ExtendRoom(true);
    if (camera) camera->SetAllowMovement(true);
    UnloadPortalBox();
}

// --- extents -------------------------------------------------------------------------------------

std::pair<float, float> ItemsDisplayMainRoom::GetMinMax() const {
    auto [min, max] = ItemsDisplayBase::GetMinMax();
    float portalMin = 0.0f;
    float portalMax = 0.0f;
    if (IsLive(specialItemsMap.get(SpecialUnlockableItems::PortalToy))) {
        PortalController* portal = portalController.Get();
        CollectableStarsController* hunt = portal ? portal->GetCollectableStarsController() : nullptr;
        const auto stars = hunt ? hunt->GetMinMaxStars() : std::pair<float, float>{0.0f, 0.0f};
        float recordX = 0.0f;
        for (const auto& record : specialUnlockableToyData) {
            if (record->type == SpecialUnlockableItems::PortalToy) {
                recordX = record->toyPosition.x;
                break;
            }
        }
        // Base extents of -10 and 30, stars from -12 to 40 and a portal at 45 give -12 and 45.
        portalMin = std::min(stars.first, 0.0f);
        portalMax = std::max(stars.second, recordX);
    } else if (PortalBox* box = portalBox.Get(); box && box->GetGameObject().ActiveSelf()) {
        portalMax = std::max(box->GetTransform().Position().x, 0.0f);
    }
    return {std::min(min, portalMin), std::max(max, portalMax)};
}

std::vector<engine::Transform*> ItemsDisplayMainRoom::GetItemsInBounds(float minX, float maxX) const {
    std::vector<engine::Transform*> inside = ItemsDisplayBase::GetItemsInBounds(minX, maxX);
    if (PortalBox* box = portalBox.Get()) {
        const float x = box->GetTransform().Position().x;
        // Both bounds are exclusive: for 0 to 10 a box at 10 is left out. The box counts here
        // whether or not it is active.
        if (x > minX && x < maxX) inside.push_back(&box->GetTransform());
    }
    return inside;
}
