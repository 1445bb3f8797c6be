/*
 * Finds the parts of a skeleton by name, scanning each list from the front. Items stored by value
 * go through an index search and shared ones through a pointer search; a miss gives -1 or null.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {

// If a name occurs twice, the first item wins, so the later one can be reached only by index.
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns a copy of the shared pointer, so the caller keeps the item alive. Entries must not be
// null, since each is asked for its name.
template <typename Ptr>
Ptr FindByName(const std::vector<Ptr>& items, std::string_view name) {
    for (const Ptr& item : items) {
        if (item->Name() == name) return item;
    }
    return nullptr;
}

}  // namespace

const BoneData* SkeletonData::FindBone(std::string_view name) const {
    const int i = IndexByName(bones_, name);
    // Points into the vector, so it is valid only as long as this SkeletonData lives.
    return i < 0 ? nullptr : &bones_[i];
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
    return IndexByName(bones_, name);
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    const int i = IndexByName(slots_, name);
    return i < 0 ? nullptr : &slots_[i];
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    return IndexByName(slots_, name);
}

std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view name) const {
    return FindByName(skins_, name);
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(std::string_view name) const {
    return FindByName(animations_, name);
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    const int i = IndexByName(events_, name);
    return i < 0 ? nullptr : &events_[i];
}

std::shared_ptr<AtlasPage> SkeletonData::FindPage(std::string_view name) const {
    return FindByName(pages_, name);
}

}  // namespace engine
