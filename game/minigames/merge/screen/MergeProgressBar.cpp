/*
 * Drives a slider, its label and its icons from step counts, and flies a sparkle to the bar before
 * the count changes. Init must come first: until it marks the bar as shown, the other calls return
 * at once, as they do in endless play. SpawnParticlesAndUpdateBar carries the count along with the
 * sparkle and hands it to PlayFillAnimation on arrival; that method can also be called directly.
 * Positions on the canvas are converted to world points for the sparkle, the burst and the sounds.
 */
#include "game/minigames/merge/screen/MergeProgressBar.h"

#include "game/minigames/merge/screen/MergeObjectParticles.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/minigames/merge/MergeGameSounds.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

namespace {

constexpr float SPARKLE_DEPTH = 10.0f;  // in front of the board, seen from the camera

// Whole counts, within 0.001, print without decimals: 4.0 gives "4", while 2.5 gives "2.500000".
std::string Steps(float value) {
    const float rounded = std::round(value);
    return std::abs(rounded - value) < 0.001f ? std::to_string(static_cast<int>(rounded)) : std::to_string(value);
}

engine::Tween FillColor(engine::ui::Image& image, engine::Color to, float duration) {
    return Tweens::Property(
        image, [](engine::ui::Image& i) { return i.GetColor(); }, [](engine::ui::Image& i, engine::Color c) { i.SetColor(c); }, to,
        duration);
}

// Writes without notifying, so the slider's change listeners are not called on every frame of the
// fill.
engine::Tween SliderValue(engine::ui::Slider& slider, float to, float duration) {
    return Tweens::Property(
        slider, [](engine::ui::Slider& s) { return s.Value(); }, [](engine::ui::Slider& s, float v) { s.SetValueWithoutNotify(v); }, to,
        duration);
}

// Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 50) and (140, 90)
// give (120, 70). Callers use the result as a screen point.
Vector3 ScreenCentre(engine::ui::Graphic& graphic) {
    Vector3 corners[4];
    engine::ui::RectOf(graphic.GetGameObject()).GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void MergeProgressBarController::Init(float totalStepsCount, bool isGameEndless) {
    shown_ = !isGameEndless;
    GetGameObject().SetActive(shown_);
    if (!shown_) return;
    if (engine::ui::Slider* slider = progressBar.Get()) {
        slider->SetRange(0.0f, totalStepsCount);
        slider->SetValueWithoutNotify(0.0f);
        slider->SetInteractable(false);
    }
    // PlayFillAnimation resets the fill to this colour before each flash, so it has to be read
    // while no flash is running.
    if (engine::ui::Image* fill = progressBarFill.Get()) initialBarColor_ = fill->GetColor();
    if (engine::ui::Text* text = label.Get()) text->SetText("0 / " + Steps(totalStepsCount));
}

Vector3 MergeProgressBarController::IconWorldPosition() const {
    engine::ui::Image* icon = barIcon.Get();
    engine::Camera* camera = gameCamera.Get();
    if (icon == nullptr || camera == nullptr) return {};
    const Vector3 screen = ScreenCentre(*icon);
    return camera->ScreenToWorldPoint({screen.x, screen.y, SPARKLE_DEPTH});
}

// World x of the bar's centre, which places its sounds from left to right; 0 when the slider or
// camera is missing.
float MergeProgressBarController::BarX() const {
    engine::ui::Slider* slider = progressBar.Get();
    engine::Camera* camera = gameCamera.Get();
    if (slider == nullptr || camera == nullptr) return 0.0f;
    Vector3 corners[4];
    engine::ui::RectOf(slider->GetGameObject()).GetWorldCorners(corners);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return camera->ScreenToWorldPoint({centre.x, centre.y, SPARKLE_DEPTH}).x;
}

void MergeProgressBarController::SpawnParticlesAndUpdateBar(float stepsCount, Vector3 p) {
    if (!shown_) return;
    const Vector3 icon = IconWorldPosition();
    // The start takes the icon's depth, so the whole flight stays in one plane.
    p.z = icon.z;
    engine::GameObject* sparkle = engine::GameObject::Create("ProgressSparkle");
    sparkle->GetTransform().SetPosition(p);
    auto* sprite = sparkle->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(particlesTemplate);
    sprite->SetSortingOrder(40);
    ++sparkles_;
    engine::Ref<MergeProgressBarController> self = this;
    const std::vector<Vector3> path{p,
                                    {(p.x + icon.x) / 1.5f, p.y + BEZIER_PATH_CONTROL_Y_OFFSET, p.z},
                                    {(p.x + icon.x) / 3.0f, p.y + BEZIER_PATH_CONTROL_Y_OFFSET, p.z},
                                    icon};
    Tweens::Path(sparkle->GetTransform(), path, SPARKLE_MOVE_DURATION, engine::PathType::CubicBezier)
        .SetEase(Ease::OutQuad)
        .OnComplete([self, stepsCount] {
            if (self) self->PlayFillAnimation(stepsCount, true);
        });
    // Shrinking runs from 0.3 s to 0.6 s, so the sparkle is still visible when it reaches the icon
    // at 0.5 s.
    Tweens::Scale(sparkle->GetTransform(), 0.0f, SPARKLE_SCALE_DURATION).SetDelay(SPARKLE_SCALE_DELAY);
    engine::Ref<engine::GameObject> target = sparkle;
    // The 1.1 s outlast both tweens, so the arrival callback comes before the object is destroyed.
    // The two references are checked separately: the sparkle is removed even if the bar has gone
    // meanwhile. The count of sparkles in flight drops here, not on arrival.
    Tweens::DelayedCall(SPARKLE_LIFETIME, [target, self] {
        if (target) engine::Object::Destroy(target.Get());
        if (self) --self->sparkles_;
    });
    MergeGameSoundsManager::Instance().PlayMergeSpatialSound(MergeGameSounds::StarFly, 0.75f, p.x);
}

void MergeProgressBarController::PlayFillAnimation(float stepsCount, bool isSoundEnabled) {
    if (!shown_) return;
    engine::ui::Slider* slider = progressBar.Get();
    if (engine::ui::Image* fill = progressBarFill.Get()) {
        Tweens::Kill(*fill);
        // A flash cut short leaves a mixed colour, and the yoyo would return to that instead of
        // the resting one.
        fill->SetColor(initialBarColor_);
        FillColor(*fill, progressBarHighlight, BAR_COLOR_LERP_DURATION).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    }
    if (slider != nullptr) {
        Tweens::Kill(*slider);
        // Unlike the colour, the value is not reset: a fill stopped at 3.4 goes on from there to
        // the new count.
        SliderValue(*slider, stepsCount, BAR_FILL_MOVE_DURATION).SetEase(Ease::OutQuad);
    }
    if (engine::ui::Image* icon = barIcon.Get()) {
        engine::Transform& t = icon->GetGameObject().GetTransform();
        Tweens::Kill(icon->GetGameObject());
        // Back to full size first, so that pulses in quick succession do not build on each other;
        // each goes from 1 to 1.15 and back in 0.6 s.
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        Tweens::Scale(t, BAR_ICON_PULSATE_SCALE, BAR_ICON_SCALE_DURATION).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    }
    if (engine::ui::Text* text = label.Get(); text != nullptr && slider != nullptr) {
        text->SetText(Steps(stepsCount) + " / " + Steps(slider->MaxValue()));
    }
    MergeGameSoundsManager& sounds = MergeGameSoundsManager::Instance();
    // Compares the count passed in, since the slider's own value has only begun to move.
    if (slider != nullptr && stepsCount >= slider->MaxValue()) {
        if (engine::ui::Image* gift = giftIcon.Get()) {
            engine::Ref<engine::GameObject> target = &gift->GetGameObject();
            Tweens::Scale(gift->GetGameObject().GetTransform(), 0.0f, GIFT_ICON_SCALE_DURATION).SetEase(Ease::OutQuart).OnComplete([target] {
                if (target) target->SetActive(false);
            });
        }
        sounds.PlayMergeSpatialSound(MergeGameSounds::BarFill, 0.6f, BarX());
    }
    if (MergeObjectParticles* particles = iconParticles.Get()) {
        particles->GetTransform().SetPosition(IconWorldPosition());
        particles->PlayParticles(true);
    }
    if (isSoundEnabled) sounds.PlayMergeSpatialSound(MergeGameSounds::StarCollect, 0.7f, BarX());
}
