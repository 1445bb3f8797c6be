// MergeObjectParticles: a handful of particle systems that burst together on a merge-game
// object (a merge, a hatch, a tap, a jump, a breaking cloud). Built from the scene's data:
//
//   "merge": {"count": 14, "lifetime": [0.4, 0.8], "speed": [1.5, 3.0], "size": [0.12, 0.28],
//             "colors": ["#FFF6A8", "#FFFFFF"], "gravity": 0.2, "radius": 0.3,
//             "particle": {"shape": "Star"}}
//
// or a list of such entries (one system each); "rate" (particles a second) and "duration"
// make a stream, such as a trail behind something moving.
//
//   auto* burst = MergeObjectParticles::Build(*platform, "MergeParticles", looks["merge"]);
//   burst->PlayParticles(true);   // every system again; false: only those not playing
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

class MergeObjectParticles : public engine::Behaviour {
public:
    static MergeObjectParticles* Build(engine::GameObject& parent, const std::string& name, const nlohmann::json& part);

    void PlayParticles(bool force);
    // Every system stops emitting; what flies dies out.
    void StopParticles();

    std::vector<engine::Ref<engine::ParticleSystem>> particlesSystems;
};
