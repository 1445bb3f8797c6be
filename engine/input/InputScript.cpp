/*
 * Plays scripted gestures as input events spread over several steps. The script verbs check their
 * words and call the same public functions that code uses, and those put a gesture in one shared
 * list. Each Step moves every listed gesture on by one stage and then removes the finished ones,
 * so gestures queued together run side by side, not one after another. Finger events go to the
 * sink when one is set, while keys and text go straight to Input.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ScriptPlayer.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Finger ids of scripted gestures; far from what any device hands out.
constexpr std::int64_t SCRIPT_DEVICE_BASE = -(std::int64_t{1} << 40);

struct Gesture {
    enum class Kind { Tap, Drag, Hold, Key, Text } kind = Kind::Tap;
    std::vector<Vector2> points;
    float seconds = 0.0f;
    std::string text;
    std::int64_t device = 0;
    int step = 0;
    // Set when the finger goes down, not when the gesture is queued, so waiting for the first step
    // does not shorten it.
    double start = 0.0;
    bool atEnd = false;
    bool done = false;
};

struct ScriptState {
    std::vector<Gesture> gestures;
    std::int64_t nextDevice = 0;
};

ScriptState& G() {
    static ScriptState state;
    return state;
}

// Empty until SetFingerSink is called; setting an empty sink sends fingers to Input again.
InputScript::FingerSink& Sink() {
    static InputScript::FingerSink sink;
    return sink;
}

void PostFinger(const InputEvent& event) {
    if (Sink()) {
        Sink()(event);
    } else {
        Input::Post(event);
    }
}

Vector2 WholePixels(Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

void Queue(Gesture gesture) {
    Input::Attach();
    // Ids count downwards from the base, and the counter is not reset by Clear, so simultaneous
    // gestures never share a finger.
    gesture.device = SCRIPT_DEVICE_BASE - G().nextDevice++;
    G().gestures.push_back(std::move(gesture));
}

// The point at `fraction` of the polyline's length.
Vector2 PointAlong(const std::vector<Vector2>& points, float fraction) {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector2::Distance(points[i - 1], points[i]);
    // A path whose points all coincide has no length to divide, so it stays at its first point
    // until the end.
    if (fraction >= 1.0f || total <= 0.0f) return fraction >= 1.0f ? points.back() : points.front();
    float left = fraction * total;
    // Walks the segments, using up the distance left. For (0,0), (100,0), (100,300) at 0.5 the
    // total is 400 and 200 is left; the first segment takes 100, and the remaining 100 of 300
    // gives (100,100). Segments of zero length are skipped to avoid dividing by zero.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float segment = Vector2::Distance(points[i - 1], points[i]);
        if (left <= segment && segment > 0.0f) return Vector2::Lerp(points[i - 1], points[i], left / segment);
        left -= segment;
    }
    // Reached when rounding leaves a little distance over after the last segment.
    return points.back();
}

// Performs one stage of a gesture. Text ends in a single step; a key goes down in one step and up
// in the next; a finger goes down first and is measured against the clock from then on.
void Advance(Gesture& g, double now) {
    using Kind = Gesture::Kind;
    const int step = g.step++;
    if (g.kind == Kind::Text) {
        Input::Post(InputEvent::Text(g.text));
        g.done = true;
        return;
    }
    if (g.kind == Kind::Key) {
        Input::Post(InputEvent::Key(g.text, step == 0));
        g.done = step > 0;
        return;
    }
    if (step == 0) {
        PostFinger(InputEvent::FingerDown(g.device, WholePixels(g.points.front())));
        g.start = now;
        return;
    }
    const double elapsed = now - g.start;
    switch (g.kind) {
        case Kind::Tap: g.done = true; break;
        // The small tolerance keeps a rounding error in the time difference from holding the
        // finger one step longer.
        case Kind::Hold: g.done = elapsed + 1e-6 >= g.seconds; break;
        case Kind::Drag:
            // The arrival at the last point and the release are separate steps. A 0.5 second drag
            // stepped at 0, 0.25 and 0.5 goes down, moves halfway, moves to the end, and lifts on
            // the step after. With zero seconds it still goes down, moves and lifts in three
            // steps.
            if (!g.atEnd) {
                const float fraction = g.seconds > 0.0f ? static_cast<float>(elapsed / g.seconds) : 1.0f;
                g.atEnd = fraction >= 1.0f - 1e-6f;
                PostFinger(InputEvent::FingerMove(g.device, WholePixels(PointAlong(g.points, g.atEnd ? 1.0f : fraction))));
                return;
            }
            g.done = true;
            break;
        default: break;
    }
    if (g.done) PostFinger(InputEvent::FingerUp(g.device, WholePixels(g.points.back())));
}

std::optional<float> Number(const std::string& word) {
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a finite number: "12px", "inf" and an empty word are all refused.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads numbers from args[from, to) into `out`; false on the first word that is not one.
bool Numbers(const std::vector<std::string>& args, std::size_t from, std::size_t to, std::vector<float>& out) {
    for (std::size_t i = from; i < to; ++i) {
        auto n = Number(args[i]);
        if (!n) return false;
        out.push_back(*n);
    }
    return true;
}

std::string Join(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

// Seconds a gesture lasts: 0 for a negative or non-finite request, so that it ends.
float Duration(float seconds) { return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f; }

void Refuse(const char* verb, const char* form, const std::vector<std::string>& args) {
    Log::Error(std::string("script: '") + verb + "' takes " + form + ", not '" + Join(args) + "'");
}

void TapVerb(const std::vector<std::string>& args) {
    std::vector<float> n;
    if (args.size() != 2 || !Numbers(args, 0, 2, n)) return Refuse("tap", "X Y", args);
    InputScript::Tap({n[0], n[1]});
}

void DragVerb(const std::vector<std::string>& args) {
    std::size_t end = args.size();
    float seconds = InputScript::DEFAULT_DRAG_SECONDS;
    std::vector<float> n;
    // The optional ending is cut off before the coordinates are counted, so "0 0 100 0 over 2"
    // leaves four numbers and a duration of 2.
    if (end >= 2 && args[end - 2] == "over") {
        auto s = Number(args[end - 1]);
        if (!s || *s < 0.0f) return Refuse("drag", "X1 Y1 X2 Y2 [more points] [over SECONDS]", args);
        seconds = *s;
        end -= 2;
    }
    // At least two points, in complete pairs; this also keeps n[i + 1] below within range.
    if (end < 4 || end % 2 != 0 || !Numbers(args, 0, end, n)) {
        return Refuse("drag", "X1 Y1 X2 Y2 [more points] [over SECONDS]", args);
    }
    std::vector<Vector2> points;
    for (std::size_t i = 0; i < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
    InputScript::Drag(std::move(points), seconds);
}

void HoldVerb(const std::vector<std::string>& args) {
    std::vector<float> n;
    if (args.size() != 3 || !Numbers(args, 0, 3, n) || n[2] < 0.0f) return Refuse("hold", "X Y SECONDS", args);
    InputScript::Hold({n[0], n[1]}, n[2]);
}

}  // namespace

void InputScript::RegisterVerbs() {
    ScriptPlayer& player = ScriptPlayer::Instance();
    player.On("tap", TapVerb);
    player.On("drag", DragVerb);
    player.On("hold", HoldVerb);
    player.On("key", [](const std::vector<std::string>& args) {
        if (args.empty()) return Refuse("key", "a key name", args);
        // Joining the words lets a key name contain a space: "left" and "shift" become "left
        // shift".
        InputScript::Key(Join(args));
    });
    player.On("text", [](const std::vector<std::string>& args) { InputScript::Text(Join(args)); });
}

void InputScript::Tap(Vector2 position) { Queue({.kind = Gesture::Kind::Tap, .points = {position}}); }

void InputScript::Drag(std::vector<Vector2> points, float seconds) {
    if (points.size() < 2) {
        Log::Error("InputScript::Drag needs at least two points, got " + std::to_string(points.size()));
        return;
    }
    Queue({.kind = Gesture::Kind::Drag, .points = std::move(points), .seconds = Duration(seconds)});
}

void InputScript::Hold(Vector2 position, float seconds) {
    Queue({.kind = Gesture::Kind::Hold, .points = {position}, .seconds = Duration(seconds)});
}

void InputScript::Key(std::string name) { Queue({.kind = Gesture::Kind::Key, .text = std::move(name)}); }

void InputScript::Text(std::string text) { Queue({.kind = Gesture::Kind::Text, .text = std::move(text)}); }

void InputScript::SetFingerSink(FingerSink sink) { Sink() = std::move(sink); }

// Counts gestures already under way as well as those not yet started.
int InputScript::PendingCount() { return static_cast<int>(G().gestures.size()); }

void InputScript::Clear() { G().gestures.clear(); }

void InputScript::Step() {
    auto& gestures = G().gestures;
    // The time is read once so that all gestures advance to the same moment.
    const double now = Time::UnscaledTime();
    for (Gesture& g : gestures) Advance(g, now);
    // Removal waits until the loop is over, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(gestures, [](const Gesture& g) { return g.done; });
}

}  // namespace engine
