// AnimalBalancer: decides, for the whole run, which adult creatures belong in the room
// being played, and swaps creatures between the main room and the second room. A creature
// asleep in a bed of one room, or in the second room's running washing machine, is busy
// in that room and stays there; every other adult follows the player. It also counts how
// often each kind was brought in by a swap, so that the least used goes first. It holds
// kinds only: the creature manager makes the objects, AnimalDataManager keeps each
// creature's saved room.
//
//   AnimalBalancer& balancer = AnimalBalancer::Instance();
//   balancer.FirstTimeAnimalsInit();      // every room start
//   balancer.OnMovedToNewRoom();
//   if (balancer.IsAnimalInRoom(BabyTypes::fox)) ...
//   balancer.MoveAvailableAnimalsToNextRoom(RoomID::Second);   // leaving for the other room
#pragma once

#include <memory>
#include <vector>

#include "game/framework/BabyTypes.h"
#include "game/framework/GameLists.h"
#include "game/framework/OrderedMap.h"

class AnimalBehaviour;

class AnimalBalancer {
public:
    static AnimalBalancer& Instance();
    static void ResetForTests();

    // Where a creature carried by the teleport tutorial lands when it is spawned, in turn.
    static constexpr float SPAWN_X[4] = {-14.0f, -12.0f, 9.0f, 7.0f};

    const std::vector<BabyTypes>& AnimalsInRoom() const { return animalsInRoom; }
    int AnimalCountInRoom() const { return static_cast<int>(animalsInRoom.size()); }

    // Every adult kind is appended to AvailableAnimals (after the washing times are fixed).
    void Init();
    // Rebuilds both lists for a room start.
    void FirstTimeAnimalsInit();
    void SetAnimalsInRoom();
    void OnMovedToNewRoom();
    void MoveAvailableAnimalsToNextRoom(RoomID next);
    void ReplaceFreeAnimalsWithBusyInRoom(RoomID room);
    static bool AnimalIsBusyInSpecificRoom(BabyTypes kind, RoomID room);
    void TryToAddToRoomAnimals(BabyTypes kind);
    void ClearAnimalsInRoom() { animalsInRoom.clear(); }
    bool IsAnimalInRoom(BabyTypes kind) const;
    // A newborn grew up: it is available and in the room.
    void AddNewAvailableAnimal(BabyTypes kind);
    BabyTypes FindAvailableAnimalNotInRoom() const;
    // The listed kinds, least brought in first (equal counts in kind order).
    std::vector<BabyTypes> GetSortedByUsageAnimalsInRoom() const;
    // In a full room: the least used teleportable adult present gives its place to `kind`.
    bool TryReplaceRarelyUsedAnimal(BabyTypes kind, BabyTypes& replaced);
    bool ReplaceSpecificAnimal(BabyTypes kind, BabyTypes replaced);
    void DoAnimalReplacement(const AnimalBehaviour& adult, BabyTypes kind);
    void DoAnimalReplacement(BabyTypes outgoing, BabyTypes kind);
    // The teleport tutorial's spawn of every listed kind, in turn at the SPAWN_X points.
    void SpawnRoomAnimals();
    // Every listed kind keeps its skin through the next scene change.
    void SetAnimalsToNotBeUnloaded();

    std::vector<BabyTypes> animalsInRoom;
    std::vector<BabyTypes> AvailableAnimals;
    OrderedMap<BabyTypes, int> animalUsage;
    int MaxAllowedAnimals = 0;

private:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    explicit AnimalBalancer(ConstructionKey);

private:
    bool RoomIsFull() const;
    int RoomLimit() const;
    static RoomID CurrentRoomID();
    void Append(BabyTypes kind);
};
