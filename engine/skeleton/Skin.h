// Skin: a named set of attachments keyed by (slot index, placeholder name).
//
//   auto outfit = Skin::Create("outfit");
//   outfit->CopySkin(*data->FindSkin("base"));          // independent copies of every entry
//   outfit->AddSkin(*data->FindSkin("hat"));            // shares them, replacing equal keys
//   outfit->SetAttachment(slot, "head", attachment);
//   outfit->RemoveAttachment(slot, "glasses");
//   for (const SkinEntry& e : outfit->Entries()) ...    // ordered by slot, then name
//
// Skins are shared (shared_ptr): the skeleton that wears a skin sees later edits of it
// after SetSlotsToSetupPose or the next animated attachment change. Every edit of any skin
// advances EditStamp(), which lets skeletons know their resolved attachments may be stale.
//
// Our own runtime: Debian packages no 2D skeletal-animation runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine {

struct SkinEntry {
    int slotIndex = 0;
    std::string name;
    std::shared_ptr<Attachment> attachment;
};

class Skin {
public:
    static std::shared_ptr<Skin> Create(std::string name);
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // A null attachment removes the entry.
    void SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<Attachment> attachment);
    std::shared_ptr<Attachment> GetAttachment(int slotIndex, std::string_view name) const;
    // Returns whether an entry was there.
    bool RemoveAttachment(int slotIndex, std::string_view name);

    // Every entry of `other`, sharing its attachments; equal keys are replaced.
    void AddSkin(const Skin& other);
    // Every entry of `other` as an independent copy of its attachment; equal keys are replaced.
    void CopySkin(const Skin& other);
    void Clear();

    const std::vector<SkinEntry>& Entries() const { return entries_; }
    std::vector<SkinEntry> GetAttachments(int slotIndex) const;
    std::size_t Count() const { return entries_.size(); }

    // The distinct atlas pages the attachments use, in entry order.
    std::vector<std::shared_ptr<AtlasPage>> Pages() const;
    bool UsesAtlas() const;
    // Every page the skin uses has its texture loaded (true for a skin using none).
    bool TexturesLoaded() const;

    static std::uint64_t EditStamp();

private:
    std::vector<SkinEntry>::iterator LowerBound(int slotIndex, std::string_view name);
    std::vector<SkinEntry>::const_iterator Find(int slotIndex, std::string_view name) const;

    std::string name_;
    std::vector<SkinEntry> entries_;  // sorted by (slotIndex, name)
};

}  // namespace engine
