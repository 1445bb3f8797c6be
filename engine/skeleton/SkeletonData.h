// SkeletonData: the shared, read-only setup of one kind of skeleton: bones, slots, skins,
// events and animations, as loaded from a skeleton JSON file (SkeletonJson.h).
//
//   std::shared_ptr<const SkeletonData> data = asset->GetSkeletonData();
//   const BoneData* arm = data->FindBone("arm");
//   std::shared_ptr<Skin> base = data->FindSkin("base");   // null when absent
//   std::shared_ptr<const Animation> walk = data->FindAnimation("walk");
//
// Many skeletons share one SkeletonData. Its skins stay editable objects (they are shared
// like any other skin), everything else is fixed after loading.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skin.h"

namespace engine {

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    std::string attachmentName;  // shown in the setup pose; empty for none
    Color color = Color::White();
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class SkeletonData {
public:
    const std::string& Name() const { return name_; }

    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<std::shared_ptr<Skin>>& Skins() const { return skins_; }
    const std::vector<std::shared_ptr<const Animation>>& Animations() const { return animations_; }
    const std::vector<EventData>& Events() const { return events_; }
    const std::vector<std::shared_ptr<AtlasPage>>& Pages() const { return pages_; }
    // The skin named "default", or null.
    const std::shared_ptr<Skin>& DefaultSkin() const { return defaultSkin_; }

    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    std::shared_ptr<Skin> FindSkin(std::string_view name) const;
    std::shared_ptr<const Animation> FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    std::shared_ptr<AtlasPage> FindPage(std::string_view name) const;

private:
    friend class SkeletonJson;

    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::shared_ptr<Skin>> skins_;
    std::shared_ptr<Skin> defaultSkin_;
    std::vector<std::shared_ptr<const Animation>> animations_;
    std::vector<EventData> events_;
    std::vector<std::shared_ptr<AtlasPage>> pages_;
};

}  // namespace engine
