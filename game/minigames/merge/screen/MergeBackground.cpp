/*
 * Paints the two-colour room and sky behind the merge game and scrolls decorations past as the
 * camera climbs. Init has to run first, since it sizes the quads and stores the gradients and
 * starting roof height that later calls read. On a climb, AdjustBackgroundGradient computes target
 * colours into computed_, Update blends the materials towards them, and SpawnOrMoveObjects moves,
 * hides or brings in decorations. The roof ties both halves together: it is one of the
 * decorations, and while it is active the sky is recoloured and the room's upper edge shifts
 * during the room phase.
 */
#include "game/minigames/merge/screen/MergeBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Color;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr const char* TOP_COLOR = "_TopColor";
constexpr const char* BOTTOM_COLOR = "_BottomColor";
const Vector3 BOTTOM_POSITION{0.5f, 0.0f, 0.0f};  // viewport: the middle of the view's bottom edge

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// --- decorations ------------------------------------------------------------------------------

void MergeBackgroundObject::SetActive(bool active) {
    if (active) {
        wasSpawned = true;
        if (hideCall_ != 0) {
            // Cancels a pending fade-out hide; otherwise the delayed call would switch off an
            // object that has just come back.
            Tweens::Kill(*this);
            hideCall_ = 0;
        }
        GetGameObject().SetActive(true);
        return;
    }
    // An object that is already inactive has no particles left to die out, so it skips the delay.
    if (hasParticles && GetGameObject().ActiveSelf()) {
        // Its particles stop now and die out before it goes.
        engine::Ref<engine::GameObject> self = &GetGameObject();
        hideCall_ = 1;
        // The callback switches the GameObject off directly, because going through this method
        // again would only start another delay. The call is targeted at this component, not its
        // transform, so the scroll code's Kill on the transform leaves it running.
        Tweens::DelayedCall(PARTICLES_FADE_OUT_DURATION, [self] {
            if (self) self->SetActive(false);
        }).SetTarget(this);
        return;
    }
    GetGameObject().SetActive(false);
}

void MergeBackgroundObject::OnDestroy() { Tweens::Kill(*this); }

void MergeBackgroundObjectAnimated::Awake() {
    if (engine::SpriteRenderer* sprite = movedObject.Get()) initialPosition_ = sprite->GetTransform().LocalPosition();
}

void MergeBackgroundObjectAnimated::OnEnable() { interpolation_ = 0.0f; }

// Restores the start pose, so the next activation begins at the start point and unflipped, even
// when the object was switched off halfway.
void MergeBackgroundObjectAnimated::OnDisable() {
    interpolation_ = 0.0f;
    isSpriteFlipped_ = false;
    if (engine::SpriteRenderer* sprite = movedObject.Get()) {
        sprite->GetTransform().SetLocalPosition(initialPosition_);
        sprite->SetFlipX(false);
    }
}

void MergeBackgroundObjectAnimated::Update() {
    engine::SpriteRenderer* sprite = movedObject.Get();
    if (sprite == nullptr) return;
    // Folds the growing interpolation_ into a back-and-forth 0..1 value: 0.5 gives t = 0.5, 1
    // gives 1 (the far end), 1.5 gives 0.5 again and 2 gives 0.
    const float r = interpolation_ - 2.0f * std::floor(interpolation_ / 2.0f);
    const float t = std::clamp(1.0f - std::abs(r - 1.0f), 0.0f, 1.0f);
    const Vector3 at{initialPosition_.x + t * (moveToPosition.x - initialPosition_.x),
                     initialPosition_.y + t * (moveToPosition.y - initialPosition_.y), 0.0f};
    sprite->GetTransform().SetLocalPosition(at);
    // One leg lasts 100 / speed seconds, so a speed of 50 takes two seconds each way.
    interpolation_ += speed * engine::Time::DeltaTime() / 100.0f;
    auto near = [&](const Vector3& to) {
        const float dx = at.x - to.x;
        const float dy = at.y - to.y;
        // Compares squared distance, so an end counts as reached within 0.1 units; a frame step
        // rarely lands on it exactly.
        return dx * dx + dy * dy <= 0.01f;
    };
    // The flip flag tells which end is awaited. Without it the sprite would turn again on every
    // frame spent near the same end.
    const bool atFarEnd = !isSpriteFlipped_ && near(moveToPosition);
    const bool backAtStart = isSpriteFlipped_ && near(initialPosition_);
    if (!atFarEnd && !backAtStart) return;
    // An object that does not repeat goes at its far end, and OnDisable then puts the sprite back
    // for the next visit.
    if (!isRepeating) {
        GetGameObject().SetActive(false);
        return;
    }
    isSpriteFlipped_ = atFarEnd;
    sprite->SetFlipX(isSpriteFlipped_);
}

