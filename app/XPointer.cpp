#include "app/XPointer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/LibrarySymbols.h"

// Last: the X11 headers define macros (None, Status, Bool...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace app {
namespace {

// How long a command's X events may take to come back before the step is given up: long,
// as a loaded machine can hold the X server back for seconds, and an event counted late
// would land in another frame than headless.
constexpr Uint32 ARRIVAL_TIMEOUT_MS = 20000;

std::atomic<int> g_motions{0};
std::atomic<int> g_buttons{0};

// Reads SDL's events until `arrived` says so or the time is up: at first without sleeping,
// as the server answers within a fraction of a millisecond, then a millisecond at a time.
template <typename Arrived>
bool AwaitEvents(Arrived arrived) {
    const Uint32 start = SDL_GetTicks();
    for (int round = 0; !arrived(); ++round) {
        if (SDL_GetTicks() - start > ARRIVAL_TIMEOUT_MS) return false;
        SDL_PumpEvents();
        if (arrived()) break;
        if (round < 200) {
            std::this_thread::yield();
        } else {
            SDL_Delay(1);
        }
    }
    return true;
}

// The X libraries, opened by the first window test only: a game's start does not load them.
struct XLibraries {
    decltype(&::XOpenDisplay) OpenDisplay = nullptr;
    decltype(&::XCloseDisplay) CloseDisplay = nullptr;
    decltype(&::XGetWindowAttributes) GetWindowAttributes = nullptr;
    decltype(&::XScreenNumberOfScreen) ScreenNumberOfScreen = nullptr;
    decltype(&::XTranslateCoordinates) TranslateCoordinates = nullptr;
    decltype(&::XFlush) Flush = nullptr;
    decltype(&::XTestQueryExtension) TestQueryExtension = nullptr;
    decltype(&::XTestFakeMotionEvent) TestFakeMotionEvent = nullptr;
    decltype(&::XTestFakeButtonEvent) TestFakeButtonEvent = nullptr;
    std::string missing;  // what could not be opened, when anything
};

const XLibraries& X() {
    static const XLibraries x = [] {
        XLibraries found;
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!xlib || !xtest) {
            found.missing = !xlib ? "libX11.so.6" : "libXtst.so.6 (Debian package libxtst6)";
            return found;
        }
        auto take = [&](auto& function, void* library, const char* name) {
            engine::FindSymbol(library, name, function, found.missing);
        };
        take(found.OpenDisplay, xlib, "XOpenDisplay");
        take(found.CloseDisplay, xlib, "XCloseDisplay");
        take(found.GetWindowAttributes, xlib, "XGetWindowAttributes");
        take(found.ScreenNumberOfScreen, xlib, "XScreenNumberOfScreen");
        take(found.TranslateCoordinates, xlib, "XTranslateCoordinates");
        take(found.Flush, xlib, "XFlush");
        take(found.TestQueryExtension, xtest, "XTestQueryExtension");
        take(found.TestFakeMotionEvent, xtest, "XTestFakeMotionEvent");
        take(found.TestFakeButtonEvent, xtest, "XTestFakeButtonEvent");
        return found;
    }();
    return x;
}

int CountPointerEvents(void*, SDL_Event* event) {
    if (event->type == SDL_MOUSEMOTION && event->motion.which != SDL_TOUCH_MOUSEID) ++g_motions;
    if ((event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP) &&
        event->button.which != SDL_TOUCH_MOUSEID) {
        ++g_buttons;
    }
    return 1;
}

}  // namespace

std::unique_ptr<XPointer> XPointer::Create(unsigned long windowId, WindowGeometry geometry, std::string& error) {
    if (windowId == 0) {
        error = "--x11-pointer needs an X window (set SDL_VIDEODRIVER=x11 and DISPLAY)";
        return nullptr;
    }
    if (geometry.width <= 0 || geometry.height <= 0 || geometry.pixelWidth <= 0 || geometry.pixelHeight <= 0) {
        error = "--x11-pointer: the window has no size";
        return nullptr;
    }
    const XLibraries& x = X();
    if (!x.missing.empty()) {
        error = "--x11-pointer cannot load " + x.missing;
        return nullptr;
    }
    // A connection of its own: SDL's is read on the main thread by SDL alone.
    Display* display = x.OpenDisplay(nullptr);
    if (display == nullptr) {
        error = "--x11-pointer cannot open the X display (DISPLAY)";
        return nullptr;
    }
    int event = 0, failure = 0, major = 0, minor = 0;
    if (!x.TestQueryExtension(display, &event, &failure, &major, &minor)) {
        x.CloseDisplay(display);
        error = "--x11-pointer needs the X server's XTEST extension, which moves its pointer";
        return nullptr;
    }
    std::unique_ptr<XPointer> pointer(new XPointer(windowId, geometry, display));
    SDL_AddEventWatch(&CountPointerEvents, nullptr);
    // Park the pointer on the window's corner, so the first move is always a real one.
    pointer->Fake(0, 0, true, 0);
    const int motions = g_motions;
    AwaitEvents([&] { return g_motions != motions; });
    pointer->lastX_ = 0;
    pointer->lastY_ = 0;
    return pointer;
}

