/*
 * Queues input events as they are posted and turns them, once per frame, into a snapshot that the
 * query methods read. Update clears the last frame's edges, lets the script and the back end add
 * events, applies the queue and builds the touch list. An event that would hide an earlier change
 * of the same finger, button or key waits for the next frame. Everything lives in one shared
 * State, which is reset when the engine's epoch changes.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enum.
    return "?";
}

namespace {

// The device id of the touch made from the mouse; real devices never use it.
constexpr std::int64_t MOUSE_DEVICE = INT64_MIN;
// Buttons from 0 to 7 are tracked; events for others only move the pointer, and queries for them
// return false.
constexpr int BUTTON_COUNT = 8;

// Gives each key one spelling, so "Enter", "ENTER" and "return" are the same key. Stored names,
// queue blocking and queries must all go through it or they would not match. The cast to unsigned
// char is needed because std::tolower is undefined for negative values.
std::string NormalizeKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key == "enter") return "return";
    if (key == "esc") return "escape";
    return key;
}

// One touch from its down event until the frame after its end. The device number finds it again
// when events arrive, while id is the small number that readers see.
struct Finger {
    std::int64_t device = 0;
    int id = 0;
    Vector2 position;
    Vector2 reported;  // position as of the previous frame's report
    // Where the finger went down; it stays fixed, and a tap is measured against it.
    Vector2 raw;
    // Time of the last frame that showed movement, or of the down event before any.
    double lastMove = 0.0;
    float pressure = 1.0f;
    int tapCount = 1;
    bool fromMouse = false;
    bool visible = true;  // false: hidden by the multi-touch switch
    bool held = true;     // still down on the device
    bool began = false;   // this frame
    bool ended = false;   // this frame (or pending removal)
    bool canceled = false;
};

// What a channel (one finger, one button, one key) did this frame; a second change of
// the same channel waits for the next frame so that readers see both.
struct FrameMarks {
    std::set<std::int64_t> fingers;
    std::set<std::int64_t> blockedFingers;
    std::array<bool, BUTTON_COUNT> buttons{};
    std::array<bool, BUTTON_COUNT> blockedButtons{};
    std::set<std::string> keys;
    std::set<std::string> blockedKeys;
};

struct State {
    std::uint64_t epoch = 0;
    bool registered = false;
    std::unique_ptr<InputBackend> backend = std::make_unique<HeadlessInputBackend>();

    bool multiTouch = true;
    bool simulateMouse = true;

    // New events since the last update, in posting order.
    std::vector<InputEvent> posted;
    // Events put off by the last update; they are older than the posted ones and so run first.
    std::vector<InputEvent> carried;
    std::vector<Finger> fingers;  // in the order they went down
    std::vector<Touch> touches;

    Vector2 mousePosition;
    Vector2 scroll;
    std::array<bool, BUTTON_COUNT> buttonHeld{};
    // Down and up flags last for one update, while held lasts from press to release.
    std::array<bool, BUTTON_COUNT> buttonDown{};
    std::array<bool, BUTTON_COUNT> buttonUp{};
    std::set<std::string> keysHeld, keysDown, keysUp;
    std::string inputString;

    // Translation at post time between the mouse and the first finger.
    bool postedMouseTouch = false;
    // The real finger that currently acts as mouse button 0. Other fingers do not move the mouse
    // until it is released.
    std::optional<std::int64_t> postedMouseFinger;

    struct LastTap {
        Vector2 position;
        // Far enough in the past that the first tap is not taken for a second one.
        double time = -1e9;
        int count = 0;
    } lastTap;

    // Restores the switches to their defaults too, but keeps the back end and the registration
    // fields.
    void ResetFrameState() {
        posted.clear();
        carried.clear();
        fingers.clear();
        touches.clear();
        mousePosition = {};
        scroll = {};
        buttonHeld = {};
        buttonDown = {};
        buttonUp = {};
        keysHeld.clear();
        keysDown.clear();
        keysUp.clear();
        inputString.clear();
        postedMouseTouch = false;
        postedMouseFinger.reset();
        lastTap = {};
        multiTouch = true;
        simulateMouse = true;
    }
};

State& S() {
    // Never destroyed: components may still reach it from static destructors at exit.
    static auto* state = new State();
    return *state;
}

// Cheap when nothing changed, so queries can call it each time. A new epoch drops old input and
// the running script, then registers Update with the engine again. The first call may find the
// epochs equal and then only registers.
void EnsureAttached() {
    State& s = S();
    const std::uint64_t epoch = Engine::Instance().Epoch();
    if (s.registered && s.epoch == epoch) return;
    if (s.epoch != epoch) {
        s.ResetFrameState();
        InputScript::Clear();
    }
    s.epoch = epoch;
    // Both fields are set before AddSystem, so a nested call would return early instead of
    // registering twice.
    s.registered = true;
    Engine::Instance().AddSystem(FramePhase::Input, [] { Input::Update(); }, Input::UPDATE_ORDER);
}

// Finds held fingers only: a lifted one stays in the list until the next update, and a new down of
// the same device must not revive it.
Finger* FindFinger(std::int64_t device) {
    for (Finger& f : S().fingers) {
        if (f.device == device && f.held) return &f;
    }
    return nullptr;
}

// Takes the lowest id not in the list. With ids 0 and 2 in use the next finger gets 1. A finger
// that ended this frame still occupies its id, so readers never see two touches with the same one.
int FreeFingerId() {
    const auto used = [](int id) {
        return std::any_of(S().fingers.begin(), S().fingers.end(), [id](const Finger& f) { return f.id == id; });
    };
    int id = 0;
    while (used(id)) ++id;
    return id;
}

bool AnyVisibleHeld() {
    return std::any_of(S().fingers.begin(), S().fingers.end(), [](const Finger& f) { return f.visible && f.held; });
}

// Returns false when the event must wait for the next frame.
bool ApplyFinger(const InputEvent& e, FrameMarks& marks, double now) {
    State& s = S();
    const bool fromMouse = e.device == MOUSE_DEVICE;
    Finger* finger = FindFinger(e.device);
    const bool touched = marks.fingers.count(e.device) > 0;
    switch (e.type) {
        case InputEvent::Type::FingerDown: {
            // The device already moved or lifted in this frame; its new touch starts in the next
            // one.
            if (touched) return false;
            if (finger) {  // a second down without an up: take it as a move
                finger->position = e.position;
                finger->pressure = e.pressure;
                return true;
            }
            Finger f;
            f.device = e.device;
            f.id = FreeFingerId();
            f.position = f.reported = f.raw = e.position;
            f.lastMove = now;
            f.pressure = e.pressure;
            f.fromMouse = fromMouse;
            // With multi-touch off, a finger that lands while another visible one is held stays
            // hidden for its whole life, even if the switch is turned on later.
            f.visible = s.multiTouch || !AnyVisibleHeld();
            f.began = true;
            const bool nearLast = Vector2::Distance(e.position, s.lastTap.position) <= Input::TAP_RADIUS;
            // Counts on from the last tap if this down is near it in both time and place: after a
            // tap with count 1 the next gets 2. Otherwise it starts again at 1.
            f.tapCount = (now - s.lastTap.time <= Input::TAP_INTERVAL && nearLast) ? s.lastTap.count + 1 : 1;
            s.fingers.push_back(f);
            marks.fingers.insert(e.device);
            return true;
        }
        case InputEvent::Type::FingerMove:
            // Events for a finger that is not held, such as one already cancelled, are dropped as
            // done.
            if (!finger) return true;
            // Waits so that the Began touch is reported at the place where it landed. Several
            // moves in a later frame merge into the last one.
            if (finger->began) return false;
            finger->position = e.position;
            finger->pressure = e.pressure;
            marks.fingers.insert(e.device);
            return true;
        case InputEvent::Type::FingerUp:
        case InputEvent::Type::FingerCancel:
            if (!finger) return true;
            // A down and up posted together thus take two frames: Began in the first, Ended in the
            // second.
            if (finger->began) return false;
            if (e.type == InputEvent::Type::FingerUp) finger->position = e.position;
            finger->held = false;
            finger->ended = true;
            finger->canceled = e.type == InputEvent::Type::FingerCancel;
            marks.fingers.insert(e.device);
            return true;
        default: return true;
    }
}

bool ApplyButton(const InputEvent& e, FrameMarks& marks) {
    State& s = S();
    // The pointer moves even when the button change itself is ignored or has to wait.
    s.mousePosition = e.position;
    if (e.button < 0 || e.button >= BUTTON_COUNT) return true;
    const auto b = static_cast<std::size_t>(e.button);
    // A repeated press or release changes nothing and sets no edge.
    if (s.buttonHeld[b] == e.down) return true;
    if (marks.buttons[b]) return false;
    marks.buttons[b] = true;
    s.buttonHeld[b] = e.down;
    (e.down ? s.buttonDown : s.buttonUp)[b] = true;
    return true;
}

// Adds the control characters for keys that edit text; ordinary characters come in through Text
// events.
void TypeKeyText(const std::string& key) {
    if (key == "backspace") S().inputString += '\b';
    if (key == "return" || key == "keypad enter") S().inputString += '\n';
}

bool ApplyKey(const InputEvent& e, FrameMarks& marks) {
    State& s = S();
    const std::string key = NormalizeKey(e.text);
    if (key.empty()) return true;
    const bool held = s.keysHeld.count(key) > 0;
    // A repeat types again but sets no new down edge and does not use up the key's one change for
    // this frame.
    if (e.down && (e.repeat || held)) {
        TypeKeyText(key);
        return true;
    }
    // A release without a known press, for example after everything was cancelled, is dropped.
    if (!e.down && !held) return true;
    // For down, up, down in one frame, the press shows now, the release in the next frame and the
    // second press in the one after.
    if (marks.keys.count(key)) return false;
    marks.keys.insert(key);
    if (e.down) {
        s.keysHeld.insert(key);
        s.keysDown.insert(key);
        TypeKeyText(key);
    } else {
        s.keysHeld.erase(key);
        s.keysUp.insert(key);
    }
    return true;
}

// Turns "cancel everything" into one release per channel, in the queue's place.
std::vector<InputEvent> ExpandCancelAll() {
    State& s = S();
    std::vector<InputEvent> out;
    for (const Finger& f : s.fingers) {
        if (f.held) out.push_back(InputEvent::FingerCancel(f.device));
    }
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        // Passing the current position keeps the release from moving the pointer.
        if (s.buttonHeld[static_cast<std::size_t>(b)]) out.push_back(InputEvent::MouseButton(b, false, s.mousePosition));
    }
    for (const std::string& key : s.keysHeld) out.push_back(InputEvent::Key(key, false));
    return out;
}

// The channel an event belongs to, so that once one event of a channel waits, every
// later event of it waits too and their order is kept.
bool Blocked(const InputEvent& e, const FrameMarks& marks) {
    switch (e.type) {
        case InputEvent::Type::FingerDown:
        case InputEvent::Type::FingerMove:
        case InputEvent::Type::FingerUp:
        case InputEvent::Type::FingerCancel: return marks.blockedFingers.count(e.device) > 0;
        case InputEvent::Type::MouseButton:
            return e.button >= 0 && e.button < BUTTON_COUNT && marks.blockedButtons[static_cast<std::size_t>(e.button)];
        case InputEvent::Type::Key: return marks.blockedKeys.count(NormalizeKey(e.text)) > 0;
        default: return false;
    }
}

// Called only for events that an Apply function refused. ApplyButton never refuses an out-of-range
// button, so the index needs no check here.
void Block(const InputEvent& e, FrameMarks& marks) {
    if (e.type == InputEvent::Type::MouseButton) {
        marks.blockedButtons[static_cast<std::size_t>(e.button)] = true;
    } else if (e.type == InputEvent::Type::Key) {
        marks.blockedKeys.insert(NormalizeKey(e.text));
    } else {
        marks.blockedFingers.insert(e.device);
    }
}

// Applies the queue in order. An event that must wait goes to carried and blocks its channel for
// the rest of the frame, while other channels go on. Pointer moves, scrolling and text have no
// channel and so never wait.
void ProcessEvents(double now) {
    State& s = S();
    std::vector<InputEvent> queue = std::move(s.carried);
    s.carried.clear();
    for (auto& e : s.posted) queue.push_back(std::move(e));
    s.posted.clear();

    FrameMarks marks;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        InputEvent e = queue[i];
        if (e.type == InputEvent::Type::CancelAll) {
            auto releases = ExpandCancelAll();
            // Inserted right behind the cancel, so the releases run before any event posted after
            // it. They obey the same rules: a key pressed in this frame is released in the next.
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(i) + 1, releases.begin(), releases.end());
            continue;
        }
        if (Blocked(e, marks)) {
            s.carried.push_back(std::move(e));
            continue;
        }
        bool done = true;
        switch (e.type) {
            case InputEvent::Type::FingerDown:
            case InputEvent::Type::FingerMove:
            case InputEvent::Type::FingerUp:
            case InputEvent::Type::FingerCancel: done = ApplyFinger(e, marks, now); break;
            case InputEvent::Type::MouseMove: s.mousePosition = e.position; break;
            case InputEvent::Type::MouseButton: done = ApplyButton(e, marks); break;
            case InputEvent::Type::MouseScroll: s.scroll += e.delta; break;
            case InputEvent::Type::Key: done = ApplyKey(e, marks); break;
            case InputEvent::Type::Text: s.inputString += e.text; break;
            case InputEvent::Type::CancelAll: break;
        }
        if (!done) {
            Block(e, marks);
            s.carried.push_back(std::move(e));
        }
    }
}

// Must run after ProcessEvents, as it compares each finger's new position with the one reported
// last and then stores the new one for the next frame.
void BuildTouches(double now) {
    State& s = S();
    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.rawPosition = f.raw;
        t.pressure = f.pressure;
        t.tapCount = f.tapCount;
        t.fromMouse = f.fromMouse;
        const bool moved = f.position != f.reported;
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.ended) {
            // An end takes precedence over movement, but deltaPosition still holds the last step.
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        if (!f.began) {
            t.deltaPosition = f.position - f.reported;
            // Measures from the last movement, not the last frame. A finger down at 1.00 and still
            // at 1.02 reports 0.02; if it moves at 1.04 it reports 0.04, and counting restarts
            // there.
            t.deltaTime = static_cast<float>(now - f.lastMove);
            if (moved) f.lastMove = now;
        }
        f.reported = f.position;
        // Only a finger lifted close to where it landed counts as a tap; a drag or a cancel leaves
        // the previous tap in place.
        if (f.ended && !f.canceled && Vector2::Distance(f.position, f.raw) <= Input::TAP_RADIUS) {
            s.lastTap = {f.position, now, f.tapCount};
        }
        if (f.visible) s.touches.push_back(t);
    }
}

}  // namespace

int Input::TouchCount() {
    EnsureAttached();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    EnsureAttached();
    const auto& touches = S().touches;
    // A bad index is logged and answered with a default Touch, so callers need not expect an
    // exception.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

// The span looks into the shared list, which the next update rebuilds; copy the touches to keep
// them longer.
std::span<const Touch> Input::Touches() {
    EnsureAttached();
    return S().touches;
}

bool Input::MultiTouchEnabled() {
    EnsureAttached();
    return S().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    EnsureAttached();
    State& s = S();
    if (s.multiTouch == enabled) return;
    s.multiTouch = enabled;
    if (enabled) return;
    // The visible finger that went down first stays; the others get a cancel, which readers see
    // after the next update.
    bool first = true;
    for (Finger& f : s.fingers) {
        if (!f.visible || !f.held) continue;
        if (first) {
            first = false;
            continue;
        }
        // The device still holds it; its later events find no finger and are dropped.
        s.posted.push_back(InputEvent::FingerCancel(f.device));
    }
}

bool Input::SimulateMouseWithTouches() {
    EnsureAttached();
    return S().simulateMouse;
}

void Input::SetSimulateMouseWithTouches(bool enabled) {
    EnsureAttached();
    State& s = S();
    if (s.simulateMouse == enabled) return;
    s.simulateMouse = enabled;
    // With translation off, the mouse release would no longer end this touch, so it is cancelled
    // here.
    if (!enabled && s.postedMouseTouch) {
        s.posted.push_back(InputEvent::FingerCancel(MOUSE_DEVICE));
        s.postedMouseTouch = false;
    }
}

bool Input::TouchSupported() { return Backend().TouchSupported(); }

Vector3 Input::MousePosition() {
    EnsureAttached();
    return Vector3(S().mousePosition);
}

Vector2 Input::MouseScrollDelta() {
    EnsureAttached();
    return S().scroll;
}

namespace {
// The caller takes the reference before EnsureAttached runs. That works because a reset clears the
// State's members in place and never replaces the State.
bool ButtonFlag(const std::array<bool, BUTTON_COUNT>& flags, int button) {
    EnsureAttached();
    return button >= 0 && button < BUTTON_COUNT && flags[static_cast<std::size_t>(button)];
}
bool KeyIn(const std::set<std::string>& keys, std::string_view name) {
    EnsureAttached();
    return keys.count(NormalizeKey(name)) > 0;
}
}  // namespace

bool Input::GetMouseButton(int button) { return ButtonFlag(S().buttonHeld, button); }
bool Input::GetMouseButtonDown(int button) { return ButtonFlag(S().buttonDown, button); }
bool Input::GetMouseButtonUp(int button) { return ButtonFlag(S().buttonUp, button); }
bool Input::MousePresent() { return Backend().MousePresent(); }

bool Input::GetKey(std::string_view name) { return KeyIn(S().keysHeld, name); }
bool Input::GetKeyDown(std::string_view name) { return KeyIn(S().keysDown, name); }
bool Input::GetKeyUp(std::string_view name) { return KeyIn(S().keysUp, name); }

// Fingers count only through the mouse button that Post may simulate for them.
bool Input::AnyKey() {
    EnsureAttached();
    const State& s = S();
    return !s.keysHeld.empty() || std::any_of(s.buttonHeld.begin(), s.buttonHeld.end(), [](bool b) { return b; });
}

bool Input::AnyKeyDown() {
    EnsureAttached();
    const State& s = S();
    return !s.keysDown.empty() || std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool b) { return b; });
}

const std::string& Input::InputString() {
    EnsureAttached();
    return S().inputString;
}

// Only queues: queries show the event after the next Update.
void Input::Post(InputEvent event) {
    EnsureAttached();
    State& s = S();
    using T = InputEvent::Type;
    const bool fingerEvent = event.type == T::FingerDown || event.type == T::FingerMove || event.type == T::FingerUp ||
                             event.type == T::FingerCancel;
    // A real device with this id would share the channel of the touch made from the mouse.
    if (fingerEvent && event.device == MOUSE_DEVICE) {
        Log::Error("Input::Post: finger device id " + std::to_string(event.device) + " is reserved for the mouse");
        return;
    }
    // The mouse and the first finger stand in for each other, translated here, in posting
    // order, so that each side keeps its own channel.
    std::vector<InputEvent> extra;
    if (s.simulateMouse) {
        // Events marked fromTouch already come from a finger; turning them into a touch again
        // would double it.
        if (event.type == T::MouseButton && event.button == 0 && !event.fromTouch) {
            if (event.down && !s.postedMouseTouch) {
                extra.push_back(InputEvent::FingerDown(MOUSE_DEVICE, event.position));
                s.postedMouseTouch = true;
            } else if (!event.down && s.postedMouseTouch) {
                extra.push_back(InputEvent::FingerUp(MOUSE_DEVICE, event.position));
                s.postedMouseTouch = false;
            }
        } else if (event.type == T::MouseMove && !event.fromTouch && s.postedMouseTouch) {
            extra.push_back(InputEvent::FingerMove(MOUSE_DEVICE, event.position));
        } else if (fingerEvent) {
            // The first finger takes the mouse and keeps it until its up or cancel. A second down
            // of the same finger adds no further press.
            if (event.type == T::FingerDown && !s.postedMouseFinger) {
                s.postedMouseFinger = event.device;
                extra.push_back(InputEvent::MouseButton(0, true, event.position, true));
            } else if (s.postedMouseFinger == event.device) {
                if (event.type == T::FingerMove) {
                    extra.push_back(InputEvent::MouseMove(event.position, true));
                } else if (event.type != T::FingerDown) {
                    // A cancel brings no usable position, so the button is released where the
                    // pointer last was.
                    const Vector2 at = event.type == T::FingerUp ? event.position : s.mousePosition;
                    extra.push_back(InputEvent::MouseButton(0, false, at, true));
                    s.postedMouseFinger.reset();
                }
            }
        }
    }
    // The cancel itself releases the simulated touch and button when it is processed; clearing
    // these marks lets the next press or finger start a new pair.
    if (event.type == T::CancelAll) {
        s.postedMouseTouch = false;
        s.postedMouseFinger.reset();
    }
    s.posted.push_back(std::move(event));
    // Added straight to the queue and not through Post, so a translated event is not translated
    // back.
    for (auto& e : extra) s.posted.push_back(std::move(e));
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
    EnsureAttached();
    // A null argument selects the headless back end, so the pointer is never null. The old back
    // end is destroyed here, which ends any reference obtained from Backend.
    S().backend = backend ? std::move(backend) : std::make_unique<HeadlessInputBackend>();
}

InputBackend& Input::Backend() { return *S().backend; }

void Input::Attach() { EnsureAttached(); }

void Input::Update() {
    EnsureAttached();
    State& s = S();
    const double now = Time::UnscaledTime();

    // Last frame's per-frame state goes; ended fingers leave the list.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended && !f.held; });
    // Must come before the queue runs, because the moves and ups put off last frame wait for this
    // flag to clear.
    for (Finger& f : s.fingers) f.began = false;
    s.buttonDown = {};
    s.buttonUp = {};
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = {};
    s.inputString.clear();

    // Scripted gestures first: a window test plays them with the real pointer, whose
    // events the back end then reports in this same update.
    InputScript::Step();
    s.backend->Poll();
    // Runs after the script and the back end, so that what they post takes effect in this same
    // frame.
    ProcessEvents(now);
    BuildTouches(now);
}

}  // namespace engine
