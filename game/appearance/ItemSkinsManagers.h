// ClothSkinsManager and MakeUpSkinsManager: the per-scene caches of worn clothes and
// make-up. Until worn items are built nobody wears any: building and releasing skins
// only notes the call.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

class ClothSkinsManager : public engine::Behaviour {
public:
    void InitializeSkins(const std::vector<BabyTypes>&) { RoomCallLog::Record("ClothSkinsManager.InitializeSkins"); }
    void UnloadAll() { RoomCallLog::Record("ClothSkinsManager.UnloadAll"); }
    void UnloadAllBut(const std::vector<BabyTypes>&) { RoomCallLog::Record("ClothSkinsManager.UnloadAllBut"); }
    void ResetAssetReferences() { RoomCallLog::Record("ClothSkinsManager.ResetAssetReferences"); }
};

class MakeUpSkinsManager : public engine::Behaviour {
public:
    void InitializeSkins(const std::vector<BabyTypes>&) { RoomCallLog::Record("MakeUpSkinsManager.InitializeSkins"); }
    void UnloadAll() { RoomCallLog::Record("MakeUpSkinsManager.UnloadAll"); }
    void UnloadAllBut(const std::vector<BabyTypes>&) { RoomCallLog::Record("MakeUpSkinsManager.UnloadAllBut"); }
    void ResetAssetReferences() { RoomCallLog::Record("MakeUpSkinsManager.ResetAssetReferences"); }
};
