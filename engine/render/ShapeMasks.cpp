#include "engine/render/ShapeMasks.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

// A still shape is drawn every painting and keeps its mask. Under a panning camera a
// shape comes back to the same quarter-pixel offsets again and again (16 of them), so
// masks are kept for a second; those of growing or shrinking things are not reused
// and go after that second.
constexpr std::uint64_t MAX_AGE = 60;      // paintings a mask may go unused
constexpr std::uint64_t SWEEP_EVERY = 15;  // paintings between sweeps
constexpr std::size_t MAX_MASKS = 8192;    // beyond this the cache starts over

void Mix(std::size_t& h, std::uint32_t v) {
    h = (h ^ v) * 0x100000001b3ull;  // FNV-style: cheap, and spreads float bits well enough
    h ^= h >> 29;
}

// Eight pixels at once, as four 8-byte words: none covered (alpha 0), or all whole fill
// (alpha and red 255).
constexpr std::uint32_t ALPHA_BITS = std::bit_cast<std::uint32_t>(Color32{0, 0, 0, 255});
constexpr std::uint32_t WHOLE_BITS = std::bit_cast<std::uint32_t>(Color32{255, 0, 0, 255});
constexpr std::uint64_t ALPHA_BITS2 = ALPHA_BITS | (std::uint64_t{ALPHA_BITS} << 32);
constexpr std::uint64_t WHOLE_BITS2 = WHOLE_BITS | (std::uint64_t{WHOLE_BITS} << 32);

inline bool NoneCovered(const Color32* p) {
    std::uint64_t w[4];
    std::memcpy(w, static_cast<const void*>(p), sizeof w);
    return ((w[0] | w[1] | w[2] | w[3]) & ALPHA_BITS2) == 0;
}

inline bool AllWhole(const Color32* p) {
    std::uint64_t w[4];
    std::memcpy(w, static_cast<const void*>(p), sizeof w);
    return (w[0] & w[1] & w[2] & w[3] & WHOLE_BITS2) == WHOLE_BITS2;
}

}  // namespace

void CoverageMask::FromPicture(const std::vector<Color32>& picture) {
    spans.clear();
    edges.clear();
    rowSpans.assign(static_cast<std::size_t>(height) + 1, 0);
    solid.assign(static_cast<std::size_t>(height), {0, 0});
    for (int y = 0; y < height; ++y) {
        rowSpans[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(spans.size());
        const Color32* row = picture.data() + static_cast<std::size_t>(y) * width;
        auto whole = [&](int c) { return row[c].a == 255 && row[c].r == 255; };
        int x = 0;
        while (x < width) {
            if (row[x].a == 0) {
                ++x;
                while (x + 8 <= width && NoneCovered(row + x)) x += 8;
                continue;
            }
            int end = x + 1;
            if (whole(x)) {
                while (end + 8 <= width && AllWhole(row + end)) end += 8;
                while (end < width && whole(end)) ++end;
                spans.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end), MaskSpan::WHOLE});
                auto& widest = solid[static_cast<std::size_t>(y)];
                if (end - x > widest.second - widest.first) {
                    widest = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end)};
                }
            } else {
                while (end < width && row[end].a != 0 && !whole(end)) ++end;
                spans.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end),
                                 static_cast<std::uint32_t>(edges.size())});
                const std::size_t at = edges.size();
                edges.resize(at + 2 * static_cast<std::size_t>(end - x));
                std::uint8_t* out = edges.data() + at;
                for (int c = x; c < end; ++c) {
                    *out++ = row[c].a;
                    *out++ = row[c].r;
                }
            }
            x = end;
        }
    }
    rowSpans[static_cast<std::size_t>(height)] = static_cast<std::uint32_t>(spans.size());
}

std::size_t ShapeMaskKeyHash::operator()(const ShapeMaskKey& k) const {
    std::size_t h = static_cast<std::size_t>(k.shape) | (static_cast<std::size_t>(k.quarterX) << 8) |
                    (static_cast<std::size_t>(k.quarterY) << 16);
    for (float f : {k.width, k.height, k.pivotX, k.pivotY, k.cornerRadius, k.outlineWidth, k.scaleX, k.scaleY}) {
        Mix(h, std::bit_cast<std::uint32_t>(f));
    }
    return h;
}

const CoverageMask& ShapeMasks::Get(const ShapeMaskKey& key, const std::function<void(CoverageMask&)>& build) {
    if (const CoverageMask* found = Find(key)) return *found;
    auto mask = std::make_unique<CoverageMask>();
    build(*mask);
    return Add(key, std::move(mask));
}

const CoverageMask* ShapeMasks::Find(const ShapeMaskKey& key) const {
    const auto found = masks_.find(key);
    if (found == masks_.end()) return nullptr;
    found->second.lastUsed->store(paint_, std::memory_order_relaxed);
    return found->second.mask.get();
}

const CoverageMask& ShapeMasks::Add(const ShapeMaskKey& key, std::unique_ptr<CoverageMask> mask) {
    auto [it, added] = masks_.try_emplace(key);
    if (added) {
        it->second.mask = std::move(mask);
        it->second.lastUsed = std::make_unique<std::atomic<std::uint64_t>>(paint_);
    }
    return *it->second.mask;
}

void ShapeMasks::EndPaint() {
    ++paint_;
    // Masks handed out stay valid until here, so an overfull cache is only emptied now.
    if (masks_.size() >= MAX_MASKS) {
        masks_.clear();
        return;
    }
    if (paint_ % SWEEP_EVERY != 0) return;
    std::erase_if(masks_, [&](const auto& entry) {
        return paint_ - entry.second.lastUsed->load(std::memory_order_relaxed) > MAX_AGE;
    });
}

}  // namespace engine
