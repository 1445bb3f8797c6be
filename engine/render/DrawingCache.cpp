#include "engine/render/DrawingCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/render/BandWorkers.h"
#include "engine/render/DrawingPixels.h"
#include "engine/render/DrawingStore.h"
#include "engine/render/ItemPainter.h"
#include "engine/render/SvgLibrary.h"
#include "engine/render/VectorDrawing.h"
#include "engine/threads/WorkerPool.h"

namespace engine {

namespace {

// Pictures a drawing keeps still before it is rendered at its own size again, and
// pictures an unused size is kept.
constexpr std::uint64_t SETTLE_PICTURES = 30;
constexpr std::uint64_t KEEP_PICTURES = 600;
constexpr std::uint64_t SWEEP_EVERY = 64;
constexpr int MAX_RENDER_THREADS = 8;
// Threads that render what is covered meanwhile: a scene built under the transition's cover
// is rendered while the cover stays, and a frame's own renders keep the band threads.
constexpr std::size_t LATER_THREADS = 4;

std::atomic<std::uint64_t> forgetGeneration{0};

const std::shared_ptr<const DrawingPixels>& Nothing() {
    static const std::shared_ptr<const DrawingPixels> empty = std::make_shared<DrawingPixels>();
    return empty;
}

}  // namespace

std::size_t DrawingCache::KeyHash::operator()(const Key& k) const {
    const auto p = reinterpret_cast<std::uintptr_t>(k.drawing);
    return std::hash<std::uintptr_t>()(p ^ (static_cast<std::uintptr_t>(k.width) << 40) ^
                                       (static_cast<std::uintptr_t>(k.height) << 20));
}

// A size rendered in the background, for commands covered when it was asked for. The
// main thread hands it out and takes it back; whoever claims it first (a background
// thread, or a picture that needs it now) renders it.
struct DrawingCache::Later {
    enum : int { QUEUED, RUNNING, DONE };
    Key key;
    std::atomic<int> state{QUEUED};
    std::uint64_t lastUsed = 0;  // main thread only
    // Written by the renderer before DONE.
    std::shared_ptr<const DrawingPixels> pixels;
    bool failed = false;
    bool stored = false;
    std::mutex mutex;
    std::condition_variable done;

