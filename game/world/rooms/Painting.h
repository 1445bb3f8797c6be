// Painting: a framed picture on a room's wall that shows one of the player's finished
// drawings. Until the coloring book saves pictures, a painting shows one only when it is
// told it has one (`hasPicture`); otherwise it removes itself when the room starts it.
//
//   if (painting->Init()) ...                  // true: it shows its picture
//   SavedDataHelper::GetBool(painting->GetHintShowedString(), false);
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/world/rooms/RoomCallLog.h"

class Painting : public engine::Behaviour {
public:
    int PictureIndex = 0;
    bool hasPicture = false;

    bool IsDestroyed() const { return destroyed_; }
    // Shows its picture when there is one; otherwise it goes and answers false.
    bool Init() {
        RoomCallLog::Record("Painting.Init " + std::to_string(PictureIndex));
        if (hasPicture) return true;
        destroyed_ = true;
        engine::Object::Destroy(&GetGameObject());
        return false;
    }
    std::string GetHintShowedString() const { return "PaintingHintShowed" + std::to_string(PictureIndex); }
    void ShowHint() { RoomCallLog::Record("Painting.ShowHint " + std::to_string(PictureIndex)); }

private:
    bool destroyed_ = false;
};