// --- the controller -----------------------------------------------------------------------------

engine::Gradient MergeBackgroundController::EvenGradient(const std::vector<std::string>& colours) {
    std::vector<engine::GradientColorKey> keys;
    const std::size_t count = std::min<std::size_t>(colours.size(), engine::Gradient::MAX_KEYS);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        keys.push_back({Color::FromHtml(colours[i]).value_or(Color::White()), time});
    }
    engine::Gradient gradient;
    if (!keys.empty()) gradient.SetKeys(std::move(keys), {{1.0f, 0.0f}});
    return gradient;
}

void MergeBackgroundController::Init(engine::Camera* camera, engine::Gradient skyGradient, engine::Gradient roomGradient,
                                     float skyGradientMultiplier, float skyHeightOffset) {
    gameCamera_ = camera;
    if (camera != nullptr) {
        // The quads fill the view, behind everything.
        const float height = camera->OrthographicSize() * 2.0f;
        const Vector3 eye = camera->GetTransform().Position();
        GetTransform().SetPosition({eye.x, eye.y, GetTransform().Position().z});
        GetTransform().SetLocalScale({height * camera->Aspect(), height, 1.0f});
    }
    skyGradient_ = std::move(skyGradient);
    roomGradient_ = std::move(roomGradient);
    skyGradientMultiplier_ = skyGradientMultiplier;
    skyGradientOffset_ = skyHeightOffset * DEFAULT_CAMERA_SIZE;
    roofHeight_ = initialRoofHeight;
    roofHeightOffset_ = roofHeight_ + INIT_ROOF_HEIGHT_OFFSET;
    WriteRoofHeight(roofHeight_);
    roofObjectHeight_ = GetRoofAppearanceHeight();
    textureOpacity_ = initialTextureOpacity;
    WriteOpacity();
    // The sky starts in its colours of the first height; the room phase leaves them until the roof shows.
    computed_[Background::Sky] = EvaluateGradient(skyGradient_, 0);
    AdjustBackgroundGradient(false, 0);
    // Being in the list lets SpawnOrMoveObjects bring the roof in at its own height entry, like
    // the other decorations.
    if (roof) backgroundObjects.push_back(roof);
}

int MergeBackgroundController::GetRoofAppearanceHeight() const {
    const MergeBackgroundObject* object = roof.Get();
    return object != nullptr && !object->heightsAndPositions.empty() ? object->heightsAndPositions.front().cameraHeight : 0;
}

bool MergeBackgroundController::IsRoofSpawned() const { return roof && roof->GetGameObject().ActiveSelf(); }

// This is the height the roof is scrolling towards, not where it stands in mid-scroll; 0 without a
// roof.
float MergeBackgroundController::RoofHeight() const { return roof ? roof->MovePositionY : 0.0f; }

// Samples the gradient on both sides of the height. With h = 10, an offset of 2 and a multiplier
// of 0.05, the top colour is read at 0.4 and the bottom at 0.6.
MergeBackgroundController::Colors MergeBackgroundController::EvaluateGradient(const engine::Gradient& gradient, int height) const {
    const float h = GRADIENT_BASE_MULTIPLIER * static_cast<float>(height);
    return {gradient.Evaluate((h - skyGradientOffset_) * skyGradientMultiplier_),
            gradient.Evaluate((h + skyGradientOffset_) * skyGradientMultiplier_)};
}

