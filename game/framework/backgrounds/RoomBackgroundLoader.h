// RoomBackgroundLoader and RoomBackgroundPart: a room's background pictures are loaded
// only once the room's extent reaches their piece, and all released together when the
// room is left (once per room; the room waits for AssetsUnloaded before the next scene).
//
//   loader->leftSideBackgrounds = {farLeft, left};   // each a RoomBackgroundPart
//   loader->CheckForLoad(false);                       // after the room widened
//   loader->UnloadAllBackgrounds();                    // when leaving
//   ... wait until loader->AssetsUnloaded()
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/backgrounds/BackgroundSprite.h"

namespace engine {
class SpriteRenderer;
}

class RoomBackgroundPart : public engine::Behaviour {
public:
    BackgroundSprite spriteName = BackgroundSprite::FrontTree;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // Room x beyond which this piece is needed (left pieces: the room reaching further
    // left than it; right pieces: further right).
    float bound = 0.0f;
    engine::Event<> onSpriteLoad;

    engine::SpriteRenderer* SpriteRend() const { return spriteRenderer; }
    float Bound() const { return bound; }
    // Shows "Backgrounds/" + spriteName; a missing picture is logged and leaves the
    // renderer empty.
    void LoadSprite();
};

class RoomBackgroundLoader : public engine::Behaviour {
public:
    std::vector<RoomBackgroundPart*> leftSideBackgrounds;
    std::vector<RoomBackgroundPart*> rightSideBackgrounds;
    std::vector<engine::SpriteRenderer*> allBackgrounds;  // every background renderer of the room

    // Loads each piece the current room's extent reaches that shows nothing yet (every
    // reachable piece again when forced). Nothing is unloaded here.
    void CheckForLoad(bool force);
    void LoadCustomBackground() { CheckForLoad(true); }
    // Clears every background and releases the unused assets; later calls do nothing.
    void UnloadAllBackgrounds();
    bool AssetsUnloaded() const { return assetsUnloaded_; }
    bool UnloadingInProgress() const { return unloadingInProgress_; }

private:
    engine::Routine Unload();

    bool unloadingInProgress_ = false;
    bool assetsUnloaded_ = false;
};
