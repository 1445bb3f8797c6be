#include "game/world/hub/GamesManager.h"

#include "engine/core/Log.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/ui/GamesPopup.h"
#include "game/world/rooms/RoomBase.h"

void GamesManager::ShowGames() {
    RoomCallLog::Record("GamesManager.ShowGames");
    RoomBase* room = RoomBase::instance();
    PopupsManager* popups = room ? room->popupsManager.Get() : nullptr;
    if (popups == nullptr) return;
    if (auto* games = dynamic_cast<GamesPopup*>(popups->ShowPopup(Popups::Games))) {
        engine::Ref<GamesManager> self = this;
        games->OnGameClick = [self](GamesList game) {
            if (self) self->OnGameClick(game);
        };
    }
}

void GamesManager::OnGameClick(GamesList game) {
    RoomCallLog::Record("GamesManager.OnGameClick " + EnumName(game));
    RoomBase* room = RoomBase::instance();
    if (game != GamesList::Basketball || room == nullptr) {
        engine::Log::Info("GamesManager: " + EnumName(game) + " cannot be played yet");
        return;
    }
    if (PopupsManager* popups = room->popupsManager.Get()) popups->CloseActivePopup();
    PlayerDataManager::Instance().SetIsMinigamePlayed(game);
    OnGamePlay.Invoke(game);
    room->ToScene(Scenes::Basketball);
}
