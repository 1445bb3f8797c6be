/*
 * Replaces what a UI image shows with the picture its path names; a failed lookup clears the
 * image, so a picture from an earlier path cannot linger.
 */
#include "game/framework/backgrounds/ImageLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/framework/backgrounds/SpritePictures.h"

void ImageLoader::LoadImages() {
    if (!background) return;
    const auto look = SpritePictures::Load(FOLDER + path);
    if (look) {
        SpritePictures::Show(*background, *look);
    } else {
        SpritePictures::Clear(*background);
    }
}

void ImageLoader::UnloadImage() {
    if (background) SpritePictures::Clear(*background);
    engine::SceneManager::UnloadUnusedAssets();
}
