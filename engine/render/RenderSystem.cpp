#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/FramePainter.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/ItemPlacement.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/TextRaster.h"

namespace engine {

namespace detail {
std::vector<Renderer*>& RendererRegistry();
bool& RendererRegistryChanged();
void SetCurrentCamera(Camera* camera);
}  // namespace detail

namespace {

constexpr std::size_t MAX_VISIBILITY_CAMERAS = 64;  // one bit each in Renderer::visibleMask_

// The items of the renderers a frame draws, in parts: each holds the items of renderers
// next to each other in creation order, so that parts can be collected at the same time.
// `meta` runs parallel to the part's queue.
struct CollectedPart {
    RenderQueue queue;
    std::vector<ItemMeta> meta;
};

struct Collected {
    std::vector<CollectedPart> parts;  // kept between frames for their buffers
    std::size_t used = 0;
    void Clear() {
        for (std::size_t i = 0; i < used; ++i) {
            parts[i].queue.Clear();
            parts[i].meta.clear();
        }
        used = 0;
    }
    std::size_t Add() {
        if (used == parts.size()) parts.emplace_back();
        return used++;
    }
};

struct State {
    RenderQueue world;
    RenderQueue screen;
    std::unique_ptr<RenderBackend> backend = std::make_unique<OffscreenBackend>();
    std::shared_ptr<RenderTexture> picture;
    bool pictureValid = false;
    std::vector<std::string> screenshots;
    bool alwaysDraw = false;
    std::uint64_t epoch = 0;
    SystemId system = 0;
    RenderSystem::Stats stats;

    // Scratch kept between frames to avoid reallocation.
    Collected collected;
    bool collectedThisFrame = false;
    std::vector<PlacedItem> placed;
    FramePainter painter;
    std::vector<Renderer*> renderers;
};

State& S() {
    static State state;
    return state;
}

std::vector<Camera*> CamerasInDepthOrder() {
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        return a->CreationOrder() < b->CreationOrder();
    });
    return cameras;
}

bool Drawable(const Renderer& r) { return r.IsActiveAndEnabled() && !r.GetGameObject().IsDestroyScheduled(); }

void Notify(Renderer& renderer, bool visible) {
    // Handlers may add components; walk a copy of the behaviour list.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : renderer.GetGameObject().Components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    }
    for (Behaviour* b : behaviours) {
        try {
            if (visible) {
                b->OnBecameVisible();
            } else {
                b->OnBecameInvisible();
            }
        } catch (const std::exception& e) {
            Log::Exception(std::string(visible ? "OnBecameVisible: " : "OnBecameInvisible: ") + e.what());
        } catch (...) {
            Log::Exception(visible ? "OnBecameVisible threw" : "OnBecameInvisible threw");
        }
    }
}

// Sorted again only when renderers came or went.
std::vector<Renderer*>& RenderersInCreationOrder() {
    auto& list = S().renderers;
    if (detail::RendererRegistryChanged()) {
        list = detail::RendererRegistry();
        std::sort(list.begin(), list.end(),
                  [](const Renderer* a, const Renderer* b) { return a->CreationOrder() < b->CreationOrder(); });
        detail::RendererRegistryChanged() = false;
    }
    return list;
}

}  // namespace

// Friend of Renderer and Camera: the parts of the frame that need their insides.
class RenderSystemAccess {
public:
    static std::uint64_t& Mask(Renderer& r) { return r.visibleMask_; }
    static void Collect(Renderer& r, RenderQueue& q) { r.Collect(q); }
    static bool BoxAround(const Renderer& r, Bounds& around) { return r.BoxAroundBounds(around); }
    static bool PointIn(const Renderer& r, Vector3& inside) { return r.PointInBounds(inside); }
    static bool Stamp(const Renderer& r, std::uint64_t& stamp) { return r.BoundsStamp(stamp); }
    static auto& SeenFor(Renderer& r) { return r.seenFor_; }
    static bool CollectsOnAnyThread(const Renderer& r) { return r.CollectsOnAnyThread(); }
};

