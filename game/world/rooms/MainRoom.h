// MainRoom: the first room the player sees. Around the room's start order it marks the
// first launch, shows the won pop-it trophies and the finished paintings, fades the sound
// in, moves the camera to what is new (a painting, a trophy, a shaker), uncovers the
// screen and, back from the garden with food to try, opens the feeding activity. Leaving
// for a mini-game ends the first-run tutorial. The portal, the machines and the door to
// the second room are items the room hands to whoever needs them when they load (which
// items load at all is the item display's rule).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/rooms/RoomBase.h"

class CollectableStarsController;

// The main room's layout asset (data/rooms/MainRoom), read once: its scene, its creatures'
// thought bubbles.
const nlohmann::json& MainRoomLayout();
class TrophyShelf;

class MainRoom : public RoomBase {
public:
    static constexpr const char* TUTORIAL_MODE = "tutorialMode";
    static constexpr const char* GAME_LAUNCHED = "gameLaunched";
    static constexpr const char* NEW_POP_IT = "NEW_POP_IT";
    static constexpr const char* GAMES_UNLOCKED = "GamesUnlocked";
    static constexpr const char* CLOTHES_RACK_UNLOCKED = "ClothesRackUnlocked";
    static constexpr float FEEDING_ACTIVITY_DELAY = 1.5f;
    static constexpr float TROPHY_STARS_DELAY = 1.3f;
    // Run (SceneHooks) right after the room's own start, before the game starts: the
    // developer's cheats set themselves up there.
    static constexpr const char* START_HOOK = "MainRoom.Start";

    engine::Ref<TrophyShelf> trophies;
    engine::Ref<engine::Behaviour> shopNotification;  // the door's badge
    engine::Ref<engine::Behaviour> portalPopupTime;   // the portal's time label
    engine::Ref<CollectableStarsController> starsController;
    // The scene's shaker shelf (it sets itself here as it wakes): the room scrolls to it
    // when a runner shaker is new.
    static inline engine::Ref<engine::Behaviour> ShakerShelf;

    // The door exists and stands inside the room.
    bool RoomDoorVisible() const;
    // A mask worn by an adult here unlocks the clothes rack once, as a gift box.
    void TryInitClothesRackGift();
    // The door's first unlock: while the door is locked and an adult fox lives, the door
    // runs its unlock sequence. Called when a newborn grows up here and once the loading
    // screen has gone after the room starts.
    void TryDoSecondRoomUnlockSequence();
    void CheckForDoorUnlock();
    std::pair<float, float> GetRoomWidth(bool includeRoomExtensions) override;
    void OnItemLoaded(UnlockableItem& item) override;

protected:
    const char* TrashLoadName() const override { return "TrashList"; }
    void RoomStart() override;
    void GameStarted() override;
    void StartAfterAnimalSpawn() override;
    void OnMiniGamePlay() override;

private:
    void ShowPaintings();
    void TryScrollToTrophies();
    void TryToScrollToShakers();

    engine::SubscriptionId screenHiddenSubscription_ = 0;
    bool gameStarted_ = false;  // the room's start has run (the door item is initialised then)
};
