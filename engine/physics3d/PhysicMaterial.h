// PhysicMaterial: how a 3D collider rubs and bounces.
//
//   PhysicMaterial ball{.dynamicFriction = 0.2f, .staticFriction = 0.2f, .bounciness = 0.8f,
//                       .bounceCombine = PhysicMaterialCombine::Maximum};
//   collider->SetMaterial(ball);
//
// Two touching colliders mix their values by the combine mode that ranks higher of the two
// (Average < Minimum < Multiply < Maximum). The simulation has one friction per contact and
// takes the dynamic one.
#pragma once

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 stops dead, 1 keeps all of the speed
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// The mixed value of a and b for the higher-ranking of the two modes.
inline float CombinePhysicMaterial(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    const PhysicMaterialCombine mode = modeA > modeB ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Minimum: return a < b ? a : b;
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return a > b ? a : b;
        default: return (a + b) * 0.5f;
    }
}

}  // namespace engine