XPointer::XPointer(unsigned long windowId, WindowGeometry geometry, Display* display)
    : windowId_(windowId), geometry_(geometry), display_(display) {}

XPointer::~XPointer() {
    SDL_DelEventWatch(&CountPointerEvents, nullptr);
    X().CloseDisplay(display_);
}

bool XPointer::Fake(int x, int y, bool move, int button) {
    const XLibraries& lib = X();
    if (move) {
        // The window's point on its screen: the server moves the pointer in screen points.
        const Window window = static_cast<Window>(windowId_);
        if (root_ == 0) {
            XWindowAttributes attributes;
            if (!lib.GetWindowAttributes(display_, window, &attributes)) return false;
            root_ = attributes.root;
            screen_ = lib.ScreenNumberOfScreen(attributes.screen);
        }
        int screenX = 0, screenY = 0;
        Window child = 0;
        if (!lib.TranslateCoordinates(display_, window, static_cast<Window>(root_), x, y, &screenX, &screenY, &child)) {
            return false;
        }
        if (!lib.TestFakeMotionEvent(display_, screen_, screenX, screenY, CurrentTime)) return false;
    }
    if (button != 0 && !lib.TestFakeButtonEvent(display_, 1, button > 0 ? True : False, CurrentTime)) return false;
    lib.Flush(display_);
    return true;
}

void XPointer::ToWindow(const WindowGeometry& g, engine::Vector2 screen, int& x, int& y) {
    const float scaleX = static_cast<float>(g.width) / static_cast<float>(g.pixelWidth);
    const float scaleY = static_cast<float>(g.height) / static_cast<float>(g.pixelHeight);
    x = static_cast<int>(std::lround(screen.x * scaleX));
    y = static_cast<int>(std::lround((static_cast<float>(g.pixelHeight) - screen.y) * scaleY));
}

XPointer::Move XPointer::MoveTo(engine::Vector2 screen) {
    int x = 0, y = 0;
    ToWindow(geometry_, screen, x, y);
    // A mouse cannot reach past the window's edge: the gesture is refused with its point named.
    if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) {
        engine::Log::Error("XPointer: the point (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) +
                           ") lies outside the " + std::to_string(geometry_.pixelWidth) + "x" +
                           std::to_string(geometry_.pixelHeight) + " window");
        return Move::Outside;
    }
    if (x == lastX_ && y == lastY_) return Move::Same;
    lastX_ = x;
    lastY_ = y;
    return Move::Moved;
}

void XPointer::Run(Move move, int button) {
    if (move != Move::Moved && button == 0) return;
    const int motionTarget = g_motions + (move == Move::Moved ? 1 : 0);
    const int buttonTarget = g_buttons + (button != 0 ? 1 : 0);
    if (!Fake(lastX_, lastY_, move == Move::Moved, button)) {
        engine::Log::Error("XPointer: the X server refused to move the pointer to (" + std::to_string(lastX_) + ", " +
                           std::to_string(lastY_) + ")");
        return;
    }
    if (!AwaitEvents([&] { return g_motions >= motionTarget && g_buttons >= buttonTarget; })) {
        engine::Log::Error("XPointer: the window did not receive the pointer's events at (" + std::to_string(lastX_) +
                           ", " + std::to_string(lastY_) + ")");
    }
}

void XPointer::Send(const engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    switch (event.type) {
        case Type::FingerDown: {
            if (heldFinger_) {
                engine::Log::Error("XPointer: the X pointer plays one finger at a time; a second one is dropped");
                return;
            }
            const Move move = MoveTo(event.position);
            if (move == Move::Outside) return;
            heldFinger_ = event.device;
            Run(move, +1);
            break;
        }
        case Type::FingerMove:
            if (heldFinger_ != event.device) return;
            if (MoveTo(event.position) == Move::Moved) Run(Move::Moved, 0);
            break;
        case Type::FingerUp:
        case Type::FingerCancel: {
            if (heldFinger_ != event.device) return;
            heldFinger_.reset();
            // A finger lifted past the edge lets go where the pointer last was.
            const Move move = event.type == Type::FingerUp ? MoveTo(event.position) : Move::Same;
            Run(move == Move::Outside ? Move::Same : move, -1);
            break;
        }
        default: break;
    }
}

}  // namespace app
