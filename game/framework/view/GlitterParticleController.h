// GlitterParticleController: the face-paint glitter on a creature. Until the glitter is
// built, refreshing it only counts the calls.
#pragma once

#include "engine/core/Component.h"

class GlitterParticleController : public engine::Behaviour {
public:
    void UpdateParticleStatus() { ++updateCalls; }
    int updateCalls = 0;
};
