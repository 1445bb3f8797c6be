// PuppyPrefab: the pet puppy's templates, "Puppy" (its skeleton, body, touch area and
// host with the values of data/creatures/Puppy) and "PuppyBed" (the bed's look, touch
// area, lying and landing points and its countdown). A room that keeps a puppy names the
// first as its puppyPrefab and places one bed.
//
//   PuppyPrefab::Register();
//   PuppyBedObject* bed = PuppyPrefab::CreateBed({-4.0f, -0.4f, -1.1f});
#pragma once

#include "engine/math/Vector3.h"

class PuppyBedObject;

namespace PuppyPrefab {

inline constexpr const char* PUPPY = "Puppy";
inline constexpr const char* BED = "PuppyBed";
inline constexpr const char* VALUES_PATH = "data/creatures/Puppy";

// Registers both templates once.
void Register();
// A bed standing at `position` (its height follows from its depth when y is left at the
// floor line of that depth).
PuppyBedObject* CreateBed(const engine::Vector3& position);

}  // namespace PuppyPrefab
