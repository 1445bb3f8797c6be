#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/FramePainter.h"
#include "engine/render/ImageConversion.h"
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

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
constexpr std::size_t MAX_VISIBILITY_CAMERAS = 64;  // one bit each in Renderer::visibleMask_

// A camera's world -> target pixel mapping, worked out once per camera and frame.
struct CameraView {
    Rect pixelRect;
    Matrix4x4 worldToView;
    bool orthographic = true;
    float halfWidth = 1.0f;   // orthographic: half the view width in world units
    float halfHeight = 1.0f;
    float tanHalf = 1.0f;     // perspective: tan of half the vertical field of view
    float aspect = 1.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;

    explicit CameraView(const Camera& camera) {
        pixelRect = camera.PixelRect();
        worldToView = camera.WorldToCameraMatrix();
        orthographic = camera.Orthographic();
        aspect = camera.Aspect();
        halfHeight = camera.OrthographicSize();
        halfWidth = halfHeight * aspect;
        tanHalf = std::tan(camera.FieldOfView() * 0.5f * DEG_TO_RAD);
        nearClip = camera.NearClipPlane();
        farClip = camera.FarClipPlane();
    }

    Vector2 ToPixels(const Vector3& world, float* viewZ = nullptr) const {
        const Vector3 v = worldToView.MultiplyPoint3x4(world);
        if (viewZ) *viewZ = v.z;
        float hh = halfHeight, hw = halfWidth;
        if (!orthographic) {
            const float z = std::max(v.z, 1e-4f);
            hh = z * tanHalf;
            hw = hh * aspect;
        }
        if (hh <= 0.0f || hw <= 0.0f) return {pixelRect.x, pixelRect.y};
        return {pixelRect.x + (0.5f + v.x / (2.0f * hw)) * pixelRect.width,
                pixelRect.y + (0.5f + v.y / (2.0f * hh)) * pixelRect.height};
    }
};

// Per collected renderer item: who may draw it and how it sorts.
struct ItemMeta {
    std::uint64_t cameraMask = ~0ull;  // bit per camera of the frame that sees the renderer
    std::uint64_t group = 0;
    int groupLayer = 0;
    int groupOrder = 0;
    Vector3 groupPosition;
    std::uint64_t sequence = 0;
};

