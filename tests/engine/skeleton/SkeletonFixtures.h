// Small skeletons for the runtime's tests, given in place.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace skeleton_test {

// Two bones (root, arm), two slots; "one" lasts 1 s with events at 0.25 and 1.0; "other"
// keys only the arm's translation; "spin" only the arm's rotation; "half" lasts 0.5 s.
inline const char* const BASIC = R"({
  "name": "basic",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 10}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "open"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"width": 2, "height": 1}},
      "hand": {"open": {"shape": "ellipse", "color": "#00FF00"}, "fist": {"shape": "rectangle"}}
    }
  },
  "events": {"ping": {"int": 7, "string": "default"}},
  "animations": {
    "one": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
            "events": [{"time": 0.25, "name": "ping"}, {"time": 1.0, "name": "ping", "string": "last"}]},
    "other": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 2, "y": 0}]}}},
    "spin": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 80}]}}},
    "half": {"duration": 0.5, "slots": {"hand": {"attachment": [{"time": 0, "name": "fist"}]}}}
  }
})";

inline std::shared_ptr<engine::SkeletonData> Read(const char* json) {
    std::string error;
    auto data = engine::SkeletonJson::ReadText(json, "test", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace skeleton_test
