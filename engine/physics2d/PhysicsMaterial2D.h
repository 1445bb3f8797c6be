// PhysicsMaterial2D: how a 2D collider rubs and bounces. Box2D mixes two colliders'
// values as sqrt(friction a * friction b) and max(bounciness a, bounciness b).
//
//   collider->SetSharedMaterial(PhysicsMaterial2D{.friction = 0.0f, .bounciness = 0.8f});
#pragma once

namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0 stops dead, 1 keeps all of the speed
};

}  // namespace engine
