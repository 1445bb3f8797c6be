// PopupMatchingHint: the bubble over the matching machine that shows a pair of creatures
// to try. Until the hint is built it keeps its state and notes what it was asked.
#pragma once

#include "engine/core/Component.h"
#include "game/framework/BabyTypes.h"
#include "game/world/rooms/RoomCallLog.h"

enum class PopupState : int { Inactive = 0, Showing = 1, Hidden = 2, Hiding = 3, CoolDown = 4 };

class PopupMatchingHint : public engine::Behaviour {
public:
    PopupState state = PopupState::Inactive;
    int currentHintType = 0;  // 1: a hint that names only one parent

    // Whether a combination involving the kind was found to show.
    bool TryShowHintWithAnimal(BabyTypes kind) {
        RoomCallLog::Record("PopupMatchingHint.TryShowHintWithAnimal " + EnumName(kind));
        return false;
    }
    void TryShowHint() { RoomCallLog::Record("PopupMatchingHint.TryShowHint"); }
    void Hide() { RoomCallLog::Record("PopupMatchingHint.Hide"); }
    void BeginCoolDown() { state = PopupState::CoolDown; }
};
