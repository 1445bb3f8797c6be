// What a room releases of its creatures' item skins when it is left, by target scene.
// The activities keep the dressed or painted creature's items of their own family in the
// cache (use count 0, textures resident) and release the other family's but for the kept
// creatures; a room or any other scene releases both families for everyone.
//
//   ReleaseItemSkinsForScene(Scenes::DressUp, *clothes, *makeUp, animalsToKeepLoaded);
#pragma once

#include <vector>

#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/makeup/MakeUpSkinsManager.h"
#include "game/framework/Scenes.h"

inline void ReleaseItemSkinsForScene(Scenes target, ClothSkinsManager& clothes, MakeUpSkinsManager& makeUp,
                                     const std::vector<BabyTypes>& kept) {
    switch (target) {
        case Scenes::DressUp:
            makeUp.TryUnloadAllAnimalsItemAssets(kept);
            clothes.TryResetAllAnimalsItemAssetRefs();
            return;
        case Scenes::MakeUp:
            clothes.TryUnloadAllAnimalsItemAssets(kept);
            makeUp.TryResetAllAnimalsItemAssetRefs();
            return;
        case Scenes::Runner:
        case Scenes::TeethCleaning:
            makeUp.TryUnloadAllAnimalsItemAssets(kept);
            clothes.TryUnloadAllAnimalsItemAssets(kept);
            return;
        default:
            makeUp.TryUnloadAllAnimalsItemAssets();
            clothes.TryUnloadAllAnimalsItemAssets();
            return;
    }
}
