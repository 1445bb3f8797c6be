/*
 * Moves the face-paint tools and turns drags into paint, sound, particles and eye movement. Locks
 * are set up first, when a tool gets its data, and a drag on an unlocked tool then raises
 * OnToolClick and moves the tool on each step. Meanwhile the tip collider reports area entries and
 * exits, which choose the current paint area and aim the draw camera. Each drag step paints into
 * that area by its apply mode, so the area must be entered before anything is painted. After a
 * release the tool rests at a lower corner until MoveToInitialPosition sends it home.
 */
#include "game/activities/facepaint/MakeUpTool.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/activities/facepaint/MakeUpAnimationController.h"
#include "game/activities/facepaint/MakeUpCamera.h"
#include "game/activities/facepaint/MakeUpController.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/ads/AdServices.h"

namespace {

using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

// std::fmod keeps the sign of its input, so negative angles need one more turn: -90 stays -90
// after fmod and becomes 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Depth is ignored, so points at different z values can still be at distance 0.
float DistanceXY(const Vector3& a, const Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

engine::Shape ShapeOf(engine::LookShape shape) {
    switch (shape) {
        case engine::LookShape::RoundedRectangle: return engine::Shape::RoundedRectangle;
        case engine::LookShape::Ellipse: return engine::Shape::Ellipse;
        case engine::LookShape::Triangle: return engine::Shape::Triangle;
        case engine::LookShape::Capsule: return engine::Shape::Capsule;
        // Rectangle leaves the switch for the final return, which also catches a value outside the
        // listed cases.
        case engine::LookShape::Rectangle: break;
    }
    return engine::Shape::Rectangle;
}

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (!sprite) return;
    engine::Color c = sprite->GetColor();
    c.a = alpha;
    sprite->SetColor(c);
}

}  // namespace

// --- MakeUpToolCollider -------------------------------------------------------------------------

void MakeUpToolCollider::Update() {
    if (!tool) return;
    const Vector3 at = GetTransform().Position();
    // A set, so an area with several colliders under the tip is counted once per frame.
    std::set<MakeUpPaintAreaHolder*> now;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll({at.x, at.y}, radius)) {
        engine::GameObject& object = collider->GetGameObject();
        if (!object.CompareTag(MakeUpTool::MAKEUP_AREA_TAG)) continue;
        // The tag is on the collider's object but the holder is looked up on its parent. A tagged
        // object without such a parent is skipped.
        engine::Transform* parent = object.GetTransform().Parent();
        auto* holder = parent ? parent->GetGameObject().GetComponent<MakeUpPaintAreaHolder>() : nullptr;
        if (holder) now.insert(holder);
    }
    // Left first, so that entering another area right away starts a fresh stroke there.
    for (MakeUpPaintAreaHolder* holder : std::set<MakeUpPaintAreaHolder*>(inside_)) {
        // The loop walks a copy of inside_, because a callback that disables this component would
        // clear the set in the middle of the iteration.
        if (!now.contains(holder)) tool->OnTipExit(*holder);
    }
    // inside_ still holds the previous frame's areas here, which is how a stay is told from an
    // entry. It must not be replaced before this loop ends.
    for (MakeUpPaintAreaHolder* holder : now) {
        if (inside_.contains(holder)) tool->OnTipStay(*holder);
        else tool->OnTipEnter(*holder);
    }
    inside_ = std::move(now);
}

// The areas are forgotten without OnTipExit. After the component is enabled again, an area still
// under the tip counts as newly entered, so the tool sets it up afresh.
void MakeUpToolCollider::OnDisable() { inside_.clear(); }

// --- MakeUpTool ----------------------------------------------------------------------------------

void MakeUpTool::Awake() {
    // SetData calls Awake itself, so this can run before the engine's own call. The flag makes
    // later calls do nothing; otherwise a tool already moved or scaled would record the wrong home
    // position and scales.
    if (created_) return;
    created_ = true;
    initialPos = GetTransform().Position();
    rotationZ = Wrap360(GetTransform().EulerAngles().z);
    if (spriteRenderer) initialScale = spriteRenderer->GetTransform().LocalScale();
    if (coinsLock) coinsLockInitScale = coinsLock->GetTransform().LocalScale();
    if (adLock) adLockInitScale = adLock->GetTransform().LocalScale();
    applyRotationZ = 90.0f;
    if (eyeTargetTransform) initEyeTargetPosition = eyeTargetTransform->Position();
}

