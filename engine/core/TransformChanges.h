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

}  // namespace engine::TransformChanges
