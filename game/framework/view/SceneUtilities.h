// Small components scene objects carry: ObjectFollower (moves toward a target at a speed,
// or jumps onto it), DimensionChangeBehaviour (switches objects on, off, away or in by the
// screen's shape), FullScreenSprite (scales a sprite to cover the camera's view),
// HorizontalParallax (follows a target's x at a rate), ObjectColliderShadow (a ground
// shadow under a box-collider object that grows with its height), VisibleCollider (an
// editing aid that removes itself when the scene starts), and Yielder, the run-long cache
// of routine waits by duration.
//
//   follower->Target = &hand->GetTransform(); follower->FollowSpeed = 2;   // 2 units a second
//   co_await Yielder::Wait(0.2f);                                            // one wait object for 0.2 s
//   dimension->properties.push_back({&banner, {4, 3}, MoreLessEqual::Less, ObjectAction::Disable});
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include "engine/math/Color.h"
#include "engine/physics2d/LayerCollisionMatrix.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

class ObjectFollower : public engine::Behaviour {
public:
    static constexpr float DIST_ERROR = 0.002f;  // squared distance that counts as arrived

    engine::Ref<engine::Transform> Target;
    bool IsUpdating = true;
    bool followInEditMode = false;
    float FollowSpeed = 1.0f;  // units a second; 0 jumps onto the target

    bool IsInstant() const { return FollowSpeed == 0.0f; }
    void Update() override;
};

enum class MoreLessEqual { MoreOrEqual = 0, Less = 1, Equal = 2 };
enum class ObjectAction { Enable = 0, Disable = 1, Destroy = 2, Create = 3 };

struct AspectRatioProperties {
    engine::Ref<engine::GameObject> target;  // the component's own object when empty
    engine::Vector2 aspectRatio{16.0f, 9.0f};  // width, height
    MoreLessEqual condition = MoreLessEqual::MoreOrEqual;
    ObjectAction actionToPerform = ObjectAction::Enable;
    // Objects have no copy of their own here: Create makes a new one from this prefab at
    // the target's position and rotation, with no parent.
    std::string prefab;
};

class DimensionChangeBehaviour : public engine::Behaviour {
public:
    bool executeOnEnable = false;
    std::vector<AspectRatioProperties> properties;

    // Whether an entry of ratio `entry` applies on a screen of ratio `screen` (both width over height).
    static bool Applies(MoreLessEqual condition, float entry, float screen);
    // Every applying entry in list order acts on its target.
    void ExecuteAction();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId subscription_ = 0;
};

class FullScreenSprite : public engine::Behaviour {
public:
    engine::SpriteRenderer* sr = nullptr;  // the object's own when not given
    bool expandHorizontally = false;
    float targetOrthographicSize = 0.0f;  // 0: the main camera's size

    // The local scale that makes a sprite of `sprite` size (world units) cover a view of
    // half height `size` on a screen of `screenWidth` x `screenHeight`: stretched exactly
    // with `expand`, else one factor for both axes.
    static engine::Vector3 FitScale(float size, float screenWidth, float screenHeight, engine::Vector2 sprite, bool expand);
    void Fit();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId subscription_ = 0;
};

class HorizontalParallax : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float rate = 0.0f;
    float m_targetLastX = 0.0f;  // the object's own local x when it woke

    void Awake() override;
    void LateUpdate() override;
};

// Kept on the component's own object: the shadow stands on the ground under `boxColl` and
// grows (wider, deeper, taller up to MAX_Y) the higher `rootObject` is above the ground.
class ObjectColliderShadow : public engine::Behaviour {
public:
    static constexpr float MIN_SCALE_FACTOR = 0.1f;
    static constexpr float INIT_SHADOW_WIDTH_MULT = 0.18f;
    static constexpr float INIT_SHADOW_HEIGHT_MULT = 0.5f;
    static constexpr float EXTENTS_MULTIPLIER = 0.5f;
    static constexpr float MAX_Y = 2.3f;
    static constexpr float BOXCAST_DISTANCE = 100.0f;

    engine::BoxCollider* boxColl = nullptr;
    engine::Ref<engine::Transform> rootObject;
    float groundLevel = 0.0f;  // world y of the ground
    float scaleMultiplier = 1.0f;
    bool alwaysUpdate = true;
    bool autoInitialize = false;
    bool useBoxcast = false;
    engine::LayerMask mask = engine::layers::DEFAULT_RAYCAST_LAYERS;
    engine::Vector3 initShadowSize;
    engine::Vector3 Offset;

    bool IsUpdating() const { return alwaysUpdate; }
    void SetIsUpdating(bool updating) { alwaysUpdate = updating; }
    // `size` grown by scaleMultiplier x the root's height above the ground, clamped.
    engine::Vector3 GroundScale(const engine::Vector3& size) const;
    // Stands the shadow on the ground under the box, sized from the box.
    void SetInitialValues();

    void Start() override;
    void LateUpdate() override;
};

// Outlined its box while a scene was edited; in the running game it removes itself.
class VisibleCollider : public engine::Behaviour {
public:
    bool isEnabled = true;
    engine::Color color = engine::Color::Green();
    engine::BoxCollider* boxColl = nullptr;

    void Start() override;
};

class Yielder {
public:
    // The one wait for exactly that many seconds, made on first use and kept for the run.
    static engine::detail::WaitAwaiter& Wait(float seconds);
    static engine::detail::WaitAwaiter& EndOfFrame();
    static std::size_t CachedCount();

private:
    static std::unordered_map<float, engine::detail::WaitAwaiter>& Cache();
};
