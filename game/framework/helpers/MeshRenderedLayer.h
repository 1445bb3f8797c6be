// MeshRenderedLayer: sets the sorting order of its object's renderer when it starts.
#pragma once

#include "engine/core/Component.h"

class MeshRenderedLayer : public engine::Behaviour {
public:
    int orderInLayer = 0;

    void Start() override;
};
