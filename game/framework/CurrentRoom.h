// CurrentRoom: what the framework needs to know of the room being played. A room sets
// itself as the source while it lives; with none (a mini-game, the start menu, a test),
// the room is Main and hatch times come from the tables set here (48 hours by default).
//
//   CurrentRoom::SetSource(&myRoom);   // and SetSource(nullptr) when it goes
//   RoomID room = CurrentRoom::RoomIDOrMain();
//   if (CurrentRoom::Source* room = CurrentRoom::GetSource()) room->AddCoinsCollected(5);
//
// The camera and background members have defaults so that a source which only answers
// the data layer's questions (a test, a mini-game) still builds.
#pragma once

#include <string>

#include "game/framework/BabyTypes.h"
#include "game/framework/data/EggSpawnTimesData.h"
#include "game/framework/GameLists.h"

namespace engine {
class Camera;
}

class CurrentRoom {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual RoomID GetRoomID() const = 0;
        // The room's creature manager's hatch time for the kind and spawn id.
        virtual float GetHatchTime(BabyTypes kind, int spawnId) const = 0;

        // Distances from the room's origin to its left and right limits (they grow as the
        // room is extended); the camera is kept inside them.
        virtual float RoomWidthLeft() const { return 0.0f; }
        virtual float RoomWidthRight() const { return 0.0f; }
        // Distance between the positions of the room's left and right walls: a scripted
        // camera move across it takes the move's whole time.
        virtual float WallsDistance() const { return 0.0f; }
        // The room's camera, when it has one of its own.
        virtual engine::Camera* RoomCamera() const { return nullptr; }
        // The room's star effect, by prefab name (the slot items' attention effect).
        virtual std::string StarEffectPrefab() const { return {}; }
        // Coins earned in the room during this visit.
        virtual int CoinsCollected() const { return coinsCollected_; }
        virtual void AddCoinsCollected(int coins) { coinsCollected_ += coins; }

    private:
        int coinsCollected_ = 0;
    };

    static void SetSource(Source* source);
    static Source* GetSource();

    static RoomID RoomIDOrMain();
    static float HatchTimeOrTable(BabyTypes kind, int spawnId);

    // Tables used while no room is current; rewarded ads count as available.
    static void SetFallbackHatchTimes(EggSpawnTimesData spawnTimes, SpecialEggSpawnTimesData specialTimes = {});
    static void Reset();  // no room, empty tables
};
