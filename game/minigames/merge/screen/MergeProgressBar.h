// MergeProgressBarController: the level's progress bar with the gift icon at its end. A
// step earned on the board sends a sparkle from there to the bar's icon; when it arrives
// the bar fills to the new count, flashes and the icon pulses. The step that fills the
// bar shrinks the gift icon away. Endless play has no bar.
//
//   bar->Init(15, false);
//   bar->SpawnParticlesAndUpdateBar(4, creatureWorldPosition);
//   bar->PlayFillAnimation(4, false);                  // no sparkle, no sound
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"

namespace engine {
class Camera;
class GameObject;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class MergeObjectParticles;

class MergeProgressBarController : public engine::Behaviour {
public:
    static constexpr float BEZIER_PATH_CONTROL_Y_OFFSET = 0.5f;
    static constexpr float SPARKLE_MOVE_DURATION = 0.5f;
    static constexpr float SPARKLE_SCALE_DURATION = 0.3f;
    static constexpr float SPARKLE_SCALE_DELAY = 0.3f;
    static constexpr float SPARKLE_LIFETIME = 1.1f;
    static constexpr float BAR_COLOR_LERP_DURATION = 0.3f;
    static constexpr float BAR_FILL_MOVE_DURATION = 0.6f;
    static constexpr float BAR_ICON_SCALE_DURATION = 0.3f;
    static constexpr float GIFT_ICON_SCALE_DURATION = 0.8f;
    static constexpr float BAR_ICON_PULSATE_SCALE = 1.15f;

    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::ui::Image> barIcon;
    engine::Ref<engine::ui::Image> giftIcon;
    engine::Ref<engine::ui::Image> progressBarFill;
    engine::Ref<engine::ui::Text> label;  // "n / total"
    engine::Color progressBarHighlight = engine::Color::White();
    engine::PlaceholderLook particlesTemplate;  // the sparkle's look
    engine::Ref<MergeObjectParticles> iconParticles;  // burst at the icon as the bar fills
    engine::Ref<engine::Camera> gameCamera;

    void Init(float totalStepsCount, bool isGameEndless);
    void SpawnParticlesAndUpdateBar(float stepsCount, engine::Vector3 worldPosition);
    void PlayFillAnimation(float stepsCount, bool isSoundEnabled);

    bool IsShown() const { return shown_; }
    int SparklesInFlight() const { return sparkles_; }

private:
    engine::Vector3 IconWorldPosition() const;
    float BarX() const;

    bool shown_ = false;
    int sparkles_ = 0;
    engine::Color initialBarColor_ = engine::Color::White();
};
