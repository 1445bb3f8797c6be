// UiParticleTrail: a trail of small pictures on a canvas, shed by the object it sits on
// while it moves: each picture stays where it was shed, fades and shrinks over its
// lifetime. Stopped, it sheds no more and the last pictures fade out; with
// destroyWhenDone its object goes once they have.
//
//   auto* trail = ui::CreateUiObject("Trail", &letter->GetTransform())->AddComponent<UiParticleTrail>();
//   trail->look = star; trail->space = &storage;     // pictures go under `storage`
//   trail->Detach(storage);                          // the letter may go, its trail fades out
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiParticleTrail : public engine::Behaviour {
public:
    engine::PlaceholderLook look;     // each picture; its size is the picture's at birth
    float rateOverTime = 40.0f;       // pictures a second while emitting
    float lifetime = 0.45f;           // seconds
    float endScale = 0.3f;            // of the birth size, at death
    engine::Ref<engine::Transform> space;  // where the pictures are put (this object's parent without one)
    bool emitting = true;
    bool destroyWhenDone = false;

    // Stops shedding; the pictures shed already fade out.
    void Stop() { emitting = false; }
    // Moves under `parent` keeping its place, stops, and goes once its pictures have.
    void Detach(engine::Transform& parent);
    int ParticleCount() const { return static_cast<int>(pieces_.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Piece {
        engine::Ref<engine::GameObject> object;
        float age = 0.0f;
    };
    void Shed();
    std::vector<Piece> pieces_;
    float carry_ = 0.0f;
};
