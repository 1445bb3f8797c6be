// The bath's prefabs: "Toys/Bathtub" (the main room's tub with its water, tray, foam
// shapes, bubble followers, shower head and pinwheel, laid out by BATHTUB_DATA), "BathItem"
// (one item of the bath tray), the bubble groups "BathBubbleGroup<N>" and "BathSplat".
//
//   BathPrefabs::Register();                       // before the room loads its items
//   engine::Prefabs::Instantiate("Toys/Bathtub", at, rotation, parent);
#pragma once

#include "game/toys/base/TrayItemParts.h"

namespace BathPrefabs {

constexpr const char* BATHTUB_PREFAB = "Toys/Bathtub";
constexpr const char* BATHTUB_DATA = "data/bath/Bathtub";
constexpr const char* BATH_ITEM_PREFAB = "BathItem";
constexpr const char* SPLAT_PREFAB = "BathSplat";
constexpr const char* BUBBLE_GROUP_PREFAB = "BathBubbleGroup";  // + index
// The layer of the tray's items, the shower head and the pinwheel: the room camera's
// event ray caster reaches it.
constexpr int TRAY_LAYER = TrayItemParts::TRAY_LAYER;

void Register();

}  // namespace BathPrefabs
