/*
 * Poses one skeleton over shared, read-only SkeletonData. The constructor ties bones and slots to
 * their data, applies the setup pose and computes world transforms. Later changes to local bone
 * values reach the drawing and bounds queries only through UpdateWorldTransform. Slots get
 * attachments by name from the current skin, then the default one, and counters raised on
 * attachment changes tell SlotReaches when to rebuild its cache.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Mathf.h"

namespace engine {

// --- Bone ------------------------------------------------------------------------------

void Bone::SetToSetupPose() {
    x_ = data_->x;
    y_ = data_->y;
    rotation_ = data_->rotation;
    scaleX_ = data_->scaleX;
    scaleY_ = data_->scaleY;
}

void Bone::UpdateWorldTransform(const Skeleton& skeleton) {
    // Rotation and scale form a 2x2 matrix whose columns are the bone's axes. A rotation of 90
    // with scale (2, 1) gives la 0, lb -1, lc 2, ld 0.
    const float radians = rotation_ * Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float la = cosine * scaleX_;
    const float lb = -sine * scaleY_;
    const float lc = sine * scaleX_;
    const float ld = cosine * scaleY_;
    // A root takes the skeleton's scale and position in place of a parent. Scale x multiplies the
    // whole x row, so a negative value mirrors the figure however the bone is turned.
    if (!parent_) {
        const float sx = skeleton.scaleX_;
        const float sy = skeleton.scaleY_;
        a_ = la * sx;
        b_ = lb * sx;
        c_ = lc * sy;
        d_ = ld * sy;
        worldX_ = x_ * sx + skeleton.x_;
        worldY_ = y_ * sy + skeleton.y_;
        return;
    }
    const Bone& p = *parent_;
    a_ = p.a_ * la + p.b_ * lc;
    b_ = p.a_ * lb + p.b_ * ld;
    c_ = p.c_ * la + p.d_ * lc;
    d_ = p.c_ * lb + p.d_ * ld;
    // The child's position goes through the parent's matrix. With a parent at (10, 0) turned 90
    // degrees at unit scale, a child at (2, 0) lands at (10, 2).
    worldX_ = p.a_ * x_ + p.b_ * y_ + p.worldX_;
    worldY_ = p.c_ * x_ + p.d_ * y_ + p.worldY_;
}

// The direction of the bone's x axis, from -180 to 180 degrees. Mirroring shows in it: a root at
// 30 degrees under a skeleton scale of (-1, 1) reports 150.
float Bone::WorldRotationX() const {
    return std::atan2(c_, a_) * Mathf::Rad2Deg;
}

// An axis length, so it is never negative and does not reveal a flip.
float Bone::WorldScaleX() const {
    return std::sqrt(a_ * a_ + c_ * c_);
}

float Bone::WorldScaleY() const {
    return std::sqrt(b_ * b_ + d_ * d_);
}

Vector2 Bone::LocalToWorld(const Vector2& local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
}

Vector2 Bone::WorldToLocal(const Vector2& world) const {
    const float det = a_ * d_ - b_ * c_;
    // A bone scaled to zero on an axis has no inverse; the result is then the local origin.
    if (det == 0.0f) return {0.0f, 0.0f};
    const float x = world.x - worldX_;
    const float y = world.y - worldY_;
    return {(x * d_ - y * b_) / det, (y * a_ - x * c_) / det};
}

// --- Slot ------------------------------------------------------------------------------

void Slot::SetAttachment(std::shared_ptr<Attachment> attachment) {
    // SetSkin later uses this name to find the matching attachment in a new skin.
    resolvedName_ = attachment ? attachment->Name() : std::string();
    resolvedStamp_ = 0;  // a later key of the same name looks it up again
    resolvedSkin_ = nullptr;
    attachment_ = std::move(attachment);
    // This path does not touch the skeleton's own attachmentChanges_, so the process-wide counter
    // is what makes cached reaches stale.
    ++detail::AttachmentEdits();
}

// --- Skeleton --------------------------------------------------------------------------

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Sized before any address is taken, because parent_ and bone_ point into bones_; resizing it
    // later would leave them dangling.
    bones_.resize(data_->Bones().size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& boneData = data_->Bones()[i];
        bones_[i].data_ = &boneData;
        bones_[i].parent_ = boneData.parent >= 0 ? &bones_[boneData.parent] : nullptr;
    }
    slots_.resize(data_->Slots().size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data_ = &data_->Slots()[i];
        slots_[i].bone_ = &bones_[data_->Slots()[i].bone];
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetSkin(std::string_view skinName) {
    std::shared_ptr<Skin> skin = data_->FindSkin(skinName);
    if (!skin) {
        Log::Error("skeleton '" + data_->Name() + "': no skin named '" + std::string(skinName) + "'");
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
    // Setting the current skin again is a no-op, so it does not reset what the slots show.
    if (skin == skin_) return;
    const bool hadSkin = skin_ != nullptr;
    skin_ = std::move(skin);
    // Clearing the skin leaves the slots' attachments in place; only later lookups fall back to
    // the default skin.
    if (!skin_) return;
    for (Slot& slot : slots_) {
        // The first skin fills slots from their setup names. A later one swaps only slots that
        // show something, so a hidden slot stays hidden.
        if (hadSkin && !slot.attachment_) continue;
        // A copy, because ShowAttachment gets a view of this name while it overwrites
        // resolvedName_.
        const std::string name = hadSkin ? slot.resolvedName_ : slot.data_->attachmentName;
        if (name.empty()) continue;
        // A slot whose name the new skin lacks keeps its old attachment.
        if (auto attachment = skin_->GetAttachment(slot.Index(), name)) ShowAttachment(slot, std::move(attachment), name);
    }
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    if (skin_) {
        if (auto attachment = skin_->GetAttachment(slotIndex, attachmentName)) return attachment;
    }
    if (const auto& fallback = data_->DefaultSkin()) return fallback->GetAttachment(slotIndex, attachmentName);
    return nullptr;
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(std::string_view slotName, std::string_view attachmentName) const {
    const int index = data_->FindSlotIndex(slotName);
    return index < 0 ? nullptr : GetAttachment(index, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Error("skeleton '" + data_->Name() + "': no slot named '" + std::string(slotName) + "'");
        return false;
    }
    // An empty name hides the slot and counts as success, whereas an unknown name is logged and
    // leaves the slot as it was.
    if (attachmentName.empty()) {
        ShowAttachment(*slot, nullptr, {});
        return true;
    }
    std::shared_ptr<Attachment> attachment = GetAttachment(slot->Index(), attachmentName);
    if (!attachment) {
        Log::Error("skeleton '" + data_->Name() + "': slot '" + std::string(slotName) + "' has no attachment '" +
                   std::string(attachmentName) + "'");
        return false;
    }
    ShowAttachment(*slot, std::move(attachment), attachmentName);
    return true;
}

void Skeleton::SetAttachmentFromKey(int slotIndex, const std::string& attachmentName) {
    Slot& slot = slots_[slotIndex];
    // Repeating a key costs no lookup while the name, the skin and the skin edit stamp all match.
    // A name that was not found is remembered too, so the slot stays empty until one of the three
    // changes. The index is not range-checked.
    if (slot.resolvedStamp_ == Skin::EditStamp() && slot.resolvedSkin_ == skin_.get() &&
        slot.resolvedName_ == attachmentName) {
        return;
    }
    ShowAttachment(slot, attachmentName.empty() ? nullptr : GetAttachment(slotIndex, attachmentName), attachmentName);
}

// Stores the attachment together with the name, stamp and skin it was resolved under, which
// SetAttachmentFromKey compares. The change counter rises even if the same attachment is shown
// again.
void Skeleton::ShowAttachment(Slot& slot, std::shared_ptr<Attachment> attachment, std::string_view keyName) {
    slot.attachment_ = std::move(attachment);
    ++attachmentChanges_;
    slot.resolvedName_.assign(keyName);
    slot.resolvedStamp_ = Skin::EditStamp();
    slot.resolvedSkin_ = skin_.get();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots_) {
        slot.color_ = slot.data_->color;
        const std::string& name = slot.data_->attachmentName;
        ShowAttachment(slot, name.empty() ? nullptr : GetAttachment(slot.Index(), name), name);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Runs in storage order, so parents must be stored before their children; otherwise a child
    // would combine with its parent's matrix from the previous pass.
    for (Bone& bone : bones_) bone.UpdateWorldTransform(*this);
}

void Skeleton::SetFlipX(bool flip) {
    // Only the sign changes, so a scale of 0.5 becomes -0.5 and the size is kept. Bones show it
    // after the next UpdateWorldTransform.
    if (FlipX() != flip) scaleX_ = -scaleX_;
}

void Skeleton::SetFlipY(bool flip) {
    if (FlipY() != flip) scaleY_ = -scaleY_;
}

// Computes the tinted colour and world corners of a slot's look. Returns false for an empty or
// fully transparent slot; corners are then untouched, though color may have been written.
bool Skeleton::DrawnQuad(const Slot& slot, Color& color, std::array<Vector2, 4>& corners) const {
    const Attachment* attachment = slot.attachment_.get();
    if (!attachment) return false;
    const AttachmentLook& look = attachment->Look();
    color = color_ * slot.color_ * look.color;
    if (color.a <= 0.0f) return false;
    const float hw = look.size.x * 0.5f;
    const float hh = look.size.y * 0.5f;
    // Most looks are not turned: cos 0 and sin 0 are exactly 1 and 0 (sin -0 is -0, so
    // that one takes the call), and the sums below come out the same without the calls.
    const float radians = look.rotation * Mathf::Deg2Rad;
    const bool upright = look.rotation == 0.0f && !std::signbit(look.rotation);
    const float cosine = upright ? 1.0f : std::cos(radians);
    const float sine = upright ? 0.0f : std::sin(radians);
    // Corners run counter-clockwise from the lower left in the look's own space. A 2 by 1 look
    // starts at (-1, -0.5).
    const Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        // The look turns about its own centre first and is then offset, so its rotation does not
        // swing the offset around.
        const Vector2 placed{local[i].x * cosine - local[i].y * sine + look.offset.x,
                             local[i].x * sine + local[i].y * cosine + look.offset.y};
        corners[static_cast<std::size_t>(i)] = slot.bone_->LocalToWorld(placed);
    }
    return true;
}

void Skeleton::CollectDrawItems(std::vector<SkeletonDrawItem>& out) const {
    Color color;
    std::array<Vector2, 4> corners;
    // Items are appended in slot order, and whatever out already holds is kept.
    for (const Slot& slot : slots_) {
        if (!DrawnQuad(slot, color, corners)) continue;
        const Attachment* attachment = slot.attachment_.get();
        SkeletonDrawItem item;
        item.slotIndex = slot.Index();
        item.slotName = slot.Name();
        for (std::size_t i = 0; i < 4; ++i) item.corners[i] = {corners[i].x, corners[i].y, 0.0f};
        item.color = color;
        // The item borrows the look and attachment without owning them, so it must not outlive the
        // attachment.
        item.look = &attachment->Look();
        item.attachment = attachment;
        const AtlasPage* page = attachment->Page();
        // An attachment without a page has no texture to wait for and counts as loaded.
        item.textureLoaded = page == nullptr || page->TextureLoaded();
        out.push_back(item);
    }
}

bool Skeleton::FirstDrawnCorner(Vector2& corner) const {
    Color color;
    std::array<Vector2, 4> corners;
    for (const Slot& slot : slots_) {
        if (!DrawnQuad(slot, color, corners)) continue;
        corner = corners[0];
        return true;
    }
    return false;
}

const std::vector<Skeleton::SlotReach>& Skeleton::SlotReaches() const {
    // Both counters only rise here, so their sum changes whenever either does. An edit made
    // through another skeleton also forces a rebuild, which costs time but not correctness.
    const std::uint64_t stamp = attachmentChanges_ + detail::AttachmentEdits();
    if (reachesFor_ != stamp) {
        reaches_.clear();
        for (const Slot& slot : slots_) {
            const Attachment* attachment = slot.attachment_.get();
            if (!attachment) continue;
            const AttachmentLook& look = attachment->Look();
            // Keeps the bone pointer and not its position, so a pose change needs no rebuild. A 2
            // by 1 look has reach 1.5, above its true half diagonal of about 1.12, which covers
            // every rotation without trigonometry.
            reaches_.push_back({slot.bone_, look.offset.x, look.offset.y,
                                (std::fabs(look.size.x) + std::fabs(look.size.y)) * 0.5f, std::fabs(look.rotation)});
        }
        reachesFor_ = stamp;
    }
    return reaches_;
}

bool Skeleton::BoxAroundDrawn(Vector2& min, Vector2& max, float& magnitude) const {
    // A turned look's corners stay within |hw| + |hh| of its centre on each axis, and a
    // bone maps a step of r on each axis to at most (|a| + |b|) r in x, (|c| + |d|) r in y.
    // Slots drawn see-through are taken in too (a larger box is still around them).
    // `sum` carries every value used, so a NaN or an infinity anywhere shows in it.
    float sum = 0.0f;
    float largest = 0.0f;
    bool any = false;
    for (const SlotReach& slot : SlotReaches()) {
        const Bone& bone = *slot.bone;
        const float reach = slot.reach;
        const float spanX = std::fabs(bone.a_) + std::fabs(bone.b_);
        const float spanY = std::fabs(bone.c_) + std::fabs(bone.d_);
        const float cx = bone.a_ * slot.offsetX + bone.b_ * slot.offsetY + bone.worldX_;
        const float cy = bone.c_ * slot.offsetX + bone.d_ * slot.offsetY + bone.worldY_;
        // For a bone with a 2, d 1 and b, c 0, a reach of 1.5 gives a half width of 3 and a half
        // height of 1.5.
        const float rx = spanX * reach, ry = spanY * reach;
        // Apart from rounding, no coordinate of this slot's box exceeds this value in size; the
        // largest over the slots is returned as magnitude.
        const float scale = (spanX + spanY) * (std::fabs(slot.offsetX) + std::fabs(slot.offsetY) + reach) +
                            std::fabs(bone.worldX_) + std::fabs(bone.worldY_);
        sum += scale + slot.turn + std::fabs(cx) + std::fabs(cy);
        largest = std::max(largest, scale);
        if (!any) {
            min = {cx - rx, cy - ry};
            max = {cx + rx, cy + ry};
            any = true;
        } else {
            min = {std::min(min.x, cx - rx), std::min(min.y, cy - ry)};
            max = {std::max(max.x, cx + rx), std::max(max.y, cy + ry)};
        }
    }
    magnitude = largest;
    constexpr float LIMIT = 1e9f;  // products of two such values stay far from overflow
    // A comparison with NaN is false, so NaN fails here just as an infinity does. On false, min
    // and max may be unset or unusable.
    return any && sum < LIMIT;
}

bool Skeleton::DrawnBounds(const Matrix4x4& toWorld, Bounds& bounds) const {
    Color color;
    std::array<Vector2, 4> corners;
    bool first = true;
    for (const Slot& slot : slots_) {
        if (!DrawnQuad(slot, color, corners)) continue;
        for (const Vector2& corner : corners) {
            const Vector3 world = toWorld.MultiplyPoint3x4({corner.x, corner.y, 0.0f});
            if (first) {
                // Starts as a zero-size box on the first corner, so that the origin is not pulled
                // in. If nothing is drawn, bounds stays untouched.
                bounds = Bounds{world, Vector3{}};
                first = false;
            } else {
                bounds.Encapsulate(world);
            }
        }
    }
    return !first;
}

}  // namespace engine
