// The list of components a physics world walks every step, with removal in constant time:
// each member keeps its own place in the list (`index`, -1 while out of it), and the last
// member fills the gap a removed one leaves. Shared by the 2D and the 3D world.
//
//   AddIndexed(colliders_, collider, collider.worldIndex_);
//   RemoveIndexed(colliders_, collider, [](Collider& c) -> int& { return c.worldIndex_; });
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
void AddIndexed(std::vector<T*>& list, T& item, int& index) {
    index = static_cast<int>(list.size());
    list.push_back(&item);
}

template <typename T, typename IndexOf>
void RemoveIndexed(std::vector<T*>& list, T& item, IndexOf&& indexOf) {
    int& index = indexOf(item);
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    list[slot] = list.back();
    indexOf(*list[slot]) = index;
    list.pop_back();
    index = -1;
}

}  // namespace engine
