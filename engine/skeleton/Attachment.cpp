/*
 * Creates and copies attachments, which own their name and look but share their atlas region. Both
 * clone methods go through Create, so editing a copy's look leaves the source alone. SetLook also
 * advances a process-wide counter, which Skeleton::SlotReaches compares to notice that its cached
 * extents are stale.
 */
#include "engine/skeleton/Attachment.h"

#include <utility>

namespace engine {

std::uint64_t& detail::AttachmentEdits() {
    static std::uint64_t edits = 0;
    return edits;
}

void Attachment::SetLook(const AttachmentLook& look) {
    look_ = look;
    ++detail::AttachmentEdits();
}

std::shared_ptr<Attachment> Attachment::Create(std::string name, AttachmentType type, AttachmentLook look,
                                               std::shared_ptr<AtlasRegion> region) {
    std::shared_ptr<Attachment> attachment(new Attachment());
    attachment->name_ = std::move(name);
    attachment->type_ = type;
    attachment->look_ = std::move(look);
    attachment->region_ = std::move(region);
    return attachment;
}

std::shared_ptr<Attachment> Attachment::Clone() const {
    return Create(name_, type_, look_, region_);
}

std::shared_ptr<Attachment> Attachment::CloneOntoRegion(std::shared_ptr<AtlasRegion> region, float scale) const {
    AttachmentLook look = look_;
    // A null region keeps this look and size, yet the result is still a mesh.
    if (region) {
        if (region->Look()) {
            const AttachmentLook& given = *region->Look();
            look.shape = given.shape;
            look.color = given.color;
            look.label = given.label;
            look.drawing = given.drawing;
        }
        // Offset and rotation stay this attachment's own even when the region gives a look.
        look.size = {region->Width() * scale, region->Height() * scale};
    }
    return Create(name_, AttachmentType::Mesh, std::move(look), std::move(region));
}

}  // namespace engine
