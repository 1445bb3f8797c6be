// MainRoomCheatsController: the main room's cheat menu of developer builds; the main room
// sets it up at start. The menu itself comes with the game's debug tools.
#pragma once

class MainRoomCheatsController {
public:
    // The free-creatures cheat: every kind counts as buyable in the egg shop, for nothing.
    static inline bool areFreeBabiesEnabled = false;

    static void Initialize() {}
};
