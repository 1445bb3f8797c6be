/*
 * Keeps two lists of kinds, those available for play and those placed in the current room, and
 * edits them at room start, on arrival, on departure and when a swap is asked for. The room's
 * limit and the busy test steer these edits, since a creature asleep or being washed is tied to
 * one room. AvailableAnimals has to be filled before the arrival and departure steps, which draw
 * their fillers and substitutes from it. Those two steps also write saved rooms back to the animal
 * records, from which the next room start rebuilds the list.
 */
#include "game/world/creatures/AnimalBalancer.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/rooms/RoomBase.h"

namespace {

// The pointer is created on the first call, so static initialisation order does not matter. After
// ResetForTests the next Instance call builds a fresh balancer, and references taken earlier are
// left dangling.
std::unique_ptr<AnimalBalancer>& Slot() {
    static std::unique_ptr<AnimalBalancer> slot;
    return slot;
}

bool Contains(const std::vector<BabyTypes>& kinds, BabyTypes kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

AnimalBalancer& AnimalBalancer::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<AnimalBalancer>(ConstructionKey{});
    return *slot;
}

void AnimalBalancer::ResetForTests() { Slot().reset(); }

// Each real kind starts with a count of 0, so kinds that were never swapped in still take part in
// the usage sort.
AnimalBalancer::AnimalBalancer(ConstructionKey) {
    for (const auto& [kind, name] : EnumNames<BabyTypes>::entries) {
        if (kind != BabyTypes::None) animalUsage[kind] = 0;
    }
    Init();
    MaxAllowedAnimals = static_cast<int>(EnumNames<BabyTypes>::entries.size());
}

RoomID AnimalBalancer::CurrentRoomID() {
    if (RoomBase* room = RoomBase::instance()) return room->roomID;
    return CurrentRoom::RoomIDOrMain();
}

int AnimalBalancer::RoomLimit() const {
    if (RoomBase* room = RoomBase::instance()) return room->activeMaxAnimalCount;
    return MaxAllowedAnimals;
}

// Two caps apply and the lower one decides: with a room limit of 4 and MaxAllowedAnimals at 10,
// four kinds fill the room. Without a room object both caps are the same number.
bool AnimalBalancer::RoomIsFull() const {
    const int count = AnimalCountInRoom();
    return count >= MaxAllowedAnimals || count >= RoomLimit();
}

void AnimalBalancer::Append(BabyTypes kind) {
    if (!Contains(animalsInRoom, kind)) animalsInRoom.push_back(kind);
}

// Appends without clearing, so a caller that runs it again has to empty AvailableAnimals first or
// the kinds appear twice.
void AnimalBalancer::Init() {
    auto& player = PlayerDataManager::Instance();
    player.LoadAndTryFixWashingMachineTimes(player.WashingDuration());
    for (BabyTypes kind : AnimalDataManager::Instance().GetUnlockedAnimals()) AvailableAnimals.push_back(kind);
}

// SetAnimalsInRoom reads the unlocked kinds from the records, not from AvailableAnimals, so it can
// run before Init refills that list.
void AnimalBalancer::FirstTimeAnimalsInit() {
    animalsInRoom.clear();
    AvailableAnimals.clear();
    SetAnimalsInRoom();
    Init();
}

bool AnimalBalancer::AnimalIsBusyInSpecificRoom(BabyTypes kind, RoomID room) {
    bool busy = false;
    BedType bed = BedType::CrownBed;
    if (BedDataManager::Instance().IsAnimalSleepingAnywhere(kind, nullptr, &bed)) {
        // The shell bed counts as the second room and the other bed types as the main room. The
        // bed variable matters just when the lookup reports a sleeper, so its starting value has
        // no effect.
        const RoomID bedRoom = bed == BedType::Shell ? RoomID::Second : RoomID::Main;
        busy = bedRoom == room;
    }
    const auto& player = PlayerDataManager::Instance();
    // A wash whose end time has been reached no longer holds the creature.
    if (room == RoomID::Second && player.WashingAnimal() == kind && player.WashingMachineEndTime() > engine::Clock::Now()) {
        busy = true;
    }
    return busy;
}

void AnimalBalancer::SetAnimalsInRoom() {
    auto& records = AnimalDataManager::Instance();
    std::vector<BabyTypes> rest = records.GetUnlockedAnimals();
    const RoomID here = CurrentRoomID();
    // Those asleep here come first: they cannot be anywhere else.
    for (auto it = rest.begin(); it != rest.end();) {
        // Busy kinds are added without a limit check and leave the rest list, so the loop below
        // counts them against the limit before it adds free adults.
        if (AnimalIsBusyInSpecificRoom(*it, here) && !Contains(animalsInRoom, *it)) {
            animalsInRoom.push_back(*it);
            it = rest.erase(it);
        } else {
            ++it;
        }
    }
    for (BabyTypes kind : rest) {
        if (RoomIsFull()) break;
        if (records.GetAnimalLifeType(kind) != BabyLifeTypes::Adult || Contains(animalsInRoom, kind)) continue;
        const RoomID saved = records.GetAnimalRoomID(kind);
        // An adult saved in another room is brought over unless it is busy there. With a limit of
        // 3 and two sleepers here, one such adult still fits.
        if (saved == here || !AnimalIsBusyInSpecificRoom(kind, saved)) animalsInRoom.push_back(kind);
    }
}

// Works in a fixed order: busy creatures of this room get their places, the list is trimmed or
// filled to the limit, a carried creature is fitted in, and the saved rooms are written last so
// that they match the final list.
void AnimalBalancer::OnMovedToNewRoom() {
    auto& records = AnimalDataManager::Instance();
    const RoomID here = CurrentRoomID();
    ReplaceFreeAnimalsWithBusyInRoom(here);
    const int limit = RoomLimit();
    if (AnimalCountInRoom() > limit) {
        while (AnimalCountInRoom() > limit) {
            auto free = std::find_if(animalsInRoom.begin(), animalsInRoom.end(),
                                     [here](BabyTypes kind) { return !AnimalIsBusyInSpecificRoom(kind, here); });
            // When the remaining kinds are all busy here, the list may stay above the limit;
            // without this break the loop would not end.
            if (free == animalsInRoom.end()) break;
            animalsInRoom.erase(free);
        }
    } else if (AnimalCountInRoom() < limit && AnimalCountInRoom() < MaxAllowedAnimals &&
               AnimalCountInRoom() < static_cast<int>(AvailableAnimals.size())) {
        for (BabyTypes kind : AvailableAnimals) {
            if (AnimalCountInRoom() >= MaxAllowedAnimals || AnimalCountInRoom() >= limit) break;
            if (Contains(animalsInRoom, kind) || AnimalIsBusyInSpecificRoom(kind, records.GetAnimalRoomID(kind))) continue;
            animalsInRoom.push_back(kind);
            records.SetAnimalRoomID(kind, here);
        }
    }
    TempDataManager& handed = TempDataManager::instance();
    if (handed.UsedAnimalToMoveBetweenRooms) {
        const BabyTypes carried = handed.SelectedAnimalForMovingBetweenRooms;
        if (!Contains(animalsInRoom, carried)) {
            // The carried creature takes over the place of the first free one, so the count stays
            // the same. If nobody is free it does not join the list, but its position at the door
            // is saved anyway.
            auto free = std::find_if(animalsInRoom.begin(), animalsInRoom.end(),
                                     [here](BabyTypes kind) { return !AnimalIsBusyInSpecificRoom(kind, here); });
            if (free != animalsInRoom.end()) *free = carried;
        }
        RoomBase* room = RoomBase::instance();
        const float doorX = room && room->roomDoor ? room->roomDoor->Position().x : 0.0f;
        records.SaveAnimalPosition(carried, {doorX, 0.0f, 0.0f});
    }
    for (BabyTypes kind : animalsInRoom) records.SetAnimalRoomID(kind, here);
}

// Runs while the old room is still current, because CurrentRoomID supplies the room being left.
// Creatures busy in the next room are listed first, then each one busy in the old room is
// substituted or dropped.
void AnimalBalancer::MoveAvailableAnimalsToNextRoom(RoomID next) {
    auto& records = AnimalDataManager::Instance();
    const RoomID here = CurrentRoomID();
    ReplaceFreeAnimalsWithBusyInRoom(next);
    for (std::size_t i = 0; i < animalsInRoom.size();) {
        if (!AnimalIsBusyInSpecificRoom(animalsInRoom[i], here)) {
            records.SetAnimalRoomID(animalsInRoom[i], next);
            ++i;
            continue;
        }
        // It stays behind: the first free available kind takes its place.
        auto substitute = std::find_if(AvailableAnimals.begin(), AvailableAnimals.end(), [&](BabyTypes kind) {
            return !Contains(animalsInRoom, kind) && !AnimalIsBusyInSpecificRoom(kind, here);
        });
        if (substitute == AvailableAnimals.end()) {
            // The index stays put after an erase, as the following element has moved into this
            // position.
            animalsInRoom.erase(animalsInRoom.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        animalsInRoom[i] = *substitute;
        records.SetAnimalRoomID(*substitute, next);
        ++i;
    }
}

void AnimalBalancer::ReplaceFreeAnimalsWithBusyInRoom(RoomID room) {
    for (BabyTypes busy : AvailableAnimals) {
        if (!AnimalIsBusyInSpecificRoom(busy, room) || Contains(animalsInRoom, busy)) continue;
        // A place is taken just from a creature that is busy in neither room, so one sleeper does
        // not push out another. If there is no such place, the busy kind stays unlisted.
        auto free = std::find_if(animalsInRoom.begin(), animalsInRoom.end(), [busy](BabyTypes kind) {
            return kind != busy && !AnimalIsBusyInSpecificRoom(kind, RoomID::Main) &&
                   !AnimalIsBusyInSpecificRoom(kind, RoomID::Second);
        });
        if (free != animalsInRoom.end()) *free = busy;
    }
}

void AnimalBalancer::TryToAddToRoomAnimals(BabyTypes kind) { Append(kind); }

bool AnimalBalancer::IsAnimalInRoom(BabyTypes kind) const { return Contains(animalsInRoom, kind); }

void AnimalBalancer::AddNewAvailableAnimal(BabyTypes kind) {
    AvailableAnimals.push_back(kind);
    Append(kind);
}

BabyTypes AnimalBalancer::FindAvailableAnimalNotInRoom() const {
    for (BabyTypes kind : AvailableAnimals) {
        if (!Contains(animalsInRoom, kind)) return kind;
    }
    return BabyTypes::None;
}

std::vector<BabyTypes> AnimalBalancer::GetSortedByUsageAnimalsInRoom() const {
    std::vector<std::pair<BabyTypes, int>> usage(animalUsage.begin(), animalUsage.end());
    // The stable sort keeps the map's order among equal counts: A with 2, B with 0 and C with 0
    // come out as B, C, A.
    std::stable_sort(usage.begin(), usage.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<BabyTypes> kinds;
    for (const auto& [kind, count] : usage) {
        if (Contains(animalsInRoom, kind)) kinds.push_back(kind);
    }
    return kinds;
}

// Walks the listed kinds from least used upwards and swaps out the first one that has an object
// and can be teleported. On a false result replaced is None and the list is unchanged.
bool AnimalBalancer::TryReplaceRarelyUsedAnimal(BabyTypes kind, BabyTypes& replaced) {
    replaced = BabyTypes::None;
    if (!RoomIsFull()) return false;
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr) return false;
    for (BabyTypes candidate : GetSortedByUsageAnimalsInRoom()) {
        if (candidate == kind) continue;
        AnimalBehaviour* adult = animals->FindAnimalByType(candidate);
        if (adult == nullptr || !adult->CanBeTeleported()) continue;
        replaced = candidate;
        DoAnimalReplacement(*adult, kind);
        return true;
    }
    return false;
}

bool AnimalBalancer::ReplaceSpecificAnimal(BabyTypes kind, BabyTypes replaced) {
    if (!RoomIsFull()) return false;
    DoAnimalReplacement(replaced, kind);
    return true;
}

void AnimalBalancer::DoAnimalReplacement(const AnimalBehaviour& adult, BabyTypes kind) {
    DoAnimalReplacement(adult.AnimalType(), kind);
}

// The new kind takes the old one's position, so the list keeps its length and order. The usage
// count that drives the sort grows here.
void AnimalBalancer::DoAnimalReplacement(BabyTypes outgoing, BabyTypes kind) {
    auto it = std::find(animalsInRoom.begin(), animalsInRoom.end(), outgoing);
    if (it != animalsInRoom.end()) *it = kind;
    animalUsage[kind] += 1;
}

void AnimalBalancer::SpawnRoomAnimals() {
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr) return;
    int spawned = 0;
    // The loop runs over a copy, so a spawn that changes animalsInRoom cannot invalidate it.
    const std::vector<BabyTypes> listed = animalsInRoom;
    for (BabyTypes kind : listed) {
        const float z = engine::Random::Range(-4.0f, -3.0f);
        // Past the four table points the creatures take the manager's slots, in turn.
        const float x = spawned < 4 ? SPAWN_X[spawned] : animals->SlotX(spawned - 3);
        // The counter moves on just after a successful spawn, so a failed one leaves its place to
        // the next kind. The fifth success uses slot 4 - 3 = 1.
        if (animals->SpawnExistingAnimal(kind, {x, RoomBase::GetYFromZ(z), z})) ++spawned;
    }
}

void AnimalBalancer::SetAnimalsToNotBeUnloaded() {
    AnimalsManager* animals = AnimalsManager::Instance();
    if (animals == nullptr) return;
    for (BabyTypes kind : animalsInRoom) animals->SetAnimalToKeepLoaded(kind);
}
