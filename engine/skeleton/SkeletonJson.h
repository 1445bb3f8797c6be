// SkeletonJson: reads skeleton data from our JSON format (the files under assets/skeletons/).
//
//   std::string error;
//   std::shared_ptr<SkeletonData> data = SkeletonJson::Read(json, "skeletons/cat", &error);
//   if (!data) Log::Error(error);
//
// The format, one object (every field optional unless marked):
//   "name":   text (default: the source name)
//   "pages":  ["body", ...] atlas pages; attachments use the first unless they name one.
//             Without this list there is one page named after the skeleton.
//   "bones":  [{"name"*, "parent" (a bone listed earlier; none for a root), "x", "y",
//              "rotation" (degrees), "scaleX", "scaleY", "length"}]          at least one
//   "slots":  [{"name"*, "bone"*, "attachment" (shown in the setup pose), "color"}]
//             in draw order, back to front
//   "skins":  {"<skin>": {"<slot>": {"<attachment name>": attachment}}}; "default" is the
//             skin every skeleton falls back to
//     attachment: {"type": "region" | "mesh", "shape": "rectangle" | "rounded" |
//             "ellipse" | "triangle" | "capsule", "color", "width", "height", "x", "y"
//             (centre in the bone's space), "rotation", "label", "drawing" (an SVG
//             drawing's resource path, drawn over the rectangle in place of the shape),
//             "page" (a listed page, or null for no atlas), "region" (default: the
//             attachment name)}
//   "events": {"<event>": {"int", "float", "string"}}    defaults of each event's values
//   "animations": {"<animation>": {
//       "duration" (seconds; default: the last key's time),
//       "bones": {"<bone>": {"rotate": [{"time", "angle", "curve"}],
//                            "translate": [{"time", "x", "y", "curve"}],
//                            "scale": [{"time", "x", "y", "curve"}]}},
//       "slots": {"<slot>": {"attachment": [{"time", "name" (null or "" hides)}],
//                            "color": [{"time", "color", "curve"}]}},
//       "events": [{"time", "name"* (a listed event), "int", "float", "string"}]}}
// Colours are HTML texts ("#RRGGBB", "#RRGGBBAA", "red"). A key's "curve" shapes the way
// to the next key: "linear" (default), "stepped", or [cx1, cy1, cx2, cy2]. Bone keys are
// relative to the setup pose (see Animation.h). Key times must not decrease.
//
// Our own runtime: Debian packages no 2D skeletal-animation runtime.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonJson {
public:
    // Null for malformed data, with the reason (naming `sourceName` and the bad field)
    // in `error`. Nothing is logged here.
    static std::shared_ptr<SkeletonData> Read(const nlohmann::json& json, std::string_view sourceName,
                                              std::string* error = nullptr);
    static std::shared_ptr<SkeletonData> ReadText(std::string_view text, std::string_view sourceName,
                                                  std::string* error = nullptr);
};

}  // namespace engine
