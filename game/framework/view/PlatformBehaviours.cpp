/*
 * Holds small components that work independently of each other and act from engine callbacks. The
 * lifetime ones count down or wait for an event and then destroy or keep their whole object. The
 * platform ones choose a setting or picture once, on waking, with the arithmetic in static
 * functions that need no instance. The dragging one moves its own object each frame between
 * dragObject and stopDragging, and the joint carries the body along.
 */
#include "game/framework/view/PlatformBehaviours.h"

#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/app/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/framework/input/WrenTouch.h"

void DestroySelf::Update() {
    // A timer that starts at exactly 0 passes this check and ends the object on its first update.
    if (timer < 0.0f) return;
    timer -= engine::Time::DeltaTime();
    if (timer <= 0.0f) engine::Object::Destroy(&GetGameObject());
}

void DestroyIfInvisible::OnBecameInvisible() { engine::Object::Destroy(&GetGameObject()); }

void DontDestroy::Start() { engine::Object::DontDestroyOnLoad(&GetGameObject()); }

void DestroyTimer::Update() {
    // Time counts only while begin is set. DestroyIn(5) followed two seconds later by DestroyIn(3)
    // leaves one more second.
    if (!begin) return;
    timer += engine::Time::DeltaTime();
    if (timer >= time) {
        begin = false;
        engine::Object::Destroy(&GetGameObject());
    }
}

int DragThreshold::PixelDrag(float referencePixelDrag, float referenceDpi, float screenDpi) {
    // Without a usable reference density the drag is returned unscaled, with its fraction cut off,
    // which also avoids a division by zero.
    if (referenceDpi <= 0.0f) return static_cast<int>(referencePixelDrag);
    // Halves go to the even neighbour in the default rounding mode: 5 pixels at 250 dpi against
    // 100 make 12.5 and give 12.
    return static_cast<int>(std::nearbyint(static_cast<double>(referencePixelDrag) * screenDpi / referenceDpi));
}

void DragThreshold::UpdatePixelDrag(float screenDpi) {
    engine::ui::EventSystem* events = eventSystem ? eventSystem : engine::ui::EventSystem::Current();
    if (events != nullptr) events->SetPixelDragThreshold(PixelDrag(referencePixelDrag, referenceDPI, screenDpi));
}

// The density is read once here; after a change of screen UpdatePixelDrag has to be called again.
void DragThreshold::Awake() { UpdatePixelDrag(engine::Screen::Dpi()); }

FramerateTarget::Choice FramerateTarget::ForRefreshRate(float refreshRate) {
    Choice choice;
    if (refreshRate >= static_cast<float>(MIN_FRAMERATE)) {
        choice.vSyncCount = 0;
    } else {
        engine::Log::Warning("Device refresh rate is lower than " + std::to_string(MIN_FRAMERATE) + "Hz. Setting VSync to 1.");
        choice.vSyncCount = 1;
    }
    // A rate of 119.88 rounds to 120, while 59.94 is raised to 60.
    choice.targetFrameRate = refreshRate <= static_cast<float>(MIN_FRAMERATE) ? MIN_FRAMERATE : static_cast<int>(std::lround(refreshRate));
    return choice;
}

float FramerateTarget::DisplayRefreshRate() {
    const std::string setting = engine::BuildSettings::Get("target_frame_rate");
    try {
        // stof reads a leading number, so "90Hz" gives 90; text without one, or a value out of
        // range, throws and ends in the fallback of 60.
        return setting.empty() ? 60.0f : std::stof(setting);
    } catch (...) {
        return 60.0f;
    }
}

void FramerateTarget::Awake() {
    applied = ForRefreshRate(DisplayRefreshRate());
    engine::Application::SetTargetFrameRate(applied.targetFrameRate);
}

// --- Dragging ------------------------------------------------------------------------------

void Dragging::Awake() { joint = GetComponent<engine::SpringJoint>(); }

// Sharing ownership keeps the touch object alive for Update even if the caller lets go of it.
void Dragging::dragObject(engine::Rigidbody* body, std::shared_ptr<WrenTouch> withTouch) {
    if (joint != nullptr) joint->connectedBody = body;
    touch = std::move(withTouch);
    isDragging = true;
}

// The body is released from the joint, and this object stays where the finger last put it.
void Dragging::stopDragging() {
    if (joint != nullptr) joint->connectedBody = nullptr;
    isDragging = false;
}

engine::Vector3 Dragging::PointOnPlane(const engine::Camera& camera, const engine::Vector3& screen, float planeZ) {
    const engine::Vector3 p = camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const engine::Transform& view = camera.GetTransform();
    // For a camera tilted only about its x axis this is the cosine of the tilt, the depth gained
    // per unit along the view direction.
    const float c = std::sin((90.0f - view.EulerAngles().x) * engine::Mathf::Deg2Rad);
    engine::Vector3 f = view.Forward();
    f = f.Magnitude() > 1e-5f ? f.Normalized() : engine::Vector3::Zero();
    // A camera looking straight down the plane never meets it: stay on the near point.
    if (std::fabs(c) < 1e-6f) return p;
    // With p.z at -10, the plane at 0 and no tilt, d is -10 and the point moves 10 forward; at a
    // tilt of 60 degrees c is 0.5 and it moves 20.
    const float d = (p.z - planeZ) / c;
    return p - f * d;
}

// The finger's screen position is read every frame; without a main camera the object keeps its
// place.
void Dragging::Update() {
    if (!isDragging || touch == nullptr) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    GetTransform().SetPosition(PointOnPlane(*camera, touch->screenPos, z));
}

// --- intro and platform pictures ---------------------------------------------------------------

void IntroSoundController::PlayIntroSound() {
    if (audioPlayer == nullptr || intro == nullptr) return;
    audioPlayer->SetClip(intro);
    audioPlayer->Play();
}

// The animation's other events are ignored.
void IntroSoundController::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.name == PLAY_EVENT) PlayIntroSound();
}

void IosAndroidGraphicsSwap::Awake() {
    if (image != nullptr) image->SetLook(android);
}
