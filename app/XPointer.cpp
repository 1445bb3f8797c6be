#include "app/XPointer.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace app {
namespace {

// How long a command's X events may take to come back before the step is given up: long,
// as a loaded machine can hold the X server back for seconds, and an event counted late
// would land in another frame than headless.
constexpr Uint32 ARRIVAL_TIMEOUT_MS = 20000;

std::atomic<int> g_motions{0};
std::atomic<int> g_buttons{0};

int CountPointerEvents(void*, SDL_Event* event) {
    if (event->type == SDL_MOUSEMOTION && event->motion.which != SDL_TOUCH_MOUSEID) ++g_motions;
    if ((event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP) &&
        event->button.which != SDL_TOUCH_MOUSEID) {
        ++g_buttons;
    }
    return 1;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program)) return true;
    }
    return false;
}

// Runs xdotool with the words of `commands` as its arguments (no shell) and waits for it.
bool RunXdotool(const std::string& commands) {
    std::vector<std::string> words{"xdotool"};
    std::stringstream in(commands);
    for (std::string word; in >> word;) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::unique_ptr<XPointer> XPointer::Create(unsigned long windowId, WindowGeometry geometry, std::string& error) {
    if (windowId == 0) {
        error = "--x11-pointer needs an X window (set SDL_VIDEODRIVER=x11 and DISPLAY)";
        return nullptr;
    }
    if (!OnPath("xdotool")) {
        error = "--x11-pointer needs xdotool on the PATH (Debian package xdotool)";
        return nullptr;
    }
    if (geometry.width <= 0 || geometry.height <= 0 || geometry.pixelWidth <= 0 || geometry.pixelHeight <= 0) {
        error = "--x11-pointer: the window has no size";
        return nullptr;
    }
    std::unique_ptr<XPointer> pointer(new XPointer(windowId, geometry));
    SDL_AddEventWatch(&CountPointerEvents, nullptr);
    // Park the pointer on the window's corner, so the first move is always a real one.
    const int motions = g_motions;
    RunXdotool("mousemove --window " + std::to_string(windowId) + " 0 0");
    for (Uint32 start = SDL_GetTicks(); g_motions == motions && SDL_GetTicks() - start < ARRIVAL_TIMEOUT_MS;) {
        SDL_PumpEvents();
        SDL_Delay(1);
    }
    pointer->lastX_ = 0;
    pointer->lastY_ = 0;
    return pointer;
}

XPointer::XPointer(unsigned long windowId, WindowGeometry geometry) : windowId_(windowId), geometry_(geometry) {}

XPointer::~XPointer() { SDL_DelEventWatch(&CountPointerEvents, nullptr); }

void XPointer::ToWindow(const WindowGeometry& g, engine::Vector2 screen, int& x, int& y) {
    const float scaleX = static_cast<float>(g.width) / static_cast<float>(g.pixelWidth);
    const float scaleY = static_cast<float>(g.height) / static_cast<float>(g.pixelHeight);
    x = static_cast<int>(std::lround(screen.x * scaleX));
    y = static_cast<int>(std::lround((static_cast<float>(g.pixelHeight) - screen.y) * scaleY));
}

XPointer::Move XPointer::MoveTo(engine::Vector2 screen, std::string& commands) {
    int x = 0, y = 0;
    ToWindow(geometry_, screen, x, y);
    // A mouse cannot reach past the window's edge (and xdotool would take a negative
    // number for an option): the gesture is refused with its point named.
    if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) {
        engine::Log::Error("XPointer: the point (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) +
                           ") lies outside the " + std::to_string(geometry_.pixelWidth) + "x" +
                           std::to_string(geometry_.pixelHeight) + " window");
        return Move::Outside;
    }
    if (x == lastX_ && y == lastY_) return Move::Same;
    lastX_ = x;
    lastY_ = y;
    commands += "mousemove --window " + std::to_string(windowId_) + " " + std::to_string(x) + " " + std::to_string(y) + " ";
    return Move::Moved;
}

void XPointer::Run(const std::string& commands, int motions, int buttons) {
    if (commands.empty()) return;
    const int motionTarget = g_motions + motions;
    const int buttonTarget = g_buttons + buttons;
    if (!RunXdotool(commands)) {
        engine::Log::Error("XPointer: xdotool failed on '" + commands + "'");
        return;
    }
    const Uint32 start = SDL_GetTicks();
    while (g_motions < motionTarget || g_buttons < buttonTarget) {
        if (SDL_GetTicks() - start > ARRIVAL_TIMEOUT_MS) {
            engine::Log::Error("XPointer: the window did not receive the events of '" + commands + "'");
            return;
        }
        SDL_PumpEvents();
        SDL_Delay(1);
    }
}

void XPointer::Send(const engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    std::string commands;
    switch (event.type) {
        case Type::FingerDown: {
            if (heldFinger_) {
                engine::Log::Error("XPointer: the X pointer plays one finger at a time; a second one is dropped");
                return;
            }
            const Move move = MoveTo(event.position, commands);
            if (move == Move::Outside) return;
            heldFinger_ = event.device;
            Run(commands + "mousedown 1", move == Move::Moved ? 1 : 0, 1);
            break;
        }
        case Type::FingerMove:
            if (heldFinger_ != event.device) return;
            if (MoveTo(event.position, commands) == Move::Moved) Run(commands, 1, 0);
            break;
        case Type::FingerUp:
        case Type::FingerCancel: {
            if (heldFinger_ != event.device) return;
            heldFinger_.reset();
            // A finger lifted past the edge lets go where the pointer last was.
            const Move move = event.type == Type::FingerUp ? MoveTo(event.position, commands) : Move::Same;
            Run(commands + "mouseup 1", move == Move::Moved ? 1 : 0, 1);
            break;
        }
        default: break;
    }
}

}  // namespace app
