#include "game/framework/view/PlatformBehaviours.h"

#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

void DestroySelf::Update() {
    if (timer < 0.0f) return;
    timer -= engine::Time::DeltaTime();
    if (timer <= 0.0f) engine::Object::Destroy(&GetGameObject());
}

void DestroyIfInvisible::OnBecameInvisible() { engine::Object::Destroy(&GetGameObject()); }

void DontDestroy::Start() { engine::Object::DontDestroyOnLoad(&GetGameObject()); }

void DestroyTimer::Update() {
    if (!begin) return;
    timer += engine::Time::DeltaTime();
    if (timer >= time) {
        begin = false;
        engine::Object::Destroy(&GetGameObject());
    }
}

int DragThreshold::PixelDrag(float referencePixelDrag, float referenceDpi, float screenDpi) {
    if (referenceDpi <= 0.0f) return static_cast<int>(referencePixelDrag);
    return static_cast<int>(std::nearbyint(static_cast<double>(referencePixelDrag) * screenDpi / referenceDpi));
}

void DragThreshold::UpdatePixelDrag(float screenDpi) {
    engine::ui::EventSystem* events = eventSystem ? eventSystem : engine::ui::EventSystem::Current();
    if (events != nullptr) events->SetPixelDragThreshold(PixelDrag(referencePixelDrag, referenceDPI, screenDpi));
}

void DragThreshold::Awake() { UpdatePixelDrag(engine::Screen::Dpi()); }

FramerateTarget::Choice FramerateTarget::ForRefreshRate(float refreshRate) {
    Choice choice;
    if (refreshRate >= static_cast<float>(MIN_FRAMERATE)) {
        choice.vSyncCount = 0;
    } else {
        engine::Log::Warning("Device refresh rate is lower than " + std::to_string(MIN_FRAMERATE) + "Hz. Setting VSync to 1.");
        choice.vSyncCount = 1;
    }
    choice.targetFrameRate = refreshRate <= static_cast<float>(MIN_FRAMERATE) ? MIN_FRAMERATE : static_cast<int>(std::lround(refreshRate));
    return choice;
}

float FramerateTarget::DisplayRefreshRate() {
    const std::string setting = engine::BuildSettings::Get("target_frame_rate");
    try {
        return setting.empty() ? 60.0f : std::stof(setting);
    } catch (...) {
        return 60.0f;
    }
}

void FramerateTarget::Awake() {
    applied = ForRefreshRate(DisplayRefreshRate());
    engine::Application::SetTargetFrameRate(applied.targetFrameRate);
}
