/*
 * Fills a room's background renderers piece by piece and empties them all at once. CheckForLoad
 * compares each part's bound with the current room's extents and lets the part load its own
 * picture. UnloadAllBackgrounds works on the separate allBackgrounds list, then starts Unload,
 * which sets assetsUnloaded_ once the engine's release is done.
 */
#include "game/framework/backgrounds/RoomBackgroundLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/backgrounds/SpritePictures.h"

void RoomBackgroundPart::LoadSprite() {
    if (!spriteRenderer) return;
    const auto look = SpritePictures::Load(BackgroundPath(spriteName));
    // A failed lookup leaves the renderer's look alone and does not raise onSpriteLoad.
    if (!look) return;
    SpritePictures::Show(*spriteRenderer, *look);
    onSpriteLoad();
}

void RoomBackgroundLoader::CheckForLoad(bool force) {
    const CurrentRoom::Source* room = CurrentRoom::GetSource();
    if (!room) return;
    auto needsLoad = [force](const RoomBackgroundPart* part) {
        return part->spriteRenderer && (force || !SpritePictures::Shows(*part->spriteRenderer));
    };
    for (RoomBackgroundPart* part : leftSideBackgrounds) {
        // The left extent is negated into room x: with RoomWidthLeft() at 12, a bound of -10
        // loads, while -12 or -15 does not.
        if (part && part->bound > -room->RoomWidthLeft() && needsLoad(part)) part->LoadSprite();
    }
    for (RoomBackgroundPart* part : rightSideBackgrounds) {
        if (part && part->bound < room->RoomWidthRight() && needsLoad(part)) part->LoadSprite();
    }
}

void RoomBackgroundLoader::UnloadAllBackgrounds() {
    if (unloadingInProgress_ || assetsUnloaded_) return;
    for (engine::SpriteRenderer* renderer : allBackgrounds) {
        if (renderer) SpritePictures::Clear(*renderer);
    }
    unloadingInProgress_ = true;  // at once, so a second call in this frame is refused too
    StartCoroutine(Unload());
}

engine::Routine RoomBackgroundLoader::Unload() {
    unloadingInProgress_ = true;
    engine::AsyncOperationPtr release = engine::SceneManager::UnloadUnusedAssets();
    if (release) {
        // A named awaiter: GCC 12 destroys a co_await expression's temporaries twice, which
        // released the captured operation once too often.
        auto released = engine::WaitUntil([release] { return release->IsDone(); });
        co_await released;
    }
    // Nothing sets this back to false, so a loader unloads once in its life.
    assetsUnloaded_ = true;
    unloadingInProgress_ = false;
}
