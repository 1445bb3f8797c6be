// Attachment: what a skeleton slot shows, here a placeholder look cut from an atlas region.
//
//   auto body = Attachment::Create("body", AttachmentType::Region, look, region);
//   auto copy = body->Clone();                                  // same region and page
//   auto item = body->CloneOntoRegion(hatRegion, 0.01f);        // a mesh sized by the region
//
// Attachments are shared between skins through shared_ptr; a slot keeps the one it shows
// alive even when a skin drops it. Region attachments are a single quad; mesh attachments
// are drawn the same way here but stay distinct because callers treat them differently
// (only meshes carry their own material on the region's page).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLook.h"

namespace engine {

namespace detail {
// Advanced by every look edit and every attachment a slot is given from outside its
// skeleton, so that a skeleton may keep what it derives from its slots' looks.
std::uint64_t& AttachmentEdits();
}  // namespace detail

enum class AttachmentType { Region, Mesh };

class Attachment {
public:
    static std::shared_ptr<Attachment> Create(std::string name, AttachmentType type, AttachmentLook look,
                                              std::shared_ptr<AtlasRegion> region = nullptr);

    const std::string& Name() const { return name_; }
    AttachmentType Type() const { return type_; }
    bool IsMesh() const { return type_ == AttachmentType::Mesh; }

    const AttachmentLook& Look() const { return look_; }
    void SetLook(const AttachmentLook& look);

    // Null for an attachment that uses no atlas.
    const std::shared_ptr<AtlasRegion>& Region() const { return region_; }
    void SetRegion(std::shared_ptr<AtlasRegion> region) { region_ = std::move(region); }
    // The region's page, or null.
    AtlasPage* Page() const { return region_ ? region_->Page().get() : nullptr; }

    // An independent copy sharing the region.
    std::shared_ptr<Attachment> Clone() const;
    // An independent mesh drawn from `region`: sized by the region's pixels times `scale`
    // (not by this attachment's former size), placed like this one, and taking the
    // region's look where the region gives one.
    std::shared_ptr<Attachment> CloneOntoRegion(std::shared_ptr<AtlasRegion> region, float scale = 1.0f) const;

private:
    Attachment() = default;

    std::string name_;
    AttachmentType type_ = AttachmentType::Region;
    AttachmentLook look_;
    std::shared_ptr<AtlasRegion> region_;
};

}  // namespace engine
