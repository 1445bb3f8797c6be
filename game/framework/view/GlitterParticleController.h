// GlitterParticleController: the face-paint glitter on a creature: its particles show
// while the creature's current skin holds the face-paint attachment of its face slot. The
// activities call UpdateParticleStatus whenever the make-up or the skin may have changed.
//
//   glitter->skeletonRenderer = skeleton; glitter->particleGO = sparkles;
//   glitter->UpdateParticleStatus();
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class SkeletonComponent;
class Skin;
}  // namespace engine

class GlitterParticleController : public engine::Behaviour {
public:
    static constexpr const char* FACE_PAINT_ATTACHMENT = "facepaint face";
    // The creature skeleton's slot that carries the face paint.
    static constexpr const char* CREATURE_FACE_SLOT = "face_l";

    engine::SkeletonComponent* skeletonRenderer = nullptr;
    engine::GameObject* particleGO = nullptr;
    std::string attachmentToCheck = FACE_PAINT_ATTACHMENT;  // the slot's name
    std::shared_ptr<engine::Skin> skinToCheck;

    void UpdateParticleStatus();
};