struct Collected {
    RenderQueue queue;
    std::vector<ItemMeta> meta;
    void Clear() {
        queue.Clear();
        meta.clear();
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
};

namespace {

void UpdateVisibility(const std::vector<Camera*>& cameras) {
    std::vector<std::pair<Renderer*, bool>> changes;
    std::vector<Matrix4x4> views;
    for (std::size_t i = 0; i < std::min(cameras.size(), MAX_VISIBILITY_CAMERAS); ++i) {
        views.push_back(cameras[i]->WorldToCameraMatrix());
    }
    for (Renderer* r : RenderersInCreationOrder()) {
        std::uint64_t mask = 0;
        if (Drawable(*r)) {
            const int layer = r->GetGameObject().Layer();
            const Bounds bounds = r->GetBounds();
            for (std::size_t i = 0; i < views.size(); ++i) {
                if (cameras[i]->DrawsLayer(layer) && cameras[i]->Sees(bounds, views[i])) mask |= 1ull << i;
            }
        }
        std::uint64_t& current = RenderSystemAccess::Mask(*r);
        const bool was = current != 0;
        current = mask;
        if (was != (mask != 0)) changes.emplace_back(r, mask != 0);
    }
    for (auto& [renderer, visible] : changes) Notify(*renderer, visible);
}

// Asks renderers for their items; `include` picks the renderers, `mask` gives each
// renderer's cameras.
template <typename Include, typename MaskOf>
void CollectRenderers(Collected& out, Include include, MaskOf mask) {
    out.Clear();
    std::uint64_t sequence = 0;
    for (Renderer* r : RenderersInCreationOrder()) {
        if (!Drawable(*r) || !include(*r)) continue;
        const std::size_t first = out.queue.Size();
        try {
            RenderSystemAccess::Collect(*r, out.queue);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Renderer on '") + r->GetGameObject().Name() + "': " + e.what());
        }
        ItemMeta meta;
        meta.cameraMask = mask(*r);
        if (auto* group = r->GetComponentInParent<SortingGroup>(); group && group->IsActiveAndEnabled()) {
            meta.group = group->GroupId();
            meta.groupLayer = SortingLayers::GetLayerValueFromID(group->SortingLayerID());
            meta.groupOrder = group->SortingOrder();
            meta.groupPosition = group->GetTransform().Position();
        }
        for (std::size_t i = first; i < out.queue.Size(); ++i) {
            meta.sequence = ++sequence;
            out.meta.push_back(meta);
        }
    }
}

Affine2 LocalToPixels(const DrawItem& item, const CameraView& view, float& depth) {
    const Vector2 o = view.ToPixels(item.matrix.MultiplyPoint3x4({0, 0, 0}), &depth);
    const Vector2 x = view.ToPixels(item.matrix.MultiplyPoint3x4({1, 0, 0}));
    const Vector2 y = view.ToPixels(item.matrix.MultiplyPoint3x4({0, 1, 0}));
    return Affine2::FromBasis(o, x - o, y - o);
}

Affine2 ScreenToPixels(const DrawItem& item) {
    const Vector3 o = item.matrix.MultiplyPoint3x4({0, 0, 0});
    const Vector3 x = item.matrix.MultiplyPoint3x4({1, 0, 0});
    const Vector3 y = item.matrix.MultiplyPoint3x4({0, 1, 0});
    return Affine2::FromBasis({o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y});
}

IntRect ClipOf(const DrawItem& item, const IntRect& area) {
    return item.clip ? area.Intersect(PixelBounds(item.clipRect)) : area;
}

// Adds the world items one camera draws. Perspective items behind the camera or past
// its far plane are left out.
void PlaceWorld(const RenderQueue& queue, const std::vector<ItemMeta>* meta, std::uint64_t cameraBit,
                const Camera& camera, const CameraView& view, const IntRect& area, std::uint64_t sequenceBase,
                std::vector<PlacedItem>& out) {
    const auto& items = queue.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const ItemMeta* m = meta ? &(*meta)[i] : nullptr;
        if (m ? (m->cameraMask & cameraBit) == 0 : !camera.DrawsLayer(item.layer)) continue;
        PlacedItem p;
        p.item = &item;
        p.glyphs = item.kind == DrawKind::Glyphs ? queue.Glyphs().data() + item.glyphFirst : nullptr;
        float depth = 0.0f;
        p.toPixels = LocalToPixels(item, view, depth);
        if (!view.orthographic && (depth < view.nearClip || depth > view.farClip)) continue;
        p.clip = ClipOf(item, area);
        p.layer = item.sort.layer;
        p.order = item.sort.order;
        p.depth = depth + item.sort.depth;
        p.sequence = sequenceBase + (m ? m->sequence : i);
        if (m && m->group != 0) {
            p.layer = m->groupLayer;
            p.order = m->groupOrder;
            p.depth = view.worldToView.MultiplyPoint3x4(m->groupPosition).z;
            p.group = m->group;
            p.innerLayer = item.sort.layer;
            p.innerOrder = item.sort.order;
        }
        out.push_back(p);
    }
}

void PlaceScreen(const RenderQueue& queue, const IntRect& area, std::uint64_t sequenceBase,
                 std::vector<PlacedItem>& out) {
    const auto& items = queue.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        PlacedItem p;
        p.item = &item;
        p.glyphs = item.kind == DrawKind::Glyphs ? queue.Glyphs().data() + item.glyphFirst : nullptr;
        p.toPixels = ScreenToPixels(item);
        p.clip = ClipOf(item, area);
        p.layer = item.sort.layer;
        p.order = item.sort.order;
        p.depth = item.sort.depth;
        p.sequence = sequenceBase + i;
        out.push_back(p);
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

// Draws one camera: clear, then its renderers' items and the world queue's.
void DrawCamera(Camera& camera, Target target, const Collected& collected, std::uint64_t cameraBit) {
    State& s = S();
    detail::SetCurrentCamera(&camera);
    Camera::OnPreRender().Invoke(camera);
    const CameraView view(camera);
    const IntRect area = PixelBounds(view.pixelRect).Intersect(target.pixels.Bounds());
    if (camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox) {
        Rasterizer::Clear(target.pixels, area, Color32(camera.BackgroundColor()));
    }
    s.placed.clear();
    PlaceWorld(collected.queue, &collected.meta, cameraBit, camera, view, area, 0, s.placed);
    PlaceWorld(s.world, nullptr, cameraBit, camera, view, area, 1ull << 40, s.placed);
    s.stats.items += static_cast<int>(s.placed.size());
    s.painter.Paint(target.pixels, s.placed);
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
            Log::Info("Screenshot written to " + path);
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
        Rasterizer::Clear(screen.pixels, screen.pixels.Bounds(), Color32(Color::Black()));
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        const std::uint64_t bit = i < MAX_VISIBILITY_CAMERAS ? 1ull << i : 0;
        RenderTexture* texture = camera.TargetTexture().get();
        if (!texture && !drawScreen) continue;
        EnsureCollected();
        DrawCamera(camera, texture ? TextureTarget(*texture) : screen, s.collected, bit);
    }
    if (drawScreen) {
        s.placed.clear();
        PlaceScreen(s.screen, screen.pixels.Bounds(), 0, s.placed);
        PlaceScreen(DebugDraw::Queue(), screen.pixels.Bounds(), 1ull << 40, s.placed);
        for (PlacedItem& p : s.placed) {
            if (p.sequence >= (1ull << 40)) p.layer = 1 << 30;  // debug drawing goes over everything
        }
        s.stats.items += static_cast<int>(s.placed.size());
        s.painter.Paint(screen.pixels, s.placed);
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
    DrawCamera(camera, target, own, ~0ull);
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
    s.system = engine.AddSystem(FramePhase::Render, FrameStep, RENDER_SYSTEM_ORDER);
}

}  // namespace engine
