// BathShowerHead: the shower above the tub. A tap starts or stops it (only while the tub
// holds its creature and the pinwheel lies idle); while it runs the water and the face
// shampoo wash back step by step, the foam shapes and the background fade, the bubbles pop
// and the tray waits.
//
//   shower->OnClick();   // bound to the head's tap
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Activity::Bathtub {

class BathFacePaintController;
class BathPinwheel;
class BathtubColorController;
class ToyBathtub;

class BathShowerHead : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    static constexpr float WATER_STEP = 0.02f;
    static constexpr float SHAMPOO_STEP = 0.01f;
    static constexpr float LOOP_FADE = 0.5f;

    // --- set with the scene ---
    ToyBathtub* bathtub = nullptr;
    BathtubColorController* colorController = nullptr;
    BathFacePaintController* facePaintController = nullptr;
    engine::ParticleSystem* waterParticles = nullptr;
    engine::ParticleSystem* waterParticles2 = nullptr;
    engine::Transform* pivot = nullptr;
    engine::ParticleSystem* clickParticles = nullptr;
    BathPinwheel* pinwheel = nullptr;
    float washOffAnimationTime = 2.0f;
    float clickRotationAmount = 25.0f;
    float clickRotationTime = 0.5f;

    bool IsPlaying() const { return isPlaying; }

    void Start() override;
    void Update() override;
    void OnClick();
    // The head shows (and takes taps) only while a bath runs.
    void OnBathEntered();
    void OnBathExited();
    void OnPointerClick(engine::ui::PointerEventData&) override { OnClick(); }

private:
    void StartShower();
    void StopShower();
    void FadeLoop();
    void Show(bool on);

    bool isPlaying = false;
    SoundHandle showerLoop;
    engine::Vector3 initialRotation;
};

}  // namespace Activity::Bathtub