namespace {

// Everything of a camera that a visibility answer depends on.
struct CameraSnapshot {
    const Camera* camera = nullptr;
    Camera::View view;
    bool orthographic = true;
    float size = 0, fieldOfView = 0, nearClip = 0, farClip = 0;
    int cullingMask = 0;
    bool operator==(const CameraSnapshot& o) const {
        const float* m = view.worldToCamera.m;
        return camera == o.camera && std::equal(m, m + 16, o.view.worldToCamera.m) && view.aspect == o.view.aspect &&
               orthographic == o.orthographic && size == o.size && fieldOfView == o.fieldOfView &&
               nearClip == o.nearClip && farClip == o.farClip && cullingMask == o.cullingMask;
    }
};

// Advanced whenever the cameras, or anything of theirs that answers depend on, differ
// from the last frame's.
std::uint64_t CamerasGeneration(const std::vector<Camera*>& cameras, const std::vector<Camera::View>& views) {
    static std::vector<CameraSnapshot> last, now;
    static std::uint64_t generation = 1;
    now.clear();
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Camera& c = *cameras[i];
        now.push_back({&c, views[i], c.Orthographic(), c.OrthographicSize(), c.FieldOfView(), c.NearClipPlane(),
                       c.FarClipPlane(), c.CullingMask()});
    }
    if (now != last) {
        ++generation;
        std::swap(now, last);
    }
    return generation;
}

// Which of the cameras see the renderer: from its bounds, or from hints that leave no
// doubt, or last frame's answer while its bounds and the cameras stand. Every answer is
// the one the bounds give.
std::uint64_t SeenBy(Renderer& r, const std::vector<Camera*>& cameras, const std::vector<Camera::View>& views,
                     std::uint64_t generation) {
    const int layer = r.GetGameObject().Layer();
    std::uint64_t stamp = 0;
    const bool stamped = RenderSystemAccess::Stamp(r, stamp);
    auto& seen = RenderSystemAccess::SeenFor(r);
    if (stamped && seen.cameras == generation && seen.stamp == stamp && seen.layer == layer) return seen.mask;

    Bounds around;
    const bool boxed = RenderSystemAccess::BoxAround(r, around);
    Vector3 inside;
    int point = 0;  // 0 not asked yet, 1 have one, -1 none
    Bounds bounds;
    bool haveBounds = false;
    if (!boxed) {
        bounds = r.GetBounds();
        haveBounds = true;
    }
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Camera& camera = *cameras[i];
        if (!camera.DrawsLayer(layer)) continue;
        if (boxed) {
            if (camera.SurelyMisses(around, views[i])) continue;
            if (point == 0) point = RenderSystemAccess::PointIn(r, inside) ? 1 : -1;
            if (point == 1 && camera.SurelySees(inside, views[i])) {
                mask |= 1ull << i;
                continue;
            }
        }
        if (!haveBounds) {
            bounds = r.GetBounds();
            haveBounds = true;
        }
        if (camera.Sees(bounds, views[i])) mask |= 1ull << i;
    }
    if (stamped) seen = {stamp, generation, layer, mask};
    return mask;
}

void UpdateVisibility(const std::vector<Camera*>& cameras) {
    std::vector<std::pair<Renderer*, bool>> changes;
    std::vector<Camera::View> views;
    for (std::size_t i = 0; i < std::min(cameras.size(), MAX_VISIBILITY_CAMERAS); ++i) {
        views.push_back(cameras[i]->GetView());
    }
    const std::uint64_t generation = CamerasGeneration(cameras, views);
    for (Renderer* r : RenderersInCreationOrder()) {
        const std::uint64_t mask = Drawable(*r) ? SeenBy(*r, cameras, views, generation) : 0;
        std::uint64_t& current = RenderSystemAccess::Mask(*r);
        const bool was = current != 0;
        current = mask;
        if (was != (mask != 0)) changes.emplace_back(r, mask != 0);
    }
    for (auto& [renderer, visible] : changes) Notify(*renderer, visible);
}

// The sorting group over an object (its own or its nearest ancestor's that is active and
// enabled: a switched-off group leaves its renderers in the group above), remembered for every object asked about during one
// collection (or one part of it): a creature's or a toy's renderers share their
// ancestors, and each look at an object's components is a dynamic_cast per component.
class GroupsOver {
public:
    SortingGroup* Of(const GameObject& go) {
        if (const auto found = memo_.find(&go); found != memo_.end()) return found->second;
        SortingGroup* group = go.ActiveInHierarchy() ? go.GetComponent<SortingGroup>() : nullptr;
        if (group && !group->IsActiveAndEnabled()) group = nullptr;
        if (!group) {
            if (const Transform* parent = go.GetTransform().Parent()) group = Of(parent->GetGameObject());
        }
        memo_.emplace(&go, group);
        return group;
    }

private:
    std::unordered_map<const GameObject*, SortingGroup*> memo_;
};

