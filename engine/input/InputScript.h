// InputScript: whole gestures turned into touch phases over the following frames, for
// headless runs (`bibbles --script FILE`) and tests.
//
//   InputScript::RegisterVerbs();       // once, before the script runs (the executable)
//   // script lines:   1.0 tap 540 960
//   //                 2.0 drag 100 100 500 100 500 900 over 0.5
//   //                 3.0 hold 540 960 1.2
//   //                 4.0 key escape
//   //                 5.0 text Hello there
//   InputScript::Tap({540, 960});       // the same from code
//
// Coordinates are screen pixels, origin bottom-left (the headless screen is 1080 x 1920).
// A gesture starts at the next input update: tap is Began there and Ended on the update
// after; drag is Began on its first point, Moved along the polyline by arc length over
// its duration (default DEFAULT_DRAG_SECONDS) until it sits on the last point, then Ended
// there on the next update (so the Moved deltas sum to last - first point); hold is Began,
// Stationary for its seconds, then Ended. Each gesture is its own finger, so gestures
// that overlap in time are multi-touch. Points are whole pixels (a real pointer reports
// no fractions), so a scripted gesture lands exactly where a mouse would. `key NAME` is down for one frame; `text` types
// the rest of its line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputScript {
public:
    static constexpr float DEFAULT_DRAG_SECONDS = 0.3f;

    // Registers tap, drag, hold, key and text with the ScriptPlayer.
    static void RegisterVerbs();

    static void Tap(Vector2 position);
    // At least two points; seconds <= 0 moves to the last point on the first update after Began.
    static void Drag(std::vector<Vector2> points, float seconds = DEFAULT_DRAG_SECONDS);
    static void Hold(Vector2 position, float seconds);
    static void Key(std::string name);
    static void Text(std::string text);

    // Where the finger events of gestures go: by default straight into the input system.
    // A window test hands them to a sink that plays them with a real pointer, which then
    // reaches the game through the window's own events. nullptr restores the default.
    using FingerSink = std::function<void(const InputEvent&)>;
    static void SetFingerSink(FingerSink sink);

    // Gestures that have not ended yet.
    static int PendingCount();
    static void Clear();
    // Posts this frame's events of every gesture; called by the input update.
    static void Step();
};

}  // namespace engine
