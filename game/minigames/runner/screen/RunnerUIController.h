// The runner's screen: the level text and progress bar, the coins bar and the run's coin
// count, the jump and duck buttons, the three result popups (the continue offer, lose,
// win) with the creature figures beside them, the current stage's ground pictures and the
// shaker a first win gives. RunnerParticleManager emits the coin and bubble bursts.
//
//   ui->Init(level.LevelDescription(), level.Endless());
//   if (!ui->TryShowContinuePopup(onContinue, onRefuse, cost)) ui->ShowLoosePopup(quit, restart, result);
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/data/ShakerDisplayData.h"
#include "game/framework/popups/RewardData.h"
#include "game/minigames/PopupAnimation.h"

class CoinsBar;
class PopupController;
class SimpleAdPopup;

class RunnerUIController : public engine::Behaviour {
public:
    static constexpr float SHAKER_GIFT_ANGLE = -32.0f;

    // --- set with the scene ---
    std::optional<Data::ShakerDisplayData> selectionData;
    engine::Ref<SimpleAdPopup> adPopup;
    engine::Ref<PopupController> loosePopup;
    engine::Ref<PopupController> winPopup;
    engine::Ref<CoinsBar> coinsBar;
    engine::Ref<engine::ui::Slider> progressSlider;  // shows the ride's progress; not for touching
    engine::Ref<engine::ui::Text> levelText;
    std::vector<PopupAnimation> popupAnimations;
    std::vector<engine::Ref<engine::SkeletonComponent>> babySkeletons;
    engine::Ref<engine::GameObject> popupCamera;
    engine::Ref<engine::ui::Image> middle, left, right;
    engine::Ref<engine::ui::Image> shakerGift;
    engine::Ref<engine::ui::Image> winShaker;  // on the win popup, shown when the win brings the shaker
    std::string specialAnimation;

    // --- run time ---
    std::map<PopupAnimState, std::vector<std::string>> popupSkeletonAnimations;
    BabyTypes kind = BabyTypes::None;
    bool shakerToWin = false;
    float progress = 0.0f;

    void Init(const std::string& levelDescription, bool endless);
    void SetGraphics(BabyTypes babyType, bool showShaker);
    void SetPlatformSprites(const std::array<engine::PlaceholderLook, 3>& sprites);
    void UpdateProgress(float value);
    void UpdateLevelText(const std::string& text);
    bool TryShowContinuePopup(std::function<void()> success, std::function<void()> failure, int coinCost);
    void ShowLoosePopup(std::function<void()> quit, std::function<void()> restart, const RewardData& result);
    void ShowWinPopup(std::function<void()> quit, const RewardData& result);
    void EnablePopupCamera(bool enabled, PopupAnimState state);
    void UpdateSkeletonSkinSlots(engine::SkeletonComponent& skeleton);

    void Awake() override;

private:
    void PayCoins(const RewardData& result);
    std::vector<std::pair<engine::Event<>*, engine::SubscriptionId>> popupBindings_;
    void Unbind();
};

// A burst emitter over fixed particle systems: the emission shape moves to the burst's
// place, so no particle object is made per burst.
class Particle {
public:
    Particle() = default;
    Particle(std::vector<engine::Ref<engine::ParticleSystem>> systems, engine::Transform* parent);
    void EmitParticlesAtPosition(const engine::Vector3& position, int count);

    std::vector<engine::ParticleSystem::ShapeModule*> shapeModules;  // one per system, kept while it lives
    engine::Ref<engine::Transform> parent;
    std::vector<engine::Ref<engine::ParticleSystem>> systems;
};

class RunnerParticleManager : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> coinParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> bubbleParticles;
    Particle coinOptimizedParticle;
    Particle bubbleOptimizedParticle;
    int particleAmount = 5;
    int bubbleParticleAmount = 20;
    int winParticleAmount = 20;

    void Build();
    void PlayCoinParticle(const engine::Vector3& position);
    void PlayBubbleParticle(const engine::Vector3& position);
    void PlayWinParticles(const engine::Vector3& position);
};
