/*
 * Collects scene helpers that follow, fit, scale or react to screen changes. The screen-dependent
 * ones share a pattern: they subscribe to the dimension event when enabled, keep the returned
 * handle and unsubscribe with it when disabled. The follower, the parallax and the ground shadow
 * instead recompute their transform every frame, the last two in LateUpdate so that they see
 * positions already moved in Update. The wait cache belongs to the whole program and hands out
 * shared awaiters.
 */
#include "game/framework/view/SceneUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/view/ViewComponents.h"

#include <algorithm>
#include <cmath>

void ObjectFollower::Update() {
    engine::Transform* target = Target.Get();
    if (!IsUpdating || target == nullptr) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 goal = target->Position();
    if (IsInstant()) {
        self.SetPosition(goal);
        return;
    }
    const engine::Vector3 at = self.Position();
    const engine::Vector3 towards = goal - at;
    const float squared = towards.x * towards.x + towards.y * towards.y + towards.z * towards.z;
    // DIST_ERROR is compared with the squared distance, so an allowed gap of 0.1 would be written
    // as 0.01.
    if (squared <= DIST_ERROR) return;
    const float step = FollowSpeed * engine::Time::DeltaTime();
    // Landing on the goal when the step would reach it prevents overshooting. At speed 5 and a
    // frame of 0.1 s the step is 0.5: from 0.4 away it lands, from 2 away it covers a quarter of
    // the way.
    if (step * step >= squared) {
        self.SetPosition(goal);
        return;
    }
    self.SetPosition(at + towards * (step / std::sqrt(squared)));
}

// --- DimensionChangeBehaviour --------------------------------------------------------------

bool DimensionChangeBehaviour::Applies(MoreLessEqual condition, float entry, float screen) {
    // The entry's ratio is on the left: a 16:9 entry with MoreOrEqual applies to a 4:3 screen,
    // since 1.78 >= 1.33. Equal is exact, so 1920 by 1080 matches 16:9 but 1366 by 768 does not.
    switch (condition) {
        case MoreLessEqual::MoreOrEqual: return entry >= screen;
        case MoreLessEqual::Less: return entry < screen;
        case MoreLessEqual::Equal: return entry == screen;
    }
    return false;
}

void DimensionChangeBehaviour::ExecuteAction() {
    const int height = engine::Screen::Height();
    // A screen without height has no ratio, and no entry runs.
    if (height <= 0) return;
    const float screen = static_cast<float>(engine::Screen::Width()) / static_cast<float>(height);
    // Entries run in list order and several may apply, so for one target a later Enable or Disable
    // overrides an earlier one.
    for (const AspectRatioProperties& entry : properties) {
        if (entry.aspectRatio.y == 0.0f) continue;  // no ratio to compare
        if (!Applies(entry.condition, entry.aspectRatio.x / entry.aspectRatio.y, screen)) continue;
        // An entry without a target acts on this component's own object.
        engine::GameObject* target = entry.target ? entry.target.Get() : &GetGameObject();
        switch (entry.actionToPerform) {
            case ObjectAction::Enable: target->SetActive(true); break;
            case ObjectAction::Disable: target->SetActive(false); break;
            case ObjectAction::Destroy: engine::Object::Destroy(target); break;
            case ObjectAction::Create:
                if (entry.prefab.empty() || !engine::Prefabs::Has(entry.prefab)) {
                    engine::Log::Warning("DimensionChangeBehaviour: no prefab to create a copy of '" + target->Name() + "'");
                    break;
                }
                // The copy takes the target's world position and rotation, and one is made each
                // time the entry applies.
                engine::Prefabs::Instantiate(entry.prefab, target->GetTransform().Position(), target->GetTransform().Rotation());
                break;
        }
    }
}

void DimensionChangeBehaviour::OnEnable() {
    if (executeOnEnable) ExecuteAction();
    // The callback captures this, so the handle must be kept for OnDisable to remove it. Without
    // executeOnEnable the entries wait for the first change of dimensions.
    subscription_ = DimensionsChangeListener::OnDimensionsChanged() += [this] { ExecuteAction(); };
}

void DimensionChangeBehaviour::OnDisable() {
    DimensionsChangeListener::OnDimensionsChanged() -= subscription_;
    subscription_ = 0;
}

// --- FullScreenSprite -------------------------------------------------------------------------

engine::Vector3 FullScreenSprite::FitScale(float size, float screenWidth, float screenHeight, engine::Vector2 sprite,
                                           bool expand) {
    // Sizes that cannot be divided by give the neutral scale.
    if (screenHeight <= 0.0f || sprite.x <= 0.0f || sprite.y <= 0.0f) return {1.0f, 1.0f, 1.0f};
    const float height = 2.0f * size;
    // The orthographic size is half the visible height. Size 5 on a 1920 by 1080 screen gives
    // 17.78 by 10 units; a 10 by 10 sprite then gets 1.78 on both axes to cover it, or 1.78 by 1
    // when expanding.
    const float width = height / screenHeight * screenWidth;
    const float sx = width / sprite.x;
    const float sy = height / sprite.y;
    if (expand) return {sx, sy, 1.0f};
    // Cover the screen: the axis that the screen fills relatively more decides.
    const float factor = width / height < sprite.x / sprite.y ? sy : sx;
    return {factor, factor, 1.0f};
}

