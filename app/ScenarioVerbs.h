// ScenarioVerbs: script verbs that look at the running game instead of touching it, so
// that a headless run can play a feature from the start and check what came of it.
//
//   tap-object Play Button        taps the centre of the active object of that name
//                                 (see TouchPoint), or where the centre is covered, a
//                                 point of it that a finger reaches (see ReachablePoint);
//                                 a slash separates a path from a root
//                                 ("Console/Button-Logs"), "\/" is a slash inside a name
//                                 ("Button-A\/B") and "\\" a backslash
//   drag-object Bottle Baby over 0.5   drags from one object's centre to another's (a
//                                 press where an object is picks up what stands in front)
//   drag-object Bottle 270 300    ... or to a screen point
//   expect-scene MainRoom         the active scene's name
//   expect-object CoinsBar        an active object of that name exists
//   expect-log Analytics Tracker  some line logged so far holds the text
//   expect-saved Coins 110        the saved-data store holds the key (with that text)
//   screenshot shots/room.png     a PNG of this frame, written after it is drawn
//   expect-pixel 270 480 #FFCC00 8  a pixel of the last drawn frame (origin bottom-left),
//                                 each channel within the tolerance (default 0)
//
// A check that fails logs "script check failed (line N): ..." as an error; the run's exit
// code is then 1 (Failures() > 0).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace app {

class ScenarioVerbs {
public:
    // Registers the verbs with the ScriptPlayer and starts recording the log.
    static void Register();
    static int Failures();

    // Where a finger touches an object shown in `rect` around `centre` (screen pixels): the
    // centre, or where that lies off screen, the centre of the part of `rect` that shows,
    // as a finger (and a mouse in a window) touches only what shows. The screen's
    // outermost pixels count as off screen: a window has no pixel past them. `shows` is
    // false when no part is on screen; the centre is returned then.
    // The names of a written object name, from a root down to the object itself: split at
    // each slash, with "\/" kept as a slash and "\\" as a backslash. Empty when a part
    // is empty.
    static std::vector<std::string> NameParts(const std::string& written);

    static engine::Vector2 TouchPoint(const engine::Rect& rect, engine::Vector2 centre, int screenWidth, int screenHeight,
                                      bool& shows);
    // Where in the part of an object that shows (`shown`, screen pixels) a finger reaches it
    // rather than something in front: `first` when `reaches` holds there, else the nearest
    // to it of a grid of whole-pixel points across `shown` where it holds; none when it
    // holds nowhere.
    static std::optional<engine::Vector2> ReachablePoint(const engine::Rect& shown, engine::Vector2 first,
                                                         const std::function<bool(engine::Vector2)>& reaches);
};

}  // namespace app
