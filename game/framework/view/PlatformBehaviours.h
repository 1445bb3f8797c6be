// Small lifetime and platform components: DestroySelf (gone after its timer), DestroyTimer
// (gone a set time after DestroyIn), DestroyIfInvisible (gone once no camera draws it),
// DontDestroy (kept across scene loads), GlobalVariables (a run-wide counter), DragThreshold (the pointer's drag threshold scaled to
// the screen's density), FramerateTarget (the frame rate for the display's refresh rate),
// Dragging (a finger pulls a physics body through a spring), IntroSoundController (the
// intro's sound, called by its animation) and IosAndroidGraphicsSwap (the platform's picture).
//
//   go->AddComponent<DestroySelf>()->timer = 2.0f;
//   int pixels = DragThreshold::PixelDrag(8, 100, 420);        // 34
//   auto choice = FramerateTarget::ForRefreshRate(90);          // vsync off, 90 a second
//   dragging->dragObject(ball, touch); ... dragging->stopDragging();
#pragma once

#include <memory>

#include "engine/animator/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"

class WrenTouch;

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class Rigidbody;
class SpringJoint;
}  // namespace engine
namespace engine::ui {
class EventSystem;
class Image;
}  // namespace engine::ui

class DestroySelf : public engine::Behaviour {
public:
    float timer = 1.0f;  // seconds; a negative start keeps the object
    void Update() override;
};

class DestroyTimer : public engine::Behaviour {
public:
    float time = 0.0f;
    float timer = 0.0f;
    bool begin = false;
    // Counts on from the time already run: the timer is never reset.
    void DestroyIn(float seconds) {
        time = seconds;
        begin = true;
    }
    void Update() override;
};

class DestroyIfInvisible : public engine::Behaviour {
public:
    void OnBecameInvisible() override;
};

class DontDestroy : public engine::Behaviour {
public:
    void Start() override;
};

// A run-wide creature counter that nothing reads yet; Initialize puts it back to 0.
class GlobalVariables {
public:
    static int animalCount() { return animalCount_; }
    static void setAnimalCount(int count) { animalCount_ = count; }
    static void Initialize() { animalCount_ = 0; }

private:
    static inline int animalCount_ = 0;
};

class DragThreshold : public engine::Behaviour {
public:
    engine::ui::EventSystem* eventSystem = nullptr;  // the current one when none is given
    float referenceDPI = 100.0f;
    float referencePixelDrag = 8.0f;

    // referencePixelDrag x dpi / referenceDPI, rounded half to even.
    static int PixelDrag(float referencePixelDrag, float referenceDpi, float screenDpi);
    void UpdatePixelDrag(float screenDpi);
    void Awake() override;
};

class FramerateTarget : public engine::Behaviour {
public:
    static constexpr int MIN_FRAMERATE = 60;

    struct Choice {
        int vSyncCount = 0;       // 0: off; 1: every frame
        int targetFrameRate = MIN_FRAMERATE;
    };
    // At 60 Hz and above vertical sync is off; below it is on (logged). The target is the
    // refresh rate above 60, else 60.
    static Choice ForRefreshRate(float refreshRate);
    // The display's refresh rate (the build setting "target_frame_rate" stands for it here).
    static float DisplayRefreshRate();

    Choice applied;
    void Awake() override;
};

// Moves its object along the camera's view ray of a finger onto the plane at depth `z`; the
// object's spring joint pulls the connected body after it.
class Dragging : public engine::Behaviour {
public:
    std::shared_ptr<WrenTouch> touch;
    engine::SpringJoint* joint = nullptr;  // the object's own, found when it wakes
    bool isDragging = false;
    float z = 0.0f;

    void dragObject(engine::Rigidbody* body, std::shared_ptr<WrenTouch> withTouch);
    void stopDragging();
    // Where the finger at `screen` meets the plane at depth `planeZ`, seen by `camera`.
    static engine::Vector3 PointOnPlane(const engine::Camera& camera, const engine::Vector3& screen, float planeZ);

    void Awake() override;
    void Update() override;
};

// On the intro animation's object it hears the animation's clip events: the event
// PLAY_EVENT plays the sound.
class IntroSoundController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static constexpr const char* PLAY_EVENT = "PlayIntroSound";

    engine::AudioSource* audioPlayer = nullptr;
    std::shared_ptr<engine::AudioClip> intro;

    // Called by the intro's animation.
    void PlayIntroSound();
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

// Shows the Android picture: this build runs as an Android one.
class IosAndroidGraphicsSwap : public engine::Behaviour {
public:
    engine::ui::Image* image = nullptr;
    engine::PlaceholderLook ios;
    engine::PlaceholderLook android;

    void Awake() override;
};