// Fills the tool for one panel row. With null data it stores the data and the unlock state, then
// stops, leaving picture, colliders and locks as they were.
void MakeUpTool::SetData(std::shared_ptr<const MakeUpToolData> toolData, int rowCount, bool unlocked) {
    Awake();
    data = std::move(toolData);
    isUnlocked = unlocked;
    if (!data) return;
    if (spriteRenderer) {
        if (data->toolSprite) {
            // Starting from the present look keeps the fields that are not replaced below.
            engine::PlaceholderLook look = spriteRenderer->Look();
            look.shape = ShapeOf(data->toolSprite->look.shape);
            look.color = data->toolSprite->look.color;
            look.size = data->toolSprite->look.size;
            look.label.text.clear();  // tools are told apart by colour
            spriteRenderer->SetLook(look);
        }
        spriteRenderer->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, data->rotation});
        // Also stored as the target of PlayScaleInAnimation, which must therefore run after
        // SetData to grow to this tool's size.
        initialScale = {data->scale, data->scale, 1.0f};
        spriteRenderer->GetTransform().SetLocalScale(initialScale);
    }
    // Rows fan out by rotationZOffset. With an initial rotation of 90, an offset of 10 and row 2,
    // the result is 90 - 20 = 70, or -70 for a clockwise tool.
    rotationZ = data->initialZRotation - rotationZOffset * static_cast<float>(rowCount);
    if (clockwise) rotationZ = -rotationZ;
    GetTransform().SetEulerAngles({0.0f, 0.0f, rotationZ});
    applyRotationZ = clockwise ? -data->applyZRotation : data->applyZRotation;
    if (touchable) {
        touchable->SetOffset(data->colliderOffset);
        // A size that is not positive on both axes means the data has none, and the collider keeps
        // its own. The tip radius below follows the same rule.
        if (data->colliderSize.x > 0.0f && data->colliderSize.y > 0.0f) touchable->SetSize(data->colliderSize);
    }
    if (paintCollider) {
        paintCollider->GetTransform().SetLocalPosition({data->localPosition.x, data->localPosition.y, 0.0f});
        if (data->radius > 0.0f) paintCollider->radius = data->radius;
    }
    enableEyeFollow = data->enableEyeFollow;
    eyePositionY = data->eyeTargetYPosition;
    toolSound = data->soundType;
    // Paint stands when there is no attachment data or no entry for this tool's type.
    currentMakeUpApplyMode = MakeUpApplyMode::Paint;
    if (attachmentData) {
        if (const MakeUpSlotAttachment* places = attachmentData->MakeUpAttachments(data->Type())) {
            currentMakeUpApplyMode = places->makeUpApplyMode;
        }
    }
    soundCheckTimer = 0.0f;
    SetCoinsAndAdLocks();
}

// Shows at most one lock, and needs data to be set. When rewarded ads are off, a locked Ad tool
// gets the coin lock and its price instead, so it can still be unlocked.
void MakeUpTool::SetCoinsAndAdLocks() {
    const bool rewarded = Wrenfield::AdServices::RewardedAdsEnabled();
    const bool coinLock = !isUnlocked && (data->unlockType == MakeUpToolUnlockType::Coins || !rewarded);
    const bool adLockShown = !isUnlocked && !coinLock && data->unlockType == MakeUpToolUnlockType::Ad;
    if (coinPrice && coinLock) coinPrice->SetText(std::to_string(data->price));
    if (coinsLock) coinsLock->SetActive(coinLock);
    if (adLock) adLock->GetGameObject().SetActive(adLockShown);
    if (!isUnlocked) SetCoinsAdLockPosition();
}

