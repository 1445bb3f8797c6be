// Small lifetime and platform components: DestroySelf (gone after its timer), DestroyTimer
// (gone a set time after DestroyIn), DestroyIfInvisible (gone once no camera draws it),
// DontDestroy (kept across scene loads), GlobalVariables (a run-wide counter), DragThreshold (the pointer's drag threshold scaled to
// the screen's density) and FramerateTarget (the frame rate for the display's refresh rate).
//
//   go->AddComponent<DestroySelf>()->timer = 2.0f;
//   int pixels = DragThreshold::PixelDrag(8, 100, 420);        // 34
//   auto choice = FramerateTarget::ForRefreshRate(90);          // vsync off, 90 a second
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class EventSystem;
}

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
