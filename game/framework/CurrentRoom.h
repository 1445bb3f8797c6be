// CurrentRoom: what the data layer needs to know of the room being played. A room sets
// itself as the source while it lives; with none (a mini-game, the start menu, a test),
// the room is Main and hatch times come from the tables set here (48 hours by default).
//
//   CurrentRoom::SetSource(&myRoom);   // and SetSource(nullptr) when it goes
//   RoomID room = CurrentRoom::RoomIDOrMain();
#pragma once

#include "game/framework/BabyTypes.h"
#include "game/framework/EggHatchTimes.h"
#include "game/framework/GameLists.h"

class CurrentRoom {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual RoomID GetRoomID() const = 0;
        // The room's creature manager's hatch time for the kind and spawn id.
        virtual float GetHatchTime(BabyTypes kind, int spawnId) const = 0;
    };

    static void SetSource(const Source* source);
    static const Source* GetSource();

    static RoomID RoomIDOrMain();
    static float HatchTimeOrTable(BabyTypes kind, int spawnId);

    // Tables used while no room is current; rewarded ads count as available.
    static void SetFallbackHatchTimes(EggHatchTimes tables);
    static void Reset();  // no room, empty tables
};