void MakeUpTool::SetCoinsAdLockPosition() {
    // The tag position is written for clockwise tools and mirrored for the others: x = 0.5 becomes
    // -0.5.
    const float x = clockwise ? data->priceTagPosition.x : -data->priceTagPosition.x;
    const Vector3 at{x, data->priceTagPosition.y, 0.0f};
    for (engine::Transform* part : {coinsLock ? &coinsLock->GetTransform() : nullptr,
                                    adLock ? &adLock->GetTransform() : nullptr,
                                    buyParticles ? &buyParticles->GetTransform() : nullptr}) {
        if (part) part->SetLocalPosition(at);
    }
    for (engine::Transform* lock : {coinsLock ? &coinsLock->GetTransform() : nullptr, adLock ? &adLock->GetTransform() : nullptr}) {
        if (!lock) continue;
        // Snapping clears the rotation itself, so the tag is level even though the tool is tilted.
        // Otherwise the angle is local and mirrored like the position.
        if (data->snapPriceTagToHorizon) {
            lock->SetRotation(engine::Quaternion::Identity());
        } else {
            lock->SetLocalEulerAngles({0.0f, 0.0f, clockwise ? data->priceTagRotation : -data->priceTagRotation});
        }
    }
}

bool MakeUpTool::CoinLockShown() const { return coinsLock && coinsLock->ActiveSelf(); }
bool MakeUpTool::AdLockShown() const { return adLock && adLock->GetGameObject().ActiveSelf(); }

void MakeUpTool::PlayScaleInAnimation(float delay) {
    if (spriteRenderer) {
        engine::Transform& picture = spriteRenderer->GetTransform();
        // An earlier scale tween would go on writing to the same transform, so it is ended before
        // the scale is set to zero.
        Tweens::Kill(picture);
        picture.SetLocalScale({0.0f, 0.0f, 0.0f});
        Tweens::Scale(picture, initialScale, MOVE_ANIM_DURATION).SetDelay(delay).SetEase(engine::Ease::OutBounce);
    }
    engine::Transform* lock = CoinLockShown() ? &coinsLock->GetTransform() : AdLockShown() ? &adLock->GetTransform() : nullptr;
    if (lock) {
        const Vector3 to = CoinLockShown() ? coinsLockInitScale : adLockInitScale;
        Tweens::Kill(*lock);
        lock->SetLocalScale({0.0f, 0.0f, 0.0f});
        // The lock follows its picture by 0.2 s: with a delay of 0.1 the picture starts at 0.1 s
        // and the lock at 0.3 s.
        Tweens::Scale(*lock, to, MOVE_ANIM_DURATION).SetDelay(delay + 0.2f).SetEase(engine::Ease::OutBounce);
    }
}

void MakeUpTool::Show(bool isEnabled) {
    // A hide still under way would deactivate the object on completion, so it is ended before the
    // tool is shown again.
    Tweens::Kill(GetTransform());
    if (isEnabled) {
        GetGameObject().SetActive(true);
        MoveToInitialPosition();
        return;
    }
    const Vector3 to = hidingPosition ? hidingPosition->Position() : initialPos;
    // The tool may be destroyed before the move ends, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<engine::GameObject> self(&GetGameObject());
    Tweens::Move(GetTransform(), to, MOVE_ANIM_DURATION * 0.8f).OnComplete([self] {
        if (engine::GameObject* go = self.Get()) go->SetActive(false);
    });
}

void MakeUpTool::MoveToInitialPosition() {
    // DragAt ignores further moves from here on, so a finger still down cannot pull the tool back
    // until a new drag begins.
    isCurrentlyActive = false;
    Tweens::Kill(GetTransform());
    Tweens::Move(GetTransform(), initialPos, MOVE_ANIM_DURATION * 0.8f).SetEase(engine::Ease::OutSine);
    Tweens::Rotate(GetTransform(), {0.0f, 0.0f, rotationZ}, MOVE_ANIM_DURATION * 0.5f);
    currentPaintArea.reset();
    // Undoes any sign change left by InvertApplyZPosition.
    if (data) applyRotationZ = clockwise ? -data->applyZRotation : data->applyZRotation;
    ResetSwipeCounter();
    StopPaintingSound(0.2f);
}

