/*
 * Installs the adapters and callbacks through which input, animation sounds and spline code reach
 * services they do not name themselves. The callbacks capture nothing and look up their
 * controllers at each call, so a controller may be created or replaced after this has run.
 */
#include "game/world/GameServices.h"

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "engine/ui/Raycasters.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/InputProvider.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "splines/SplineUtils.h"

void ConnectGameServices() {
    using engine::Vector3;

    InputProvider::SetMainCameraSource(CameraScreenSpace::MainCamera);
    InputProvider::SetEventSystemRayCaster(std::make_shared<EventSystemSeam>());
    // A missing controller, cover or raycaster gives null, so the result has to be tested before
    // use.
    InputManager::SetTransitionRayCasterSource([]() -> std::shared_ptr<UiRayCaster> {
        auto* transition = SceneTransitionController::Instance();
        auto* block = transition ? transition->RaycastBlock() : nullptr;
        auto* caster = block ? block->GetComponentInParent<engine::ui::GraphicRaycaster>(true) : nullptr;
        if (!caster) return nullptr;
        return std::make_shared<UiRaycasterSeam>(caster);
    });

    SpineAnimationsController::SetClipPlayer([](const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
        if (auto* sounds = SoundController::Instance()) {
            // The callback receives a const clip while the sound controller takes a mutable one,
            // hence the cast. Without a controller the clip is skipped.
            sounds->PlayAudioClip(std::const_pointer_cast<engine::AudioClip>(clip), {.volume = volume});
        }
    });

    PhysicsUtils::SetRayCaster([](const Vector3& origin, const Vector3& direction) -> std::optional<Vector3> {
        engine::RaycastHit hit;
        // The ray has no length limit and tests all layers; a miss returns nullopt, not a point.
        if (!engine::Physics::Raycast(origin, direction, hit, engine::Mathf::Infinity, engine::Physics::ALL_LAYERS)) {
            return std::nullopt;
        }
        return hit.point;
    });
}
