// The creature picker's prefabs: "BabySelectionPopup" (the popup with its carousel, arrows,
// Play and Back) and "BabyHolder" (one portrait), laid out by LAYOUT.
#pragma once

namespace PickerPrefabs {

constexpr const char* LAYOUT = "data/hub/BabySelection";
constexpr const char* POPUP_PREFAB = "BabySelectionPopup";

void Register();

}  // namespace PickerPrefabs
