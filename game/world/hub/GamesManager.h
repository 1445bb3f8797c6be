// GamesManager: starts mini-games from the room's games popup. Until the games popup is
// wired to the room, the games button only notes its call.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/GameLists.h"
#include "game/world/rooms/RoomCallLog.h"

class GamesManager : public engine::Behaviour {
public:
    void ShowGames() { RoomCallLog::Record("GamesManager.ShowGames"); }
    void PlayGame(GamesList game) { RoomCallLog::Record("GamesManager.PlayGame " + std::string(EnumName(game))); }
    engine::Event<GamesList> OnGamePlay;
};