void FullScreenSprite::Fit() {
    if (sr == nullptr) return;
    float size = targetOrthographicSize;
    // Zero means no fixed size: the main camera's present one is read at every fit.
    if (size == 0.0f) {
        engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) return;
        size = camera->OrthographicSize();
    }
    GetTransform().SetLocalScale(FitScale(size, static_cast<float>(engine::Screen::Width()),
                                          static_cast<float>(engine::Screen::Height()), sr->Size(), expandHorizontally));
}

void FullScreenSprite::OnEnable() {
    // A renderer assigned beforehand is kept; the lookup only fills a gap.
    if (sr == nullptr) sr = GetGameObject().GetComponent<engine::SpriteRenderer>();
    Fit();
    // Fitting again on each change keeps the sprite covering the screen after a rotation or
    // resize.
    subscription_ = DimensionsChangeListener::OnDimensionsChanged() += [this] { Fit(); };
}

void FullScreenSprite::OnDisable() {
    DimensionsChangeListener::OnDimensionsChanged() -= subscription_;
    subscription_ = 0;
}

// --- HorizontalParallax -------------------------------------------------------------------

void HorizontalParallax::Awake() { m_targetLastX = GetTransform().LocalPosition().x; }

void HorizontalParallax::LateUpdate() {
    engine::Transform* followed = target.Get();
    if (followed == nullptr) return;
    engine::Transform& self = GetTransform();
    engine::Vector3 at = self.LocalPosition();
    // Computed from the base instead of the last position, so nothing accumulates: with rate 0.5,
    // a base of 1 and the target at 4, x is 3.
    at.x = followed->LocalPosition().x * rate + m_targetLastX;
    self.SetLocalPosition(at);
}

// --- Yielder ----------------------------------------------------------------------------------

std::unordered_map<float, engine::detail::WaitAwaiter>& Yielder::Cache() {
    // The 100 is a starting bucket count, not a limit; entries are never removed here.
    static std::unordered_map<float, engine::detail::WaitAwaiter> cache(100);
    return cache;
}

// The shadow grows with the root's distance from the ground: at a multiplier of 0.1 and a height
// of 2 a width of 1 becomes 1.2. Every axis has a lower bound, only y an upper one, and without a
// root the height counts as 0.
engine::Vector3 ObjectColliderShadow::GroundScale(const engine::Vector3& size) const {
    const float height = rootObject ? std::fabs(rootObject->Position().y - groundLevel) : 0.0f;
    const float grow = 1.0f + scaleMultiplier * height;
    return {std::max(size.x * grow, MIN_SCALE_FACTOR), std::clamp(size.y * grow, MIN_SCALE_FACTOR, MAX_Y),
            std::max(size.z * grow, MIN_SCALE_FACTOR)};
}

void ObjectColliderShadow::SetInitialValues() {
    if (boxColl == nullptr) return;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    const engine::Vector3& box = boxColl->Size();
    // The x offset is added to the current x, so each call shifts the object again, while y and z
    // are set outright.
    transform.SetLocalPosition({local.x + Offset.x, groundLevel + Offset.y, boxColl->Center().z + Offset.z});
    // The unscaled size is stored before GroundScale uses it, and LateUpdate starts from it again.
    initShadowSize = {box.x * INIT_SHADOW_WIDTH_MULT, box.y * INIT_SHADOW_HEIGHT_MULT, box.z};
    transform.SetLocalScale(GroundScale(initShadowSize));
}

void ObjectColliderShadow::Start() {
    if (autoInitialize) SetInitialValues();
}

void ObjectColliderShadow::LateUpdate() {
    if (!alwaysUpdate) return;
    engine::Transform& transform = GetTransform();
    if (useBoxcast && boxColl != nullptr) {
        const engine::Vector3 at = boxColl->GetTransform().Position();
        const engine::Vector3 extents = boxColl->GetBounds().extents;
        // The cast starts a little above the collider's centre and goes straight down.
        const engine::Vector3 origin{at.x, at.y + boxColl->Center().y + 0.1f, at.z};
        const engine::Vector3 half{extents.x * EXTENTS_MULTIPLIER, extents.y, extents.z};
        engine::RaycastHit hit;
        if (engine::Physics::BoxCast(origin, half, {0.0f, -1.0f, 0.0f}, hit, engine::Quaternion::Identity(),
                                     BOXCAST_DISTANCE, mask)) {
            // On a miss the last known ground level stays in force. This comes before the scaling
            // below, which measures the height from it.
            groundLevel = hit.point.y;
        }
    }
    // Scaling from the initial size, not the current scale, keeps the growth from compounding over
    // frames.
    transform.SetLocalScale(GroundScale(initShadowSize));
    const engine::Vector3 position = transform.Position();
    transform.SetPosition({position.x, groundLevel, position.z});
}

// Only this component goes; its object stays.
void VisibleCollider::Start() { engine::Object::Destroy(this); }

// Callers asking for the same number of seconds share one awaiter. The returned reference outlives
// later insertions, because an unordered_map does not move its elements when it grows.
engine::detail::WaitAwaiter& Yielder::Wait(float seconds) {
    auto& cache = Cache();
    auto it = cache.find(seconds);
    if (it == cache.end()) it = cache.emplace(seconds, engine::WaitForSeconds(seconds)).first;
    return it->second;
}

// A single awaiter kept outside the cache, so CachedCount does not include it.
engine::detail::WaitAwaiter& Yielder::EndOfFrame() {
    static engine::detail::WaitAwaiter wait = engine::WaitForEndOfFrame();
    return wait;
}

std::size_t Yielder::CachedCount() { return Cache().size(); }
