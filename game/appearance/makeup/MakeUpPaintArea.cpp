/*
 * Measures how far one face region is painted, completes it and runs its hint. Mask modes copy the
 * render texture to readable memory and count pixels, while FadeIn looks at the tint colour alone.
 * One of the two material setters has to run before Initialize, which takes the starting count;
 * completion checks and TryShowHint follow. TryShowHint does not count for itself but uses the
 * number left by the last UpdateCounter.
 */
#include "game/appearance/makeup/MakeUpPaintArea.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/view/SpriteFade.h"

namespace {

using engine::Tweens;

constexpr float OPAQUE_EPSILON = 9.9999994e-11f;

engine::Tween FadeLine(engine::LineRenderer& line, float alpha, float duration) {
    // Progress is read from the start colour but written to both ends, so the line fades as a
    // whole; each step rereads the colours and changes only their alpha.
    return Tweens::Property(
        line, [](engine::LineRenderer& l) { return l.StartColor().a; },
        [](engine::LineRenderer& l, float a) {
            engine::Color start = l.StartColor(), end = l.EndColor();
            start.a = a;
            end.a = a;
            l.SetStartColor(start);
            l.SetEndColor(end);
        },
        alpha, duration);
}

// Ends the moving hint's path and swing, clears its picture and deactivates it.
void PutAwayMovingHint(engine::GameObject* hint, engine::SpriteRenderer* picture) {
    if (hint) Tweens::Kill(*hint);
    if (picture) {
        // The swing loops without end, so it has to stop before the position is reset, or it would
        // move the picture away from zero again.
        Tweens::Kill(picture->GetGameObject());
        picture->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        engine::Color c = picture->GetColor();
        c.a = 0.0f;
        picture->SetColor(c);
    }
    if (hint) hint->SetActive(false);
}

}  // namespace

void MakeUpPaintArea::SetRenderTexture(const std::shared_ptr<engine::Texture>& texture,
                                       const std::shared_ptr<engine::Material>& material, MakeUpApplyMode applyMode,
                                       bool flipTexture) {
    // The mask takes the tool texture's size, with 1 as the least side, so a missing texture still
    // gives a valid 1x1 mask.
    const int width = texture ? std::max(texture->Width(), 1) : 1;
    const int height = texture ? std::max(texture->Height(), 1) : 1;
    rt_ = std::make_shared<engine::RenderTexture>(width, height, 0);
    texture_ = texture;
    material->SetMainTexture(nullptr);
    rt_->Clear(engine::Color::Clear());
    makeUpApplyMode_ = applyMode;
    material->SetTexture(MATERIAL_MASK_FIELD, rt_);
    if (flipTexture) material->SetInt(MATERIAL_IS_FLIPPED_FIELD, 1);
    material->SetTexture(MATERIAL_REPLACE_FIELD, texture);
    material_ = material;
    texWidth = rt_->Width();
    texHeight = rt_->Height();
    pixels = texWidth * texHeight;
    // Has to match the mask's size, because UpdateCounter copies the whole mask into it.
    readTexture_ = std::make_shared<engine::Texture2D>(texWidth, texHeight);
}

void MakeUpPaintArea::SetSpineTintMaterial(const std::shared_ptr<engine::Material>& material,
                                           MakeUpApplyMode applyMode) {
    spineTintMaterial_ = material;
    material_ = material;
    makeUpApplyMode_ = applyMode;
    // Comes after the material is stored, since SetMaterialColor writes through that member. The
    // colour starts white, so only its alpha has to rise for CheckIfMaterialIsOpaque to succeed.
    SetMaterialColor(engine::Color(1.0f, 1.0f, 1.0f, INIT_MATERIAL_TRANSPARENCY));
}

void MakeUpPaintArea::SetMaterialColor(const engine::Color& color) {
    if (spineTintMaterial_) spineTintMaterial_->SetColor(MATERIAL_COLOR_FIELD, color);
}

float MakeUpPaintArea::TintAlpha() const {
    return spineTintMaterial_ ? spineTintMaterial_->GetColor(MATERIAL_COLOR_FIELD).a : 0.0f;
}