void MergeBackgroundController::AdjustRoomBackground(int cameraHeight) {
    if (IsRoofSpawned()) {
        roofHeightOffset_ += ROOF_HEIGHT_REDUCTION;
        // Sky heights count from the roof's own height: with the roof at 12, a camera height of 15
        // samples the sky at 3.
        computed_[Background::Sky] = EvaluateGradient(skyGradient_, cameraHeight - roofObjectHeight_);
    }
    computed_[Background::Room] = EvaluateGradient(roomGradient_, cameraHeight);
    textureOpacity_ += isRepeated_ ? OPACITY_INCREMENT_REPEATED : OPACITY_INCREMENT_FIRST_TIME;
    WriteOpacity();
}

void MergeBackgroundController::AdjustSkyBackground(int cameraHeight) {
    // Leaving the room phase snaps the offset to the full view, which makes WriteRoofHeight switch
    // the room quad off.
    if (roofHeightOffset_ < 1.0f) {
        roofHeightOffset_ = 1.0f;
        WriteRoofHeight(1.0f);
    }
    computed_[Background::Sky] = EvaluateGradient(skyGradient_, cameraHeight - roofObjectHeight_);
}

void MergeBackgroundController::AdjustBackgroundGradient(bool animate, int cameraHeight) {
    // Must be taken before the adjust calls change roofHeightOffset_, since Update moves the edge
    // from this old value to the new one.
    blendStartRoof_ = roofHeightOffset_;
    if (IsRoomVisible()) AdjustRoomBackground(cameraHeight);
    else AdjustSkyBackground(cameraHeight);
    if (!animate) {
        WriteColors(roomRenderer.Get(), computed_[Background::Room]);
        WriteColors(skyRenderer.Get(), computed_[Background::Sky]);
        return;
    }
    // A new climb restarts the blend from the colours reached so far.
    blending_ = true;
    gradientLerp_ = 0.0f;
}

void MergeBackgroundController::Update() {
    if (!blending_) return;
    if (gradientLerp_ >= 1.0f) {
        blending_ = false;
        gradientLerp_ = 0.0f;
        return;
    }
    const float t = std::clamp(gradientLerp_, 0.0f, 1.0f);
    auto blend = [&](engine::SpriteRenderer* renderer, Background which) {
        // Starts from the colours now in the material, so each frame closes a fraction t of what
        // is left. With steps of 0.1 s, less than a thousandth of the difference remains when the
        // blend ends after about a second.
        const Colors now = ReadColors(renderer);
        const Colors& to = computed_[which];
        WriteColors(renderer, {Lerp(now.top, to.top, t), Lerp(now.bottom, to.bottom, t)});
    };
    if (roofHeightOffset_ <= ROOM_VISIBILITY_THRESHOLD) {
        if (IsRoofSpawned()) {
            WriteRoofHeight(blendStartRoof_ + t * (roofHeightOffset_ - blendStartRoof_));
            blend(skyRenderer.Get(), Background::Sky);
        }
        blend(roomRenderer.Get(), Background::Room);
    } else {
        blend(skyRenderer.Get(), Background::Sky);
    }
    gradientLerp_ += engine::Time::DeltaTime();
}

void MergeBackgroundController::PlayPowerUpEffect(engine::Vector3 from, engine::Vector3 to, PowerUpTypes type) {
    if (MergePowerUpBackgroundEffect* effect = powerUpEffect.Get()) effect->Play(from, to, type);
}

void MergeBackgroundController::ResetReferences() {
    isRepeated_ = true;
    roofHeightOffset_ = roofHeight_ + INIT_ROOF_HEIGHT_OFFSET;
    // Has to come before the adjust call below, which adds the first opacity step in the room
    // phase; from now on the repeated increment applies.
    textureOpacity_ = 0.0f;
    WriteOpacity();
    WriteRoofHeight(roofHeight_);
    AdjustBackgroundGradient(false, 0);
}