void MakeUpTool::ResetSwipeCounter() {
    swipeCount = 0;
    swipeDistance = 0.0f;
    swipeTimer = 0.0f;
    // The next stroke then starts with a lone disc, with no bar reaching back to the old one.
    wasDrawing = false;
    PlayPaintParticles(paintParticles, false);
    PlayPaintParticles(blushParticles, false);
}

void MakeUpTool::InvertApplyZPosition(bool isAnimated) {
    if (!data || data->Type() != MakeUpType::Blush) return;
    // The new sign lasts beyond this call: BeginDragAt uses it until MoveToInitialPosition or
    // SetData restores the data's angle.
    applyRotationZ = -applyRotationZ;
    if (isAnimated) Tweens::Rotate(GetTransform(), {0.0f, 0.0f, applyRotationZ}, MOVE_ANIM_DURATION * 0.5f);
}

void MakeUpTool::EnableEyeTarget(bool isEnabled) {
    if (!enableEyeFollow || !eyeTargetTransform) return;
    // Hiding resets the position too, so the target does not reappear where the last drag left it.
    eyeTargetTransform->SetPosition(initEyeTargetPosition);
    eyeTargetTransform->GetGameObject().SetActive(isEnabled);
}

// Changes only the tool's own state and picture; paying and saving are left to the caller.
void MakeUpTool::UnlockTool() {
    isUnlocked = true;
    if (coinsLock) coinsLock->SetActive(false);
    if (adLock) adLock->GetGameObject().SetActive(false);
    if (buyParticles) {
        buyParticles->SetActive(true);
        if (auto* particles = buyParticles->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
}

void MakeUpTool::PlayCoinLockAnimation() {
    if (!CoinLockShown()) return;
    engine::Transform& lock = coinsLock->GetTransform();
    Tweens::Kill(lock);
    // Starting from the stored scale matters on quick repeated taps: the yoyo returns to where it
    // began, which could otherwise be a half-shrunk lock. Its two loops take 0.25 s each.
    lock.SetLocalScale(coinsLockInitScale);
    Tweens::Scale(lock, Vector3{0.75f, 0.75f, 1.0f}, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
}

// Only the alpha changes. The lock objects stay active, so CoinLockShown and AdLockShown give the
// same answer while the lock is invisible.
void MakeUpTool::SetLockButtonVisibility(bool visible) {
    const float alpha = visible ? 1.0f : 0.0f;
    SetAlpha(coinsLockSpriteRenderer, alpha);
    SetAlpha(adLock, alpha);
    if (coinPrice) {
        engine::Color c = coinPrice->GetColor();
        c.a = alpha;
        coinPrice->SetColor(c);
    }
}

// --- input ---------------------------------------------------------------------------------

void MakeUpTool::OnPointerClick(engine::ui::PointerEventData& e) {
    if (e.dragging) return;
    // False marks a request to unlock; BeginDragAt raises the same event with true for a tool
    // taken into use.
    if (!isUnlocked) OnToolClick(*this, false);
}

void MakeUpTool::OnBeginDrag(engine::ui::PointerEventData& e) { BeginDragAt(e.position); }
void MakeUpTool::OnDrag(engine::ui::PointerEventData& e) { DragAt(e.position); }
void MakeUpTool::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }

void MakeUpTool::BeginDragAt(const Vector2& screen) {
    if (!isUnlocked) return;
    if (makeUpController) {
        const MakeUpTool* active = makeUpController->activeTool;
        // One tool is dragged at a time, so a second finger on another tool is ignored.
        if (active && active->IsCurrentlyDragging()) return;
    }
    OnToolClick(*this, true);
    // Set after the event, so that a listener sending this tool home does not cancel the drag that
    // is starting.
    isCurrentlyActive = true;
    isCurrentlyDragging = true;
    Tweens::Kill(GetTransform());
    const bool flipped = spriteRenderer && spriteRenderer->FlipY();
    // A picture flipped in Y takes the supplementary angle: 60 becomes 120, while 90 stays 90.
    Tweens::Rotate(GetTransform(), {0.0f, 0.0f, flipped ? 180.0f - applyRotationZ : applyRotationZ}, MOVE_ANIM_DURATION);
    // A flipped picture records the start too, so that its first step measures from here.
    applyStartPosition = screen;
}

void MakeUpTool::DragAt(const Vector2& screen) {
    if (!isCurrentlyActive || !isUnlocked || !mainCamera) return;
    // Screen-to-world conversion in a perspective view needs the distance from the camera, not a
    // world z. It is worked out on each step because the camera moves in depth: a creature at 4.4
    // and a camera at 0.5 give 3.9.
    camOffsetZ = MakeUpCamera::ANIMAL_POS_Z - mainCamera->GetTransform().Position().z;
    const Vector3 world = mainCamera->ScreenToWorldPoint({screen.x, screen.y, camOffsetZ});
    GetTransform().SetPosition(world);
    if (enableEyeFollow && eyeTargetTransform) {
        // The eyes follow only a fraction of the movement: a tool at x = 2, y = 2 shifts the
        // target by 0.25 across and 0.05 up, plus the tool's own height offset.
        eyeTargetTransform->SetPosition({world.x * 0.125f, initEyeTargetPosition.y + world.y / 40.0f + eyePositionY, 0.0f});
    }
    // Must run before applyStartPosition is updated, since the step is measured from the previous
    // position.
    DrawMakeUp(screen);
    applyStartPosition = screen;
    swipeTimer += engine::Time::DeltaTime();
}

void MakeUpTool::EndDrag() {
    // Cleared before the early return, because a tool sent home during its drag would otherwise
    // still count as dragged and block the others in BeginDragAt.
    isCurrentlyDragging = false;
    if (!isCurrentlyActive || !isUnlocked) return;
    wasDrawing = false;
    Vector3 rest;
    // The corner is taken at the creature's depth, where the tool is (the camera moves back
    // on narrow screens); the margin points into the view: right from the left corner, left
    // from the right one.
    const float depth = mainCamera ? MakeUpCamera::ANIMAL_POS_Z - mainCamera->GetTransform().Position().z : 3.9f;
    if (clockwise) {
        rest = mainCamera ? mainCamera->ViewportToWorldPoint({0.0f, 0.0f, depth}) : initialPos;
        endDragZRotation = -ROTATION_ON_DRAG_END;
        // std::abs makes the sign depend on the side alone, so repeated releases do not flip the
        // margin back and forth.
        marginX = std::abs(marginX);
    } else {
        rest = mainCamera ? mainCamera->ViewportToWorldPoint({1.0f, 0.0f, depth}) : initialPos;
        endDragZRotation = ROTATION_ON_DRAG_END;
        marginX = -std::abs(marginX);
    }
    worldPoint = rest;
    Tweens::Kill(GetTransform());
    const Vector3 here = GetTransform().Position();
    Tweens::Move(GetTransform(), {rest.x + marginX, rest.y + marginY, here.z}, MOVE_ANIM_DURATION).SetEase(engine::Ease::OutSine);
    Tweens::Rotate(GetTransform(), {0.0f, 0.0f, endDragZRotation}, MOVE_ANIM_DURATION * 0.5f);
    if (enableEyeFollow && eyeTargetTransform) eyeTargetTransform->SetPosition(initEyeTargetPosition);
    StopPaintingSound(0.2f);
}

void MakeUpTool::OnTipEnter(MakeUpPaintAreaHolder& holder) {
    // An area that is not initiated is ignored, and the previous current area stays in place.
    if (!holder.area || !holder.area->IsInitiated()) return;
    currentPaintArea = holder.area;
    // FadeIn changes the area's tint and makes no stamps, so it needs no draw camera.
    if (currentMakeUpApplyMode != MakeUpApplyMode::FadeIn) {
        const Vector3 at = holder.area->PaintPosition();
        SetupCamera({at.x, at.y}, holder.area->PaintRotation(), *holder.area);
    }
}

// Silences a tool held still over an area. About every quarter second the position is compared
// with the last sample, and a squared distance up to 0.001, roughly 0.03 units, counts as still.
// The next drag step that paints starts the sound again.
void MakeUpTool::OnTipStay(MakeUpPaintAreaHolder&) {
    if (soundCheckTimer > 0.25f) {
        const Vector3 here = GetTransform().Position();
        const float dx = here.x - prevPosition.x, dy = here.y - prevPosition.y;
        if (dx * dx + dy * dy <= 0.001f) StopPaintingSound(0.2f);
        soundCheckTimer = 0.0f;
        prevPosition = here;
    }
    soundCheckTimer += engine::Time::DeltaTime();
}

void MakeUpTool::OnTipExit(MakeUpPaintAreaHolder&) {
    StopPaintingSound(0.2f);
    // Breaks the stroke, so no bar joins the stamps before and after the exit. currentPaintArea is
    // kept until another area is entered or the tool goes home.
    wasDrawing = false;
}

// --- painting --------------------------------------------------------------------------------

void MakeUpTool::SetupCamera(const Vector2& position, const engine::Quaternion& rotation, MakeUpPaintArea& area) {
    if (!drawCamera) return;
    drawCamera->SetTargetTexture(area.RenderTex());
    // The view size follows the mask's height: a texture 512 pixels high gives 512 / 100 / 5 =
    // 1.024.
    drawCamera->SetOrthographicSize(static_cast<float>(area.texHeight) / 100.0f / 5.0f);
    drawCamera->GetTransform().SetPosition({position.x, position.y, -1.04f});
    drawCamera->GetTransform().SetRotation(rotation);
    // Activated last, so a camera that was off starts with this area's texture and placement.
    drawCamera->GetGameObject().SetActive(true);
}

// Falls back to the tool's own position when it has no tip collider.
Vector3 MakeUpTool::TipPosition() const {
    return paintCollider ? paintCollider->GetTransform().Position() : GetTransform().Position();
}

void MakeUpTool::DrawMakeUp(const Vector2& p) {
    // Returns before the sound is started, so dragging over nothing or over a completed area stays
    // silent.
    if (!currentPaintArea || currentPaintArea->IsCompleted()) {
        PlayPaintParticles(paintParticles, false);
        PlayPaintParticles(blushParticles, false);
        return;
    }
    PlayPaintingSound(0.2f);
    // The step in screen pixels since the last drag event, not since the drag began.
    const Vector2 d{p.x - applyStartPosition.x, p.y - applyStartPosition.y};
    switch (currentMakeUpApplyMode) {
        case MakeUpApplyMode::Paint:
            PaintUpdate(0.35f);
            PlayPaintParticles(paintParticles, true);
            break;
        case MakeUpApplyMode::EyelashesPaint:
            // Lashes are painted only by nearly vertical upward steps: (0.5, 3) paints, while
            // (0.5, 0.2) and (2, 10) do not.
            if (std::fabs(d.x) < 1.0f && d.y > std::fabs(d.x)) PaintUpdate(1.0f);
            break;
        case MakeUpApplyMode::FadeIn:
            swipeDistance = d.x * d.x + d.y * d.y;
            if (IsCurrentlySwiping()) {
                // Each counted swipe raises the tint: the first gives 1/6 + 0.4, about 0.57, the
                // third 0.9, and the fourth would give 1.07 and is capped at 1.
                const float alpha = std::min(static_cast<float>(swipeCount + 1) / 6.0f + 0.4f, 1.0f);
                currentPaintArea->SetMaterialColor({1.0f, 1.0f, 1.0f, alpha});
                // Restarting the timer keeps one long movement from being counted on each drag
                // event.
                swipeTimer = 0.0f;
                swipeCount += 1;
                PlayPaintParticles(paintParticles, true);
                if (currentPaintArea->IsHintShown()) currentPaintArea->ShowHint(false, 0.35f);
            }
            break;
        case MakeUpApplyMode::BlushPaint:
            PaintUpdate(0.4f);
            PlayPaintParticles(blushParticles, true);
            break;
    }
}

bool MakeUpTool::IsCurrentlySwiping() const {
    if (!currentPaintArea) return false;
    const Vector3 tip = TipPosition();
    const Vector3 centre = currentPaintArea->Position();
    const float dx = tip.x - centre.x, dy = tip.y - centre.y;
    // Both distances are squared: the step must exceed about 4.5 pixels and the tip must be within
    // about 0.37 units of the centre. The timer also demands over 0.25 s of drag time since the
    // last counted swipe.
    return swipeDistance > 20.0f && swipeTimer > 0.25f && dx * dx + dy * dy < 0.14f;
}

void MakeUpTool::PaintUpdate(float hintHideDelay) {
    const Vector3 t = TipPosition();
    // At 100 pixels per unit, a tip that moved one pixel (0.01 units) or less adds no stamp, which
    // limits the objects created by a slow drag.
    if (DistanceXY(lastDrawPos, t) * 100.0f <= 1.0f) return;
    if (!wasDrawing) lastDrawPos = t;
    // The templates are drawTextureSize pixels across, so the scale is the wanted size over that:
    // 48 / 128 = 0.375.
    const float thickness = drawSize / drawTextureSize;
    Stamp(drawCircleTemplate, t, {thickness, thickness, 1.0f}, 0.0f, {0.5f, 0.5f});
    if (wasDrawing) {
        const float length = DistanceXY(lastDrawPos, t);
        const float angle = length > 1e-5f ? std::atan2(t.y - lastDrawPos.y, t.x - lastDrawPos.x) * 57.29578f : 0.0f;
        // The left-middle pivot puts the bar's end on the previous stamp, and the length scale
        // stretches it to the tip. For 0.2 units that is 20 / 128, about 0.156. Without the bar a
        // fast stroke would be a row of separate discs.
        Stamp(drawRectTemplate, lastDrawPos, {length * 100.0f / drawTextureSize, thickness, 1.0f}, angle, {0.0f, 0.5f});
    }
    if (currentPaintArea && currentPaintArea->IsHintShown()) currentPaintArea->ShowHint(false, hintHideDelay);
    lastDrawPos = t;
    wasDrawing = true;
}

void MakeUpTool::Stamp(const engine::PlaceholderLook& look, const Vector3& at, const Vector3& scale, float angleDegrees,
                       const Vector2& pivot) {
    engine::GameObject* stamp = engine::GameObject::Create("PaintStamp");
    stamp->SetLayer(PAINT_LAYER);
    engine::Transform& t = stamp->GetTransform();
    t.SetPosition(at);
    t.SetEulerAngles({0.0f, 0.0f, angleDegrees});
    t.SetLocalScale(scale);
    engine::PlaceholderLook placed = look;
    // Position and rotation act around the pivot, so it decides which point of the picture lands
    // on the given place.
    placed.pivot = pivot;
    stamp->AddComponent<engine::SpriteRenderer>()->SetLook(placed);
    // The delay leaves the draw camera time to render the stamp; removed at once, it could vanish
    // before reaching the mask.
    engine::Object::Destroy(stamp, 0.1f);
    ++stampsMade;
}

void MakeUpTool::PlayPaintingSound(float fadeDuration) {
    // DrawMakeUp asks on each step, so a handle still held means the loop is playing and no second
    // one is started.
    if (currentAudioSource || !soundsController) return;
    currentAudioSource = soundsController->PlayMakeUpLoopSound(toolSound, 1.0f, fadeDuration);
}

void MakeUpTool::StopPaintingSound(float fadeDuration) {
    if (!currentAudioSource) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSourceWithFade(currentAudioSource, fadeDuration);
    // Dropped even when there is no SoundController, so that PlayPaintingSound can start a new
    // loop.
    currentAudioSource.Reset();
}

void MakeUpTool::PlayPaintParticles(engine::GameObject* system, bool isEnabled) {
    if (!system) return;
    auto* particles = system->GetComponent<engine::ParticleSystem>();
    if (isEnabled) {
        // Painting calls this repeatedly, and an active system is left running rather than
        // restarted on each step.
        if (system->ActiveSelf()) return;
        system->SetActive(true);
        if (particles) particles->Play();
    } else if (system->ActiveSelf() && particles) {
        particles->Stop();
    }
}
