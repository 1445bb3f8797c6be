#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::uint64_t nextGroupId = 0;  // ids only need to differ; never reset
}

SortingGroup::SortingGroup() : groupId_(++nextGroupId) {}

std::string SortingGroup::SortingLayerName() const { return SortingLayers::IDToName(sortingLayerId_); }

void SortingGroup::SetSortingLayerName(std::string_view name) { sortingLayerId_ = SortingLayers::NameToID(name); }

}  // namespace engine
