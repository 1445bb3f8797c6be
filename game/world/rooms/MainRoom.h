// MainRoom: the first room the player sees. Around the room's start order it marks the
// first launch, fades the sound in and uncovers the screen; leaving for a mini-game ends
// the first-run tutorial. The trophies, portal, machines and the door to the second room
// join it with their own parts of the game.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/rooms/RoomBase.h"

class MainRoom : public RoomBase {
public:
    static constexpr const char* TUTORIAL_MODE = "tutorialMode";
    static constexpr const char* GAME_LAUNCHED = "gameLaunched";

    // The second room opens from here once it exists.
    void TryDoSecondRoomUnlockSequence() {}
    // Whether the door to the second room stands in view; the door comes with that room.
    bool RoomDoorVisible() const { return false; }

    // Items that stand at fixed spots of the scene (the bed, the pen and the swing) until
    // the item display places the room's items from the player's records.
    std::vector<engine::Ref<UnlockableItem>> sceneItems;

protected:
    const char* TrashLoadName() const override { return "TrashList"; }
    void RoomStart() override;
    void GameStarted() override;
    void StartAfterAnimalSpawn() override;
    void OnMiniGamePlay() override;
};