void MakeUpPaintArea::Initialize() {
    isCompleted = false;
    lastFramePixels = 0;
    hintShowTimer = 0.0f;
    initTransparentPixels = 0;
    isInitiated = true;
    currentMaterialAlpha = 0.0f;
    // The zeroing above must come first: UpdateCounter records a new starting count only while
    // initTransparentPixels is below 1.
    if (makeUpApplyMode_ != MakeUpApplyMode::FadeIn) UpdateCounter();
}

void MakeUpPaintArea::UpdateCounter() {
    transparentPixels = 0;
    if (!rt_ || !readTexture_) return;
    // ReadPixels reads from the active render texture, so the mask is made active for the copy and
    // the previous target is put back for whatever draws next.
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(rt_.get());
    readTexture_->ReadPixels({0.0f, 0.0f, static_cast<float>(texWidth), static_cast<float>(texHeight)}, 0, 0, false);
    engine::RenderTexture::SetActive(previous);
    colors = readTexture_->RawPixels();
    const std::size_t count = std::min(colors.size(), static_cast<std::size_t>(pixels));
    int uncovered = 0;
    // With the threshold at 245, a pixel of alpha 244 counts as uncovered and one of 245 as
    // covered.
    for (std::size_t i = 0; i < count; ++i) uncovered += colors[i].a < ALPHA_THRESHOLD ? 1 : 0;
    transparentPixels = uncovered;
    // Keeps the first count above zero as the baseline that IsDrawn compares with; later counts
    // leave it alone.
    if (initTransparentPixels < 1) initTransparentPixels = transparentPixels;
}

bool MakeUpPaintArea::CheckIfMaterialIsOpaque() {
    const engine::Color c = spineTintMaterial_ ? spineTintMaterial_->GetColor(MATERIAL_COLOR_FIELD) : engine::Color::Clear();
    const float dr = c.r - 1.0f, dg = c.g - 1.0f, db = c.b - 1.0f, da = c.a - 1.0f;
    // This is the squared distance from opaque white over all four channels, so alpha alone is not
    // enough: red at 0.99 gives 0.0001, far above the limit.
    if (dr * dr + dg * dg + db * db + da * da >= OPAQUE_EPSILON) return false;
    isCompleted = true;
    FillMask();
    return true;
}

bool MakeUpPaintArea::CheckIfAreaIsCompleted() {
    if (makeUpApplyMode_ == MakeUpApplyMode::FadeIn) return CheckIfMaterialIsOpaque();
    UpdateCounter();
    // The comparison is strict: with a threshold of 500, 500 uncovered pixels keep the area open
    // and 499 complete it. At the default of 0 a mask never completes here.
    if (transparentPixels >= completionThreshold) return false;
    isCompleted = true;
    FillMask();
    return true;
}

void MakeUpPaintArea::CompleteArea() {
    isCompleted = true;
    FillMask();
}

void MakeUpPaintArea::FillMask() {
    if (makeUpApplyMode_ == MakeUpApplyMode::FadeIn || !rt_) return;
    // Opaque white covers the pixels the finger missed. transparentPixels keeps its old value
    // until the next count.
    rt_->Clear(engine::Color::White());
}

bool MakeUpPaintArea::IsDrawn() {
    if (makeUpApplyMode_ == MakeUpApplyMode::FadeIn) return false;
    // Recounts first, so each call costs a full readback of the mask.
    UpdateCounter();
    return transparentPixels < initTransparentPixels;
}

bool MakeUpPaintArea::IsAreaSideEqualTo(const std::vector<FaceDirection>& directions) const {
    return std::find(directions.begin(), directions.end(), faceSide) != directions.end();
}

// True means too little progress since the last TryShowHint call. If 1000 pixels were uncovered
// then, lastFramePixels is 900: a count of 950 now gives true, 850 gives false. For FadeIn, any
// rise of the alpha gives false.
bool MakeUpPaintArea::CheckLastFrameProgress() const {
    if (makeUpApplyMode_ == MakeUpApplyMode::FadeIn) return TintAlpha() <= currentMaterialAlpha;
    return transparentPixels >= lastFramePixels;
}

