#include "game/framework/CurrentRoom.h"

#include <utility>

namespace {

CurrentRoom::Source* currentSource = nullptr;

EggHatchTimes& FallbackTables() {
    static EggHatchTimes tables;
    return tables;
}

}  // namespace

void CurrentRoom::SetSource(Source* source) { currentSource = source; }

CurrentRoom::Source* CurrentRoom::GetSource() { return currentSource; }

RoomID CurrentRoom::RoomIDOrMain() { return currentSource ? currentSource->GetRoomID() : RoomID::Main; }

float CurrentRoom::HatchTimeOrTable(BabyTypes kind, int spawnId) {
    if (currentSource) return currentSource->GetHatchTime(kind, spawnId);
    return FallbackTables().GetHatchTime(kind, spawnId, true);
}

void CurrentRoom::SetFallbackHatchTimes(EggHatchTimes tables) { FallbackTables() = std::move(tables); }

void CurrentRoom::Reset() {
    currentSource = nullptr;
    FallbackTables() = EggHatchTimes{};
}