// One renderer of a collection: how its items sort and which cameras draw them, and
// where its items went.
struct Collecting {
    Renderer* renderer = nullptr;
    ItemMeta meta;
    bool anyThread = false;
    std::size_t part = 0;
    std::size_t first = 0, last = 0;  // its items in the part's queue
    std::exception_ptr failure;       // what its Collect threw
};

// Renderers whose Collect may run on any thread are collected on the painting threads
// once a frame has this many of them.
constexpr std::size_t PARALLEL_COLLECT_MIN = 64;

// Asks renderers for their items; `include` picks the renderers, `mask` gives each
// renderer's cameras. With many renderers, those that allow it (CollectsOnAnyThread) are
// collected on the painting threads, with their sorting groups, in parts of consecutive
// renderers; the others on this one. The items, their order and their sequence numbers
// are the same either way, and so is the log of what Collect threw (written afterwards,
// in creation order).
template <typename Include, typename MaskOf>
void CollectRenderers(Collected& out, Include include, MaskOf mask) {
    out.Clear();
    std::vector<Collecting> list;
    std::size_t anyThread = 0;
    for (Renderer* r : RenderersInCreationOrder()) {
        if (!Drawable(*r) || !include(*r)) continue;
        Collecting& c = list.emplace_back();
        c.renderer = r;
        c.meta.cameraMask = mask(*r);
        c.anyThread = RenderSystemAccess::CollectsOnAnyThread(*r);
        if (c.anyThread) ++anyThread;
    }
    const std::int64_t screenPixels = static_cast<std::int64_t>(Screen::Width()) * Screen::Height();
    const int threads = anyThread >= PARALLEL_COLLECT_MIN ? S().painter.ThreadsFor(screenPixels) : 1;
    // Parts: runs of renderers of one kind, those collected on any thread cut into a few
    // parts a thread; on one thread, one part.
    const std::size_t partSize =
        threads > 1 ? std::max<std::size_t>(16, anyThread / (static_cast<std::size_t>(threads) * 4)) : SIZE_MAX;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // per part: its entries of `list`
    std::vector<std::size_t> parallel;                         // parts collected on any thread
    for (std::size_t i = 0; i < list.size(); ++i) {
        Collecting& c = list[i];
        c.anyThread = c.anyThread && threads > 1;
        const bool fresh = ranges.empty() || list[ranges.back().first].anyThread != c.anyThread ||
                           (c.anyThread && ranges.back().second - ranges.back().first >= partSize);
        if (fresh) {
            ranges.emplace_back(i, i);
            out.Add();
            if (c.anyThread) parallel.push_back(ranges.size() - 1);
        }
        ++ranges.back().second;
        c.part = ranges.size() - 1;
        // Worked out here (with every ancestor's), so that the threads only read them.
        if (c.anyThread) (void)c.renderer->GetTransform().LocalToWorldMatrix();
    }
    auto collectPart = [&](std::size_t p) {
        RenderQueue& queue = out.parts[p].queue;
        GroupsOver groups;
        for (std::size_t i = ranges[p].first; i < ranges[p].second; ++i) {
            Collecting& c = list[i];
            if (auto* group = groups.Of(c.renderer->GetGameObject())) {
                c.meta.group = group->GroupId();
                c.meta.groupLayer = SortingLayers::GetLayerValueFromID(group->SortingLayerID());
                c.meta.groupOrder = group->SortingOrder();
                c.meta.groupPosition = group->GetTransform().Position();
            }
            c.first = queue.Size();
            try {
                RenderSystemAccess::Collect(*c.renderer, queue);
            } catch (...) {
                c.failure = std::current_exception();
            }
            c.last = queue.Size();
        }
    };
    for (std::size_t p = 0; p < ranges.size(); ++p) {
        if (!list[ranges[p].first].anyThread) collectPart(p);
    }
    if (!parallel.empty()) {
        S().painter.RunOnPaintThreads(screenPixels, static_cast<int>(parallel.size()),
                                      [&](int k) { collectPart(parallel[static_cast<std::size_t>(k)]); });
    }
    std::uint64_t sequence = 0;
    for (const Collecting& c : list) {
        std::vector<ItemMeta>& meta = out.parts[c.part].meta;
        ItemMeta item = c.meta;
        for (std::size_t i = c.first; i < c.last; ++i) {
            item.sequence = ++sequence;
            meta.push_back(item);
        }
    }
    for (const Collecting& c : list) {
        if (!c.failure) continue;
        try {
            std::rethrow_exception(c.failure);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Renderer on '") + c.renderer->GetGameObject().Name() + "': " + e.what());
        }
    }
}