void MakeUpPaintArea::TryShowHint(float timerDelay) {
    hintShowTimer += timerDelay;
    // With a delay of 1 second per call, the timer reaches 1.0 and then 2.0, so every second call
    // passes 1.9 and may show the hint.
    if (hintRenderer && hintShowTimer >= HINT_HIDE_THRESHOLD) {
        hintShowTimer = 0.0f;
        if (CheckLastFrameProgress() && !isHintShown) ShowHint(true, 0.0f);
    }
    // Stored after the check above, so that it compares with the previous call's values and not
    // with the current ones.
    if (makeUpApplyMode_ == MakeUpApplyMode::FadeIn) {
        currentMaterialAlpha = TintAlpha();
    } else {
        lastFramePixels = static_cast<int>(static_cast<float>(transparentPixels) * 0.9f);
    }
}

void MakeUpPaintArea::ShowHint(bool isEnabled, float hideDelay) {
    engine::LineRenderer* line = hintRenderer.Get();
    engine::GameObject* hint = toolHintObject.Get();
    // The line and the hint object are both required, while the picture is optional. hideDelay
    // matters only when hiding.
    if (!line || !hint) return;
    engine::SpriteRenderer* picture = toolHintSprite.Get();
    if (isEnabled) {
        // Old tweens go first, because a hide still waiting to finish would otherwise deactivate
        // the hint just shown.
        Tweens::Kill(line->GetGameObject());
        Tweens::Kill(*hint);
        // The picture's fade is on its renderer and its swing on its transform: both go.
        if (picture) Tweens::Kill(picture->GetGameObject());
        line->GetGameObject().SetActive(true);
        hint->SetActive(true);
        FadeLine(*line, 1.0f, 0.5f);
        if (picture) {
            // The delay equals the line's fade time, so the picture starts to appear once the line
            // is fully visible.
            FadeSprite(*picture, 0.94f, 0.35f).SetDelay(0.5f);
            picture->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            Tweens::LocalMoveX(picture->GetTransform(), hintToolMoveLocalX, 0.25f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InSine);
        }
        // A path needs two points; with fewer, the hint stays in place and only the picture
        // swings.
        if (toolHintMovePoints.size() >= 2) {
            Tweens::Path(hint->GetTransform(), toolHintMovePoints, 4.0f, engine::PathType::CubicBezier)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        isHintShown = true;
        return;
    }
    isHintShown = false;
    // With no picture there is nothing to fade, so the hint goes at once and the delay is not
    // used.
    if (!picture) {
        HideHintNow();
        return;
    }
    // Stops only the fade on the renderer; the swing goes on while the picture fades out and ends
    // in PutAwayMovingHint.
    Tweens::Kill(*picture);
    // The callback runs later, when the scene objects may be gone, so it holds Refs and tests what
    // they give instead of keeping raw pointers.
    engine::Ref<engine::GameObject> hintRef(hint);
    engine::Ref<engine::SpriteRenderer> pictureRef(picture);
    FadeSprite(*picture, 0.0f, 0.35f).SetDelay(hideDelay).OnComplete([hintRef, pictureRef] {
        PutAwayMovingHint(hintRef.Get(), pictureRef.Get());
    });
}

void MakeUpPaintArea::HideHintNow() {
    isHintShown = false;
    PutAwayMovingHint(toolHintObject.Get(), toolHintSprite.Get());
}

engine::Vector3 MakeUpPaintArea::PaintPosition() const {
    const engine::LineRenderer* line = hintRenderer.Get();
    // The hint line's position is preferred over the area's centre; the camera offset is added to
    // either.
    const engine::Vector3 base = line ? line->GetTransform().Position() : Position();
    return base + drawCameraOffset;
}

engine::Quaternion MakeUpPaintArea::PaintRotation() const {
    return engine::Quaternion::Euler(drawCameraRotation.x, drawCameraRotation.y, drawCameraRotation.z);
}

engine::Vector3 MakeUpPaintArea::Position() const {
    const engine::GameObject* object = areaObject.Get();
    // Without an area object the result is a default Vector3, and no camera offset is added.
    return object ? object->GetTransform().Position() : engine::Vector3{};
}

void MakeUpPaintArea::SetActive(bool active) {
    // Recorded even when there is no scene object, so IsActive works without one.
    active_ = active;
    // The moving hint lives beside the area, not under it: an area put away takes it along.
    if (!active) HideHintNow();
    if (engine::GameObject* object = areaObject.Get()) object->SetActive(active);
}
