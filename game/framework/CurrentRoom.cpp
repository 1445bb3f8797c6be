/*
 * Answers questions about the room from the source that is currently set, or falls back to Main
 * and the stored hatch tables when there is none.
 */
#include "game/framework/CurrentRoom.h"

#include <utility>

namespace {

// Borrowed, not owned: a source must be unset before it is destroyed, or the next question goes
// through a dangling pointer.
CurrentRoom::Source* currentSource = nullptr;

struct FallbackTables {
    EggSpawnTimesData spawnTimes;
    SpecialEggSpawnTimesData specialTimes;
};

FallbackTables& Fallback() {
    static FallbackTables tables;
    return tables;
}

}  // namespace

void CurrentRoom::SetSource(Source* source) { currentSource = source; }

CurrentRoom::Source* CurrentRoom::GetSource() { return currentSource; }

RoomID CurrentRoom::RoomIDOrMain() { return currentSource ? currentSource->GetRoomID() : RoomID::Main; }

float CurrentRoom::HatchTimeOrTable(BabyTypes kind, int spawnId) {
    if (currentSource) return currentSource->GetHatchTime(kind, spawnId);
    return EggHatchTime(Fallback().spawnTimes, Fallback().specialTimes, kind, spawnId, true);
}

void CurrentRoom::SetFallbackHatchTimes(EggSpawnTimesData spawnTimes, SpecialEggSpawnTimesData specialTimes) {
    Fallback() = {std::move(spawnTimes), std::move(specialTimes)};
}

void CurrentRoom::Reset() {
    currentSource = nullptr;
    Fallback() = FallbackTables{};
}
