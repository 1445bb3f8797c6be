// SceneCreature: the creature of a scene that plays with one (dress-up, face paint, the
// runner, postcards) when it was opened without one, as a launch link opens it.
//
//   BabyTypes kind = SceneCreature::PickAdult(BabyTypes::dragon);  // dragon, else the first adult
//   if (kind == BabyTypes::None) { SceneCreature::TellWhyGoingHome("Runner"); ... go home ... }
#pragma once

#include <string>

#include "game/framework/BabyTypes.h"

namespace SceneCreature {

// `preferred` when it lives as an adult, else the first grown creature the player has;
// None when no creature has grown up yet.
BabyTypes PickAdult(BabyTypes preferred = BabyTypes::None);

// The message a scene without any grown creature shows once it is home (also logged).
inline constexpr const char* NO_CREATURE_MESSAGE = "Grow a creature first!";
void TellWhyGoingHome(const std::string& scene);

}  // namespace SceneCreature
