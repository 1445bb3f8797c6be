/*
 * Stores a skin's attachments in one vector kept sorted by slot index and then name, so a lookup,
 * replacement or insertion finds its place by binary search. AddSkin and CopySkin pass each entry
 * through SetAttachment, which keeps the order and lets equal keys replace. Edits advance one
 * counter shared by all skins: it tells that some skin changed, not which one.
 */
#include "engine/skeleton/Skin.h"

#include <algorithm>

namespace engine {

namespace {

std::uint64_t editStamp = 1;

bool Less(const SkinEntry& entry, int slotIndex, std::string_view name) {
    if (entry.slotIndex != slotIndex) return entry.slotIndex < slotIndex;
    return std::string_view(entry.name) < name;
}

}  // namespace

std::shared_ptr<Skin> Skin::Create(std::string name) {
    return std::make_shared<Skin>(std::move(name));
}

std::uint64_t Skin::EditStamp() {
    return editStamp;
}

std::vector<SkinEntry>::iterator Skin::LowerBound(int slotIndex, std::string_view name) {
    // The 0 is a dummy that the comparison ignores; the key comes in through the capture, so no
    // SkinEntry or string is built for a search.
    return std::lower_bound(entries_.begin(), entries_.end(), 0,
                            [&](const SkinEntry& e, int) { return Less(e, slotIndex, name); });
}

std::vector<SkinEntry>::const_iterator Skin::Find(int slotIndex, std::string_view name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), 0,
                               [&](const SkinEntry& e, int) { return Less(e, slotIndex, name); });
    // The search yields the first entry not below the key, which can be the end or a different
    // key.
    if (it != entries_.end() && it->slotIndex == slotIndex && it->name == name) return it;
    return entries_.end();
}

void Skin::SetAttachment(int slotIndex, std::string_view name, std::shared_ptr<Attachment> attachment) {
    // Keeps stored attachments non-null, which CopySkin, Pages, UsesAtlas and TexturesLoaded rely
    // on when they dereference them unchecked.
    if (!attachment) {
        RemoveAttachment(slotIndex, name);
        return;
    }
    ++editStamp;
    auto it = LowerBound(slotIndex, name);
    if (it != entries_.end() && it->slotIndex == slotIndex && it->name == name) {
        it->attachment = std::move(attachment);
        return;
    }
    entries_.insert(it, SkinEntry{slotIndex, std::string(name), std::move(attachment)});
}

std::shared_ptr<Attachment> Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = Find(slotIndex, name);
    return it == entries_.end() ? nullptr : it->attachment;
}

bool Skin::RemoveAttachment(int slotIndex, std::string_view name) {
    auto it = Find(slotIndex, name);
    if (it == entries_.end()) return false;
    ++editStamp;
    entries_.erase(it);
    return true;
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    for (const SkinEntry& e : other.entries_) SetAttachment(e.slotIndex, e.name, e.attachment);
}

void Skin::CopySkin(const Skin& other) {
    // Copying a skin onto itself would swap its attachments for clones and end their sharing with
    // other holders.
    if (&other == this) return;
    for (const SkinEntry& e : other.entries_) SetAttachment(e.slotIndex, e.name, e.attachment->Clone());
}

void Skin::Clear() {
    ++editStamp;
    entries_.clear();
}

std::vector<SkinEntry> Skin::GetAttachments(int slotIndex) const {
    std::vector<SkinEntry> result;
    for (const SkinEntry& e : entries_) {
        if (e.slotIndex == slotIndex) result.push_back(e);
    }
    return result;
}

std::vector<std::shared_ptr<AtlasPage>> Skin::Pages() const {
    std::vector<std::shared_ptr<AtlasPage>> pages;
    for (const SkinEntry& e : entries_) {
        const auto& region = e.attachment->Region();
        if (!region || !region->Page()) continue;
        // Pages are the same only if they are the same object; the linear search keeps them in
        // order of first use.
        if (std::find(pages.begin(), pages.end(), region->Page()) == pages.end()) pages.push_back(region->Page());
    }
    return pages;
}

bool Skin::UsesAtlas() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const SkinEntry& e) { return e.attachment->Page(); });
}

bool Skin::TexturesLoaded() const {
    return std::all_of(entries_.begin(), entries_.end(), [](const SkinEntry& e) {
        const AtlasPage* page = e.attachment->Page();
        return page == nullptr || page->TextureLoaded();
    });
}

}  // namespace engine
