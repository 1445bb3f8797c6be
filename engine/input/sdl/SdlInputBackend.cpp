/*
 * Collects SDL events through a watch callback and turns them into input events on the thread that
 * calls Poll. Watch copies the event types handled here into events_ under mutex_; Poll pumps SDL,
 * takes that list and gives each event to Translate, which posts to Input. Positions arrive as
 * window points or as fractions of the window and leave as drawable pixels with y up. The object
 * hands its own address to SDL, so it must stay alive and in place until its destructor removes
 * the watch.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include <SDL.h>

#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // tolower is undefined for negative values, and bytes above 127 are negative where char is
    // signed, hence the cast.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

class SdlInputBackend final : public InputBackend {
public:
    SdlInputBackend() {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            Log::Warning("SDL input: the video subsystem is not running; no window events will arrive");
        }
        SDL_AddEventWatch(&SdlInputBackend::Watch, this);
    }
    // SDL finds the watch by function and pointer together, so both must match what the
    // constructor passed.
    ~SdlInputBackend() override { SDL_DelEventWatch(&SdlInputBackend::Watch, this); }

    const char* Name() const override { return "sdl"; }
    bool TouchSupported() const override { return SDL_GetNumTouchDevices() > 0; }
    bool MousePresent() const override { return true; }

    void Poll() override {
        // Pumping can run Watch on this thread, and mutex_ is not recursive, so the lock is taken
        // only afterwards.
        SDL_PumpEvents();
        std::vector<SDL_Event> events;
        {
            std::lock_guard lock(mutex_);
            // The swap keeps the lock short and leaves events_ empty for events that arrive while
            // this batch is translated.
            events.swap(events_);
        }
        for (const SDL_Event& e : events) Translate(e);
    }

private:
    // Called for every event as it enters SDL's queue, possibly off the main thread:
    // keep a copy and translate on the main thread in Poll.
    static int Watch(void* self, SDL_Event* event) {
        auto* backend = static_cast<SdlInputBackend*>(self);
        switch (event->type) {
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_WINDOWEVENT: {
                std::lock_guard lock(backend->mutex_);
                // SDL's event is only valid during the call. SDL_TEXTINPUT holds its text inside
                // the struct, so a plain copy keeps it.
                backend->events_.push_back(*event);
                break;
            }
            default: break;
        }
        // SDL ignores the result of a watch, so the event stays in the queue for other readers.
        return 1;
    }

    // Window points (top-left origin) to drawable pixels with y up.
    struct Frame {
        float scaleX = 1.0f, scaleY = 1.0f;
        int width = 0, height = 0;  // drawable pixels
        bool valid = false;
    };

    // An id that names no window falls back to the window with mouse focus. Without a renderer the
    // scale stays 1; without a window, or with an empty one, valid stays false.
    static Frame FrameOf(Uint32 windowId) {
        Frame f;
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (!window) window = SDL_GetMouseFocus();
        if (!window) return f;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        int pw = w, ph = h;
        if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(renderer, &pw, &ph);
        if (w <= 0 || h <= 0) return f;
        f.scaleX = static_cast<float>(pw) / static_cast<float>(w);
        f.scaleY = static_cast<float>(ph) / static_cast<float>(h);
        f.width = pw;
        f.height = ph;
        f.valid = true;
        return f;
    }

    // In a 540 x 960 window drawn at 1080 x 1920 the scale is 2, so point (100, 200) becomes (200,
    // 1920 - 400) = (200, 1520). Without a valid frame the point passes through unscaled and
    // unflipped.
    static Vector2 FromWindow(Uint32 windowId, int x, int y) {
        const Frame f = FrameOf(windowId);
        if (!f.valid) return {static_cast<float>(x), static_cast<float>(y)};
        return {static_cast<float>(x) * f.scaleX, static_cast<float>(f.height) - static_cast<float>(y) * f.scaleY};
    }

    // Fingers come as 0..1 of the window with y down: (0.25, 0.25) at 1080 x 1920 becomes (270,
    // 1440).
    static Vector2 FromNormalized(Uint32 windowId, float x, float y) {
        const Frame f = FrameOf(windowId);
        const float w = f.valid ? static_cast<float>(f.width) : 1.0f;
        const float h = f.valid ? static_cast<float>(f.height) : 1.0f;
        return {x * w, (1.0f - y) * h};
    }

    // Puts the touch device in the upper 32 bits so that equal finger ids on two devices stay
    // apart: device 1, finger 3 gives 0x100000003. Down, move and up must build the same value for
    // one finger.
    static std::int64_t Device(const SDL_TouchFingerEvent& e) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(e.touchId) << 32) ^ static_cast<std::uint64_t>(e.fingerId));
    }

    void Translate(const SDL_Event& e) {
        switch (e.type) {
            // Mouse events that SDL makes from fingers are dropped: the input system makes
            // its own from the first finger.
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::Post(InputEvent::MouseMove(FromWindow(e.motion.windowID, e.motion.x, e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // SDL numbers left 1, middle 2, right 3; ours are left 0, right 1, middle 2.
                int button = e.button.button - 1;
                // Left is already 1 - 1 = 0, and a side button such as 4 becomes 3; right and
                // middle need swapping.
                if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
                if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
                Input::Post(InputEvent::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                                    FromWindow(e.button.windowID, e.button.x, e.button.y)));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With natural scrolling SDL reports reversed values marked as flipped; -1 turns
                // them back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::Post(InputEvent::MouseScroll(
                    {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)}));
                break;
            }
            case SDL_FINGERDOWN:
                Input::Post(InputEvent::FingerDown(Device(e.tfinger), FromNormalized(e.tfinger.windowID, e.tfinger.x, e.tfinger.y),
                                                   e.tfinger.pressure));
                break;
            case SDL_FINGERMOTION:
                Input::Post(InputEvent::FingerMove(Device(e.tfinger), FromNormalized(e.tfinger.windowID, e.tfinger.x, e.tfinger.y),
                                                   e.tfinger.pressure));
                break;
            case SDL_FINGERUP:
                Input::Post(InputEvent::FingerUp(Device(e.tfinger), FromNormalized(e.tfinger.windowID, e.tfinger.x, e.tfinger.y)));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                Input::Post(InputEvent::Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0));
                break;
            case SDL_TEXTINPUT: Input::Post(InputEvent::Text(e.text.text)); break;
            case SDL_WINDOWEVENT:
                // The releases of held keys and buttons may go to another window from here on, so
                // a cancel is posted instead.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Post(InputEvent::CancelAll());
                break;
            default: break;
        }
    }

    std::mutex mutex_;
    std::vector<SDL_Event> events_;
};

}  // namespace

std::unique_ptr<InputBackend> CreateSdlInputBackend() { return std::make_unique<SdlInputBackend>(); }

}  // namespace engine
