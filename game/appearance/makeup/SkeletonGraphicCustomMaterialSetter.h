// SkeletonGraphicCustomMaterialSetter: the game's name for the engine's custom materials of a
// UI skeleton (engine::SkeletonGraphicCustomMaterials), with no behaviour of its own. Every UI
// creature carries one, so a screen can give a slot or an atlas page of a creature shown on it
// another material than the room's (a painted make-up attachment without its mask, say).
//
//   figure->GetGameObject().GetComponent<SkeletonGraphicCustomMaterialSetter>()->SetSlotMaterial("cheek_l", plain);
#pragma once

#include "engine/skeleton/SkeletonGraphicCustomMaterials.h"

class SkeletonGraphicCustomMaterialSetter : public engine::SkeletonGraphicCustomMaterials {};
