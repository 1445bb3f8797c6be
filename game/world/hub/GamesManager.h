// GamesManager: starts mini-games from the room's games popup. For now the popup's
// Basketball entry is the one wired: it closes the popup, marks the game played and leaves
// the room for the basketball scene; the other entries only note their call until their
// scenes exist.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/GameLists.h"
#include "game/world/rooms/RoomCallLog.h"

class GamesManager : public engine::Behaviour {
public:
    // Opens the room's games popup and listens to its entries.
    void ShowGames();
    void OnGameClick(GamesList game);
    // Starts a game for a creature carried to it (the portal's); until the games are wired
    // to it, it only notes the call.
    void PlayGame(GamesList game) { RoomCallLog::Record("GamesManager.PlayGame " + EnumName(game)); }
    engine::Event<GamesList> OnGamePlay;
};
