// The small test skeleton of the animation tests and a reference maker for it.
#pragma once

#include "game/framework/animation/SpineAni.h"

namespace critter_test {

// One bone; "walk" and "idle" last 1 s, "wave" 0.5 s, "hop" 2 s.
inline const char* const SKELETON = R"({
  "name": "critter",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"width": 1, "height": 1}}}},
  "animations": {
    "walk": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "idle": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": 1, "y": 0}]}}},
    "wave": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 45}]}}},
    "hop": {"duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "angle": 10}]}}}
  }
})";

inline SpineAni Ani(const char* name, AnimationTrack track) {
    return SpineAni(AnimationReferenceAsset::Named(name), static_cast<int>(track));
}

}  // namespace critter_test