struct Target {
    PixelTarget pixels;
    RenderTexture* texture = nullptr;
};

Target ScreenTarget() {
    State& s = S();
    const int w = Screen::Width(), h = Screen::Height();
    if (!s.picture || s.picture->Width() != w || s.picture->Height() != h) {
        s.picture = std::make_shared<RenderTexture>(w, h);
    }
    auto& pixels = s.picture->BeginDrawing();
    return {{pixels.data(), s.picture->Width(), s.picture->Height()}, s.picture.get()};
}

Target TextureTarget(RenderTexture& texture) {
    if (!texture.IsCreated()) texture.Create();
    auto& pixels = texture.BeginDrawing();
    return {{pixels.data(), texture.Width(), texture.Height()}, &texture};
}

bool Clears(const Camera& camera) {
    return camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox;
}

// Whether the first camera to draw on the screen paints all of it over anyway.
bool ScreenClearedByCamera(const std::vector<Camera*>& cameras, const PixelTarget& screen) {
    for (const Camera* camera : cameras) {
        if (camera->TargetTexture()) continue;
        const IntRect area = PixelBounds(camera->PixelRect()).Intersect(screen.Bounds());
        const IntRect whole = screen.Bounds();
        return Clears(*camera) && area.x0 == whole.x0 && area.y0 == whole.y0 && area.x1 == whole.x1 &&
               area.y1 == whole.y1;
    }
    return false;
}

// Draws one camera: clear, then its renderers' items and the world queue's.
void DrawCamera(Camera& camera, Target target, const Collected& collected, std::uint64_t cameraBit,
                const OpaqueCovers* above) {
    State& s = S();
    detail::SetCurrentCamera(&camera);
    Camera::OnPreRender().Invoke(camera);
    const CameraView view(camera);
    const IntRect area = PixelBounds(view.pixelRect).Intersect(target.pixels.Bounds());
    const bool clears = Clears(camera);
    s.placed.clear();
    for (std::size_t i = 0; i < collected.used; ++i) {
        const CollectedPart& part = collected.parts[i];
        PlaceWorld(part.queue, &part.meta, cameraBit, camera, view, area, 0, s.placed);
    }
    PlaceWorld(s.world, nullptr, cameraBit, camera, view, area, 1ull << 40, s.placed);
    s.stats.items += static_cast<int>(s.placed.size());
    s.painter.Paint(target.pixels, s.placed, clears ? &area : nullptr, Color32(camera.BackgroundColor()), above);
    ++s.stats.cameras;
    Camera::OnPostRender().Invoke(camera);
    detail::SetCurrentCamera(nullptr);
}

void EnsureCollected() {
    State& s = S();
    if (s.collectedThisFrame) return;
    CollectRenderers(
        s.collected, [](Renderer& r) { return RenderSystemAccess::Mask(r) != 0; },
        [](Renderer& r) { return RenderSystemAccess::Mask(r); });
    s.collectedThisFrame = true;
}

void WriteScreenshots() {
    State& s = S();
    for (const std::string& path : s.screenshots) {
        std::string error;
        if (ImageConversion::WritePNG(path, s.picture->DrawnPixels().data(), s.picture->Width(), s.picture->Height(),
                                      &error)) {
            // Named from the data folder when it lies there: the line then reads the same
            // whichever folder a run was given (a picture of the console's log shows it).
            const std::filesystem::path inData = std::filesystem::path(path).lexically_relative(Application::DataPath());
            const bool inside = !inData.empty() && *inData.begin() != "..";
            Log::Info("Screenshot written to " + (inside ? inData.string() + " in the data folder" : path));
        } else {
            Log::Error("Screenshot " + path + " failed: " + error);
        }
    }
    s.screenshots.clear();
}

