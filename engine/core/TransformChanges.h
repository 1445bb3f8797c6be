// TransformChanges: how many transform changes the process has seen so far. A cache
// that walks many transforms to find the moved ones (the physics worlds' sync) keeps the
// count of its last walk and skips the next one while the count stands still.
//
//   if (TransformChanges::Count() == walkedAt_) return;  // nothing moved anywhere
//   walkedAt_ = TransformChanges::Count();
//   ... walk ...
//
// Main thread only, like every transform.
#pragma once

#include <cstdint>

namespace engine::TransformChanges {

std::uint64_t Count();
// How many times a transform that asked to be counted (Transform::CountPlacementChanges)
// had its local position set, plus every change of any transform's parent. The UI's
// layout walk places rectangles from their parents' and their own values: while this
// count stands, no placed rectangle was moved by anything else.
std::uint64_t PlacementCount();

}  // namespace engine::TransformChanges
