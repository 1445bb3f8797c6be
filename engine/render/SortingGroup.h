// SortingGroup: makes the renderers of an object and its children sort as one unit.
// The group takes its place among other renderers by its own sorting layer, order and
// distance; inside the group its renderers sort by their own layer and order. A creature
// built of many parts stays whole in front of or behind another creature this way.
//
//   auto* group = creature->AddComponent<SortingGroup>();
//   group->SetSortingLayerName("Creatures");
//   group->SetSortingOrder(depthRank);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class SortingGroup : public Behaviour {
public:
    SortingGroup();

    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int SortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id) { sortingLayerId_ = id; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Distinguishes groups that sort alike, in creation order.
    std::uint64_t GroupId() const { return groupId_; }

private:
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    std::uint64_t groupId_ = 0;
};

}  // namespace engine