void FrameStep() {
    State& s = S();
    s.stats = {};
    s.stats.frame = Time::FrameCount();
    s.collectedThisFrame = false;
    int w = 0, h = 0;
    if (s.backend->DrawableSize(w, h)) Screen::SetWindowSize(std::make_pair(w, h));

    const std::vector<Camera*> cameras = CamerasInDepthOrder();
    UpdateVisibility(cameras);

    const bool drawScreen = s.backend->ShowsFrames() || s.alwaysDraw || !s.screenshots.empty();
    Target screen;
    if (drawScreen) {
        screen = ScreenTarget();
        if (!ScreenClearedByCamera(cameras, screen.pixels)) {
            Rasterizer::Clear(screen.pixels, screen.pixels.Bounds(), Color32(Color::Black()));
        }
    }
    // The screen's items are painted over every camera's picture of the screen: drawings
    // they hide (a scene under the transition's cover) need not be ready yet.
    const OpaqueCovers overScreen([&](OpaqueCovers& covers) {
        const std::int64_t large = static_cast<std::int64_t>(screen.pixels.width) * screen.pixels.height / 4;
        ScreenCovers(s.screen, screen.pixels.Bounds(), large, covers);
    });
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        // Past the 64th camera there is no bit of its own: it draws what any camera sees.
        const std::uint64_t bit = i < MAX_VISIBILITY_CAMERAS ? 1ull << i : ~0ull;
        RenderTexture* texture = camera.TargetTexture().get();
        if (!texture && !drawScreen) continue;
        EnsureCollected();
        DrawCamera(camera, texture ? TextureTarget(*texture) : screen, s.collected, bit, texture ? nullptr : &overScreen);
    }
    if (drawScreen) {
        s.placed.clear();
        PlaceScreen(s.screen, screen.pixels.Bounds(), 0, s.placed);
        DebugDraw::ProjectWorldLines();
        PlaceScreen(DebugDraw::Queue(), screen.pixels.Bounds(), 1ull << 40, s.placed);
        for (PlacedItem& p : s.placed) {
            if (p.sequence >= (1ull << 40)) p.layer = 1 << 30;  // debug drawing goes over everything
        }
        s.stats.items += static_cast<int>(s.placed.size());
        s.painter.Paint(screen.pixels, s.placed);
        s.stats.drawingRenders = s.painter.Drawings().GetStats().renders;
        s.pictureValid = true;
        s.backend->Present(*s.picture);
        WriteScreenshots();
    }
    s.world.Clear();
    s.screen.Clear();
    DebugDraw::Queue().Clear();
    s.collected.Clear();
    TextRaster::EndFrame(s.stats.frame);
}

}  // namespace

RenderQueue& RenderSystem::WorldQueue() {
    EnsureRegistered();
    return S().world;
}

RenderQueue& RenderSystem::ScreenQueue() {
    EnsureRegistered();
    return S().screen;
}

bool RenderSystem::CaptureScreenshot(const std::string& path) {
    if (path.empty()) return false;
    EnsureRegistered();
    S().screenshots.push_back(path);
    return true;
}

const Texture* RenderSystem::LastFrame() {
    EnsureRegistered();  // a picture from before Engine::Initialize is not this run's
    return S().pictureValid ? S().picture.get() : nullptr;
}

void RenderSystem::SetAlwaysDraw(bool always) { S().alwaysDraw = always; }

void RenderSystem::SetPaintThreads(int threads) { S().painter.SetThreads(std::max(threads, 0)); }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<OffscreenBackend>();
    if (!S().backend->ShowsFrames()) Screen::SetWindowSize(std::nullopt);
}

RenderBackend& RenderSystem::Backend() { return *S().backend; }

RenderSystem::Stats RenderSystem::LastStats() { return S().stats; }

void RenderSystem::RenderCamera(Camera& camera) {
    State& s = S();
    Collected own;
    CollectRenderers(
        own,
        [&camera](Renderer& r) {
            return camera.DrawsLayer(r.GetGameObject().Layer()) && camera.Sees(r.GetBounds());
        },
        [](Renderer&) { return ~0ull; });
    RenderTexture* texture = camera.TargetTexture().get();
    Target target = texture ? TextureTarget(*texture) : ScreenTarget();
    const std::vector<PlacedItem> saved = s.placed;  // a render from inside a frame's drawing
    DrawCamera(camera, target, own, ~0ull, nullptr);
    s.placed = saved;
    if (!texture) s.pictureValid = true;
}

void RenderSystem::EnsureRegistered() {
    State& s = S();
    Engine& engine = Engine::Instance();
    if (s.epoch == engine.Epoch()) return;
    s.epoch = engine.Epoch();
    s.world.Clear();
    s.screen.Clear();
    DebugDraw::Queue().Clear();
    s.screenshots.clear();
    s.pictureValid = false;
    s.painter.ForgetCaches();
    s.system = engine.AddSystem(FramePhase::Render, FrameStep, RENDER_SYSTEM_ORDER);
}

}  // namespace engine
