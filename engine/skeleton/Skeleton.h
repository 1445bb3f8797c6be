// Skeleton: one posed instance of a SkeletonData: bones with local and world transforms,
// slots with colour and attachment, the skin it wears, an overall tint and flip.
//
//   Skeleton skeleton(data);
//   skeleton.SetSkin("base");                   // or SetSkin(std::shared_ptr<Skin>)
//   skeleton.SetSlotsToSetupPose();             // show the skin's setup attachments
//   skeleton.SetAttachment("hat", "party_hat"); // "" hides the slot
//   skeleton.SetFlipX(true);                    // negative x scale
//   skeleton.UpdateWorldTransform();
//   Vector2 hand = skeleton.FindBone("hand")->WorldPosition();
//
// Attachments are looked up in the worn skin first, then in the data's default skin.
// World transforms are 2D affine (a b / c d plus translation), in skeleton space: the
// skeleton's position and scale apply at the root bones.
//
// Our own runtime: Debian packages no 2D skeletal-animation runtime.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;
struct Bounds;
class Matrix4x4;

class Bone {
public:
    const BoneData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    Bone* Parent() const { return parent_; }

    float X() const { return x_; }
    float Y() const { return y_; }
    float Rotation() const { return rotation_; }
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    void SetX(float x) { x_ = x; }
    void SetY(float y) { y_ = y; }
    void SetPosition(float x, float y) { x_ = x; y_ = y; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    void SetScaleX(float s) { scaleX_ = s; }
    void SetScaleY(float s) { scaleY_ = s; }
    void SetToSetupPose();

    // --- world transform, valid after Skeleton::UpdateWorldTransform ---
    float A() const { return a_; }
    float B() const { return b_; }
    float C() const { return c_; }
    float D() const { return d_; }
    float WorldX() const { return worldX_; }
    float WorldY() const { return worldY_; }
    Vector2 WorldPosition() const { return {worldX_, worldY_}; }
    // Degrees of the bone's x axis in skeleton space.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    Vector2 LocalToWorld(const Vector2& local) const;
    Vector2 WorldToLocal(const Vector2& world) const;

private:
    friend class Skeleton;
    void UpdateWorldTransform(const Skeleton& skeleton);

    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

class Slot {
public:
    const SlotData& Data() const { return *data_; }
    const std::string& Name() const { return data_->name; }
    int Index() const { return data_->index; }
    Bone& GetBone() const { return *bone_; }

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    const std::shared_ptr<Attachment>& GetAttachment() const { return attachment_; }
    void SetAttachment(std::shared_ptr<Attachment> attachment);

private:
    friend class Skeleton;

    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
    Color color_ = Color::White();
    std::shared_ptr<Attachment> attachment_;
    // The key name and skin stamp the attachment was resolved from, so that animation
    // keys naming the same attachment again skip the lookup.
    std::string resolvedName_;
    std::uint64_t resolvedStamp_ = 0;
    const Skin* resolvedSkin_ = nullptr;
};

// One placeholder quad to draw, in slot order. Corners go counter-clockwise from the
// look's bottom-left; `look` and `attachment` stay valid while the skeleton lives.
struct SkeletonDrawItem {
    int slotIndex = 0;
    std::string_view slotName;
    std::array<Vector3, 4> corners;
    Color color;  // skeleton tint * slot colour * look colour
    const AttachmentLook* look = nullptr;
    const Attachment* attachment = nullptr;
    bool textureLoaded = false;  // the attachment's atlas page is loaded (true without a page)
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Bone* RootBone() { return bones_.empty() ? nullptr : &bones_[0]; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const { return data_->FindSlotIndex(name); }

    // --- skin -------------------------------------------------------------------------
    const std::shared_ptr<Skin>& GetSkin() const { return skin_; }
    // False (logged) when the data has no skin of that name; the skin stays as it was.
    bool SetSkin(std::string_view skinName);
    // Slots showing an attachment of the old skin show the new skin's attachment of the
    // same name; without an old skin every slot shows its setup attachment from the new
    // one. A null skin takes the skin off.
    void SetSkin(std::shared_ptr<Skin> skin);

    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view attachmentName) const;
    std::shared_ptr<Attachment> GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
    // An empty attachment name hides the slot. False (logged) for an unknown slot or an
    // attachment neither skin has.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Animation keys: resolves the name (empty hides) without logging.
    void SetAttachmentFromKey(int slotIndex, const std::string& attachmentName);

    // --- pose -------------------------------------------------------------------------
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours and setup attachments, looked up again in the current skins.
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    float X() const { return x_; }
    float Y() const { return y_; }
    void SetPosition(float x, float y) { x_ = x; y_ = y; }
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    void SetScaleX(float s) { scaleX_ = s; }
    void SetScaleY(float s) { scaleY_ = s; }
    // Flipping sets the sign of the scale on that axis.
    bool FlipX() const { return scaleX_ < 0.0f; }
    bool FlipY() const { return scaleY_ < 0.0f; }
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);

    // Advances the skeleton's own clock (nothing in the pose depends on it yet).
    void Update(float deltaSeconds) { time_ += deltaSeconds; }
    float Time() const { return time_; }

    // Appends one item per visible slot attachment, in slot order, in skeleton space.
    void CollectDrawItems(std::vector<SkeletonDrawItem>& out) const;
    // The box around those items' corners placed by toWorld, grown one corner at a time
    // in that order from the first (what encapsulating the placed items' corners gives),
    // without making the items. False, and `bounds` untouched, when nothing is drawn.
    bool DrawnBounds(const Matrix4x4& toWorld, Bounds& bounds) const;
    // The first corner DrawnBounds grows its box from, in skeleton space; false when
    // nothing is drawn.
    bool FirstDrawnCorner(Vector2& corner) const;
    // A box in skeleton space holding every corner DrawnBounds takes in, without placing
    // one: each quad lies within its bone's reach of the look's centre. `magnitude` is
    // the largest value met on the way (rounding errors of the corners are relative to
    // it). False when no slot has an attachment, or when a bone or look holds a value
    // that is not finite or too large to bound the corners' arithmetic.
    bool BoxAroundDrawn(Vector2& min, Vector2& max, float& magnitude) const;

private:
    friend class Bone;

    // A slot's attachment quad in skeleton space (bottom-left, bottom-right, top-right,
    // top-left) and its colour; false when the slot draws nothing.
    bool DrawnQuad(const Slot& slot, Color& color, std::array<Vector2, 4>& corners) const;

    void ShowAttachment(Slot& slot, std::shared_ptr<Attachment> attachment, std::string_view keyName);

    // What BoxAroundDrawn takes of each slot with an attachment, kept until an attachment
    // or a look changes (this skeleton's own count of shown attachments, and every edit
    // from outside).
    struct SlotReach {
        const Bone* bone;
        float offsetX, offsetY, reach, turn;
    };
    const std::vector<SlotReach>& SlotReaches() const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::shared_ptr<Skin> skin_;
    Color color_ = Color::White();
    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1;
    float time_ = 0;
    std::uint64_t attachmentChanges_ = 1;
    mutable std::vector<SlotReach> reaches_;
    mutable std::uint64_t reachesFor_ = 0;
};

}  // namespace engine
