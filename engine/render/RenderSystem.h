// RenderSystem: draws every enabled camera's view of the loaded scenes, then the screen
// queue and the debug drawing, once a frame in FramePhase::Render.
//
//   Screen::SetHeadlessSize(1080, 1920);               // before the first frame, headless
//   RenderSystem::ScreenQueue().Add(item);             // UI: screen pixels, over everything
//   RenderSystem::CaptureScreenshot("/tmp/shot.png");  // written after this frame's render
//                                                      // (also Renderer::CaptureScreenshot)
//
// The drawing itself goes to a back end (RenderBackend.h): offscreen (CPU RGBA in memory,
// used headless and by tests) unless the window host installs the SDL2 one. Both draw the
// same items. Headless, frames are drawn only when something asks for pixels (a
// screenshot, a camera with a target texture, SetAlwaysDraw(true)); visibility and
// OnBecameVisible/OnBecameInvisible are computed every frame either way.
//
// Painting: pictures are painted in bands that fit a core's cache, large ones on a few
// threads (SetPaintThreads), and
// flat, unrotated shapes are blended from coverage masks kept between frames
// (ShapeMasks.h), placed to a quarter of a pixel. The pixels do not depend on either.
// Pixels that a later item covers with an opaque colour are not painted by the items
// below it (FramePainter.h), which changes no pixel either.
//
// Order of a frame's picture: cameras by depth (lowest first); within a camera, sorting
// layer, then sorting order, then distance from the camera (farther first), then the
// order in which renderers were created. Then ScreenQueue by its sort keys, then
// DebugDraw lines and rectangles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Camera;
class RenderBackend;
class Texture;

// Systems that submit items in the Render phase use an order below this one.
inline constexpr int RENDER_SYSTEM_ORDER = 0;

class RenderSystem {
public:
    static RenderQueue& WorldQueue();
    static RenderQueue& ScreenQueue();

    // Asks for a PNG of this frame's picture (or the next one's, outside a frame),
    // written after the render. Returns false when the path is empty.
    static bool CaptureScreenshot(const std::string& path);
    // The last drawn screen picture (bottom row first), or nullptr before any.
    static const Texture* LastFrame();
    // Draws headless frames even when nobody asks for pixels.
    static void SetAlwaysDraw(bool always);
    // Threads that paint a picture: 0 chooses by its size (the default), 1 paints on the
    // main thread only. The pixels are the same either way.
    static void SetPaintThreads(int threads);

    // Installs the back end that draws the screen (the window host's SDL2 one); nullptr
    // returns to the offscreen back end.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& Backend();

    // Statistics of the last drawn frame.
    struct Stats {
        int cameras = 0;
        int items = 0;
        std::int64_t frame = -1;
        // Drawing sizes the frame's painter has rendered (or read from the store) since
        // its drawings were last forgotten.
        std::uint64_t drawingRenders = 0;
    };
    static Stats LastStats();

    // Draws one camera now into its target (the screen's picture when it has none),
    // outside the frame's own drawing (Camera::Render).
    static void RenderCamera(Camera& camera);

    // Registers the frame step; called by every component that needs rendering, and
    // again after Engine::Initialize (it checks the epoch).
    static void EnsureRegistered();
};

}  // namespace engine