    bool Claim() {
        int queued = QUEUED;
        return state.compare_exchange_strong(queued, RUNNING);
    }
    void Run() {
        {
            auto lock = key.drawing->Lock();
            failed = !RenderSize(*key.drawing, key.width, key.height, pixels, stored);
        }
        std::lock_guard hold(mutex);
        state = DONE;
        done.notify_all();
    }
    void Wait() {
        std::unique_lock hold(mutex);
        done.wait(hold, [&] { return state == DONE; });
    }
};

bool DrawingCache::RenderSize(const VectorDrawing& drawing, int width, int height,
                              std::shared_ptr<const DrawingPixels>& out, bool& stored) {
    stored = false;
    const std::uint64_t text = drawing.TextHash();
    if (text != 0) {
        if (auto kept = DrawingStore::Load(text, width, height)) {
            out = std::move(kept);
            stored = true;
            return true;
        }
    }
    // Parsed only when a size is not in the store.
    const SvgDocument* document = drawing.Document();
    if (!document) return false;
    bool drawn = false;
    auto pixels = DrawingPixels::Render(*document, width, height, drawn);
    if (drawn) DrawingStore::Save(text, *pixels);
    out = std::move(pixels);
    return true;
}

DrawingCache::DrawingCache() = default;
DrawingCache::~DrawingCache() { DropLater(); }

void DrawingCache::DropLater() {
    // Those not started are never run; those running end on their own.
    for (auto& [key, later] : later_) later->Claim();
    later_.clear();
}

void DrawingCache::Take(const Later& later, std::uint64_t lastUsed) {
    if (later.failed) {
        states_[later.key.drawing].failed = true;
        return;
    }
    if (!later.pixels) return;
    ++renders_;
    if (later.stored) ++stored_;
    entries_[later.key] = Entry{later.pixels, lastUsed};
}

int DrawingCache::LadderSize(float pixels) {
    if (!(pixels > 0.0f)) return 1;
    if (pixels <= 32.0f) return std::max(1, static_cast<int>(std::lround(pixels)));
    const double steps = std::round(16.0 * std::log2(static_cast<double>(pixels) / 32.0));
    return static_cast<int>(std::lround(32.0 * std::exp2(steps / 16.0)));
}

void DrawingCache::Clear() {
    DropLater();
    entries_.clear();
    states_.clear();
    picture_ = 0;
    renders_ = 0;
    stored_ = 0;
}

DrawingCache::Stats DrawingCache::GetStats() const {
    Stats stats;
    stats.entries = entries_.size();
    for (const auto& [key, entry] : entries_) stats.bytes += entry.pixels->Bytes();
    stats.renders = renders_;
    stats.stored = stored_;
    return stats;
}

void DrawingCache::ForgetEverywhere() { ++forgetGeneration; }

void DrawingCache::Resolve(std::span<DrawCommand> commands, std::vector<std::shared_ptr<const DrawingPixels>>& keep,
                           const std::function<bool(std::size_t)>& covered) {
    if (generation_ != forgetGeneration) {
        Clear();
        generation_ = forgetGeneration;
    }
    ++picture_;
    if (!VectorDrawing::Enabled()) return;
    // What the background finished is kept as though it had been rendered when asked for.
    for (auto it = later_.begin(); it != later_.end();) {
        if (it->second->state == Later::DONE) {
            Take(*it->second, it->second->lastUsed);
            it = later_.erase(it);
        } else {
            ++it;
        }
    }
    // Sizes to render, in the order first asked for, and the commands waiting on each;
    // sizes the background has and a command needs now.
    std::vector<Key> misses;
    std::vector<std::vector<std::size_t>> waiting;
    std::map<std::pair<const VectorDrawing*, std::pair<int, int>>, std::size_t> missIndex;
    std::vector<std::pair<std::shared_ptr<Later>, std::size_t>> awaited;
    const VectorDrawing* lastDrawing = nullptr;
    DrawingState* lastState = nullptr;  // states_ keeps its values in place
    for (std::size_t i = 0; i < commands.size(); ++i) {
        DrawCommand& command = commands[i];
        const DrawItem& item = *command.item;
        if (!item.drawing) continue;
        // A drawing's items tend to come one after another (tiles, a look drawn twice).
        if (item.drawing != lastDrawing) {
            lastDrawing = item.drawing;
            lastState = &states_[item.drawing];
        }
        DrawingState& state = *lastState;
        if (state.failed) continue;
        const Affine2& m = command.toPixels;
        float w = std::hypot(m.a, m.b) * std::fabs(item.size.x);
        float h = std::hypot(m.c, m.d) * std::fabs(item.size.y);
        if (!(w >= 0.5f) || !(h >= 0.5f) || !std::isfinite(w) || !std::isfinite(h)) {
            command.drawing = Nothing().get();
            continue;
        }
        if (w > MAX_SIDE || h > MAX_SIDE) {
            const float shrink = static_cast<float>(MAX_SIDE) / std::max(w, h);
            w *= shrink;
            h *= shrink;
        }
        // A size the background is rendering counts as kept: the sizes chosen are those
        // of a painter that renders everything at once.
        Key key{item.drawing, std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
        auto found = entries_.find(key);
        auto later = found == entries_.end() ? later_.find(key) : later_.end();
        if (found == entries_.end() && later == later_.end() && state.lastRender != 0 &&
            picture_ - state.lastRender < SETTLE_PICTURES) {
            key = {item.drawing, LadderSize(w), LadderSize(h)};
            found = entries_.find(key);
            later = found == entries_.end() ? later_.find(key) : later_.end();
        }
        if (found != entries_.end()) {
            // Not copied into `keep`: a size used in this picture stays in the cache until
            // the next picture's Resolve at least.
            found->second.lastUsed = picture_;
            command.drawing = found->second.pixels.get();
            continue;
        }
        const bool hidden = covered && covered(i);
        if (later != later_.end()) {
            later->second->lastUsed = picture_;
            if (hidden) {
                command.drawing = Nothing().get();
            } else {
                awaited.emplace_back(later->second, i);
            }
            continue;
        }
        if (hidden && missIndex.find({key.drawing, {key.width, key.height}}) == missIndex.end()) {
            // Covered: nothing of it shows this picture, so it is rendered meanwhile.
            auto job = std::make_shared<Later>();
            job->key = key;
            job->lastUsed = picture_;
            later_.emplace(key, job);
            state.lastRender = picture_;
            if (!background_) background_ = std::make_unique<WorkerPool>(LATER_THREADS);
            background_->Submit([job] {
                if (job->Claim()) job->Run();
            });
            command.drawing = Nothing().get();
            continue;
        }
        const auto [at, fresh] = missIndex.try_emplace({key.drawing, {key.width, key.height}}, misses.size());
        if (fresh) {
            misses.push_back(key);
            waiting.emplace_back();
            state.lastRender = picture_;
        }
        waiting[at->second].push_back(i);
    }
    // Sizes needed now that the background has not started are rendered with the misses;
    // those it is rendering are waited for.
    std::vector<std::shared_ptr<Later>> running;
    std::vector<std::vector<std::size_t>> runningWaiting;
    std::map<const Later*, std::pair<bool, std::size_t>> taken;  // claimed?, index
    for (auto& [later, i] : awaited) {
        auto at = taken.find(later.get());
        if (at == taken.end()) {
            later_.erase(later->key);
            if (later->Claim()) {
                at = taken.emplace(later.get(), std::pair{true, misses.size()}).first;
                misses.push_back(later->key);
                waiting.emplace_back();
            } else {
                at = taken.emplace(later.get(), std::pair{false, running.size()}).first;
                running.push_back(later);
                runningWaiting.emplace_back();
            }
        }
        (at->second.first ? waiting : runningWaiting)[at->second.second].push_back(i);
    }
    if (!misses.empty()) {
        // One job per drawing: a document is used by one thread at a time.
        std::vector<std::vector<std::size_t>> jobs;
        std::map<const VectorDrawing*, std::size_t> jobOf;
        for (std::size_t k = 0; k < misses.size(); ++k) {
            const auto [at, fresh] = jobOf.try_emplace(misses[k].drawing, jobs.size());
            if (fresh) jobs.emplace_back();
            jobs[at->second].push_back(k);
        }
        // The largest first (by pixels, what a render costs most nearly), so that no
        // thread starts a big one when the others are nearly done.
        std::vector<std::int64_t> cost(jobs.size(), 0);
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            for (std::size_t k : jobs[j]) cost[j] += static_cast<std::int64_t>(misses[k].width) * misses[k].height;
        }
        std::vector<std::size_t> order(jobs.size());
        for (std::size_t j = 0; j < order.size(); ++j) order[j] = j;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cost[a] > cost[b]; });
        std::vector<std::shared_ptr<const DrawingPixels>> rendered(misses.size());
        std::vector<char> failed(jobs.size(), 0);
        std::vector<char> stored(misses.size(), 0);
        auto job = [&](int n) {
            const std::size_t j = order[static_cast<std::size_t>(n)];
            const auto& list = jobs[j];
            const VectorDrawing& drawing = *misses[list.front()].drawing;
            auto lock = drawing.Lock();
            for (std::size_t k : list) {
                bool fromStore = false;
                if (!RenderSize(drawing, misses[k].width, misses[k].height, rendered[k], fromStore)) {
                    failed[j] = 1;
                    return;
                }
                stored[k] = fromStore ? 1 : 0;
            }
        };
        const int threads =
            std::clamp(BandWorkers::Hardware(), 1, MAX_RENDER_THREADS);
        if (threads > 1 && jobs.size() > 1) {
            if (!workers_) workers_ = std::make_unique<BandWorkers>(threads - 1);
            workers_->Run(static_cast<int>(jobs.size()), job);
        } else {
            for (int j = 0; j < static_cast<int>(jobs.size()); ++j) job(j);
        }
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            if (failed[j]) states_[misses[jobs[j].front()].drawing].failed = true;
        }
        for (std::size_t k = 0; k < misses.size(); ++k) {
            if (!rendered[k]) continue;
            ++renders_;
            if (stored[k]) ++stored_;
            entries_[misses[k]] = Entry{rendered[k], picture_};
            keep.push_back(rendered[k]);
            for (std::size_t i : waiting[k]) commands[i].drawing = rendered[k].get();
        }
    }
    for (std::size_t r = 0; r < running.size(); ++r) {
        Later& later = *running[r];
        later.Wait();
        Take(later, picture_);
        if (later.failed || !later.pixels) continue;
        keep.push_back(later.pixels);
        for (std::size_t i : runningWaiting[r]) commands[i].drawing = later.pixels.get();
    }
    if (picture_ % SWEEP_EVERY == 0) Evict();
}

void DrawingCache::Evict() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (picture_ - it->second.lastUsed > KEEP_PICTURES) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // As a kept size would have been.
    for (auto it = later_.begin(); it != later_.end();) {
        if (picture_ - it->second->lastUsed > KEEP_PICTURES) {
            it->second->Claim();
            it = later_.erase(it);
        } else {
            ++it;
        }
    }
}

void DrawingCache::Settle() {
    for (auto& [key, later] : later_) {
        if (later->Claim()) later->Run();
        later->Wait();
    }
}

}  // namespace engine