bool MergeBackgroundController::TryGetObjectPositionAndRotation(int cameraHeight, const MergeBackgroundObject& object, Vector3& position,
                                                               float& rotation) const {
    for (const HeightAndPosition& entry : object.heightsAndPositions) {
        // Only an exact height matches, and the first such entry wins. A climb that skips a height
        // therefore skips the objects listed for it.
        if (entry.cameraHeight != cameraHeight) continue;
        position = entry.spawnPosition;
        rotation = entry.zRotation;
        if (entry.isAlignedWithCamBottom) {
            if (engine::Camera* camera = gameCamera_.Get()) position.y = camera->ViewportToWorldPoint(BOTTOM_POSITION).y;
        }
        return true;
    }
    position = {};
    rotation = 0.0f;
    return false;
}

void MergeBackgroundController::SpawnOrMoveObjects(int cameraHeight) {
    for (const auto& ref : backgroundObjects) {
        MergeBackgroundObject* object = ref.Get();
        if (object == nullptr) continue;
        engine::Transform& t = object->GetTransform();
        if (object->GetGameObject().ActiveSelf()) {
            const float y = t.Position().y;
            Tweens::Kill(t);
            // The old scroll has just been killed, perhaps midway. Jumping to its target first
            // keeps quick climbs from losing the distance not yet covered.
            if (y > object->yPositionToHide) {
                Vector3 at = t.Position();
                at.y = object->MovePositionY;  // the previous scroll ends at once
                t.SetPosition(at);
                object->MovePositionY = t.LocalPosition().y - object->scrollSpeed * 0.5f;
                Tweens::MoveY(t, object->MovePositionY, 1.0f);
            } else {
                object->SetActive(false);
            }
            continue;
        }
        if (object->IsNonRespawnable()) continue;
        Vector3 position;
        float rotation = 0.0f;
        if (!TryGetObjectPositionAndRotation(cameraHeight, *object, position, rotation)) continue;
        object->SetActive(true);
        // Records the spawn height as the scroll target, so the snap on the next climb leaves the
        // object where it appeared.
        object->MovePositionY = position.y;
        t.SetPosition(position);
        t.SetEulerAngles({0.0f, 0.0f, rotation});
    }
}

void MergeBackgroundController::WriteColors(engine::SpriteRenderer* renderer, const Colors& colors) const {
    if (renderer == nullptr) return;
    auto material = renderer->GetMaterial();
    if (!material) return;
    material->SetColor(TOP_COLOR, colors.top);
    material->SetColor(BOTTOM_COLOR, colors.bottom);
}

MergeBackgroundController::Colors MergeBackgroundController::ReadColors(engine::SpriteRenderer* renderer) const {
    if (renderer == nullptr) return {};
    auto material = renderer->GetMaterial();
    if (!material) return {};
    return {material->GetColor(TOP_COLOR), material->GetColor(BOTTOM_COLOR)};
}

void MergeBackgroundController::WriteRoofHeight(float height) {
    engine::SpriteRenderer* room = roomRenderer.Get();
    if (room == nullptr) return;
    if (auto material = room->GetMaterial()) material->SetFloat(ROOF_ANGLE_HEIGHT_OFFSET, height);
    // The sky takes `height` of the view from the top; the room quad stands on the bottom below it.
    engine::Transform& t = room->GetTransform();
    const float reach = std::clamp(1.0f - height, 0.0f, 1.0f);
    // The tiny minimum keeps the scale from becoming zero; at zero reach the quad is switched off
    // below anyway, and a later height under 1 switches it on again.
    t.SetLocalScale({1.0f, std::max(reach, 0.0001f), 1.0f});
    Vector3 at = t.LocalPosition();
    at.y = -0.5f + reach * 0.5f;
    t.SetLocalPosition(at);
    room->GetGameObject().SetActive(reach > 0.0f);
}

void MergeBackgroundController::WriteOpacity() {
    engine::SpriteRenderer* pattern = wallPattern.Get();
    if (pattern == nullptr) return;
    // Clamped only on writing: textureOpacity_ itself may grow past 1 over a long climb.
    if (auto material = pattern->GetMaterial()) material->SetFloat(ROOM_WALL_TEXTURE_OPACITY, std::clamp(textureOpacity_, 0.0f, 1.0f));
}
