// MergeGameController: the merge scene's one controller. It runs a MergeSession and draws
// its board: one object per platform ("MergePlatform<i>") with its egg ("MergeEgg<i>"),
// creature ("MergeCreature<i>"), coin, obstacle and power-up, each shown by the platform's
// state; taps go to the board, a dragged creature is dropped on what lies under it.
#pragma once

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/input/Touchable.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/minigames/merge/MergeGameSounds.h"
#include "game/minigames/merge/MergeSession.h"
#include "game/world/creatures/UiCreatureFigure.h"

namespace engine {
class Camera;
class SkeletonAnimation;
class SpriteRenderer;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class CoinsBar;
class PopupController;
class SimpleAdPopup;
class MergeGameController;
class MergeTutorialHints;
class MergeProgressBarController;
class MergeHint;
class MergeBackgroundController;
class MergePowerUpBackgroundEffect;
class MergeObjectParticles;
class MergePowerUpButton;

// A tap on an egg, coin, obstacle, power-up or the gift box.
class MergeTapTarget : public Touchable {
public:
    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    std::function<void()> onTap;
};

// A creature the player drags; let go, it is dropped where the finger was.
class MergeCreatureDrag : public Touchable {
public:
    static constexpr float OVERLAP_RADIUS = 2.7f;
    static constexpr int PLATFORM_COUNT = 15;  // colliders a drop considers
    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Update() override;
    // A pause or a lost focus takes the finger away: the creature goes back to its spot.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    // A drag that ends without a drop: back to the spot, nothing merged or moved.
    void TryEndDrag();
    engine::Ref<MergeGameController> game;
    int platform = -1;
    bool dragged = false;

private:
    // The finger leaves the creature: no longer dragged, the hint arrow down, idling again.
    void LetGo(bool forced);
};

// One of the creature's animations for entrances, merges or falls; looping for
// `loopingAnimDuration` seconds when that is above 0, then back to idling.
// With `isAudioEnabled` it also says its creature sound (forced; once per sound when
// `isAudioPlayedOnce`).
struct MergeAnimation {
    std::string animation;
    float loopingAnimDuration = 0.0f;
    AnimalSounds audioType = AnimalSounds::AnimalHappy;
    bool isAudioEnabled = false;
    bool isAudioPlayedOnce = false;
};

struct MergeAnimationsData {
    std::vector<MergeAnimation> mergeAnimations;
    std::vector<MergeAnimation> entranceAnimations;
    MergeAnimation fallAnimation{"whoops", 0.0f};

    // One of the list, picked uniformly; null when the list is empty.
    const MergeAnimation* RandomMergeAnimation() const { return Pick(mergeAnimations); }
    const MergeAnimation* RandomEntranceAnimation() const { return Pick(entranceAnimations); }

private:
    static const MergeAnimation* Pick(const std::vector<MergeAnimation>& list);
};

struct MergePlatformView {
    engine::GameObject* root = nullptr;
    engine::GameObject* egg = nullptr;
    engine::GameObject* crack = nullptr;
    engine::GameObject* creature = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* obstacle = nullptr;
    engine::GameObject* powerUp = nullptr;
    engine::GameObject* mergeLight = nullptr;  // glows while the power-up cloud is used
    engine::GameObject* winnerCloud = nullptr;  // the cloud the winning creature jumps onto
    engine::SpriteRenderer* platformStar = nullptr;
    engine::SpriteRenderer* shadow = nullptr;
    std::vector<engine::GameObject*> breakingParts;  // the pieces the cloud breaks into
    std::vector<engine::Vector3> breakingPartsInitPos;
    bool broken = false;     // the pieces show in place of the cloud
    bool onWinnerCloud = false;
    engine::GameObject* gift = nullptr;
    std::vector<engine::GameObject*> obstacleParts;
    std::vector<engine::Vector3> obstaclePartsInitPos;
    float obstacleHideIn = 0.0f;  // seconds a broken obstacle stays while its pieces fall
    bool obstacleShown = false;
    engine::GameObject* collapseHint = nullptr;  // over a creature whose cloud is collapsing
    std::string pendingAnimation;          // plays once the creature shows its new kind
    float pendingLoop = 0.0f;
    engine::SpriteRenderer* cloud = nullptr;
    engine::SpriteRenderer* eggSprite = nullptr;
    engine::SpriteRenderer* creatureSprite = nullptr;
    engine::SkeletonAnimation* eggBody = nullptr;       // the egg skeleton, one skin per kind
    engine::SkeletonAnimation* creatureBody = nullptr;  // the creature skeleton
    engine::SpriteRenderer* hintMarker = nullptr;       // under a creature that can merge
    engine::GameObject* ladybugPivot = nullptr;           // brings the gift box down
    engine::GameObject* ladybugCloud = nullptr;         // the small cloud it lands on
    engine::SkeletonAnimation* ladybug = nullptr;
    // Bursts: the platform's merge particles, the egg's crack dust, a coin's or power-up's
    // tap sparkle, the creature's jump puff, the cloud's crumbs and the power-up's cloud.
    engine::Ref<MergeObjectParticles> mergeParticles;
    engine::Ref<MergeObjectParticles> eggParticles;
    engine::Ref<MergeObjectParticles> tapParticles;
    engine::Ref<MergeObjectParticles> jumpParticles;
    engine::Ref<MergeObjectParticles> cloudParticles;
    engine::Ref<MergeObjectParticles> powerCloudParticles;
    engine::Ref<MergeObjectParticles> trailParticles;  // streams behind a cloud flying in
    MergeCreatureVoice voice;
    bool jumping = false;
    BabyTypes shownKind = BabyTypes::None;
    BabyTypes shownEggKind = BabyTypes::None;
    int shownCrack = -1;
    // The egg's "crack" slot: "crack1" to "crack4" as the taps go, empty before.
    std::string crackAttachment;
};

class MergeGameController : public engine::Behaviour {
public:
    static constexpr float CREATURE_OFFSET_Y = MergeBoard::CREATURE_OFFSET_Y;
    static constexpr const char* EGG_SKELETON = "minigames/merge/MergeEgg";
    static constexpr const char* EARNED_COINS_LOCATION = "Merge";
    // The ends of the rainbow: across the view for a power-up cloud, top to bottom for the ad's.
    static constexpr engine::Vector3 RIGHT_VIEWPORT_POINT{1.05f, 0.45f, 13.5f};
    static constexpr engine::Vector3 LEFT_VIEWPORT_POINT{-0.05f, 0.45f, 13.5f};
    static constexpr engine::Vector3 TOP_WORLD_POINT{0.0f, 9.0f, 13.5f};
    static constexpr engine::Vector3 BOTTOM_WORLD_POINT{0.0f, -9.0f, 13.5f};
    // The gift box's arrival, in seconds from the level's end and units above the cloud.
    static constexpr float GIFTBOX_FALL_DELAY = 0.7f;
    static constexpr float GIFTBOX_FALL_ANIM_DURATION = 2.45f;
    static constexpr float GIFTBOX_START_Y = 14.0f;
    static constexpr float GIFTBOX_POSITION_Y = 1.55f;
    static constexpr float PULSATE_SCALE = 1.12f;
    static constexpr float BOX_OPEN_DELAY = 1.58f;
    static constexpr float GIFT_FIGURE_X = 1.3f;
    static constexpr float WINNER_CLOUD_X = 1.6f;  // toward the view's middle
    static constexpr float WINNER_CLOUD_Y = 1.4f;
    // The power-up cloud floats a little up and down; a tap swells it; its light bounces in
    // and pulses while it is used.
    static constexpr engine::Vector3 powerUpInitialPos{0.0f, 0.3f, -0.1f};
    static constexpr engine::Vector3 powerUpCloudFloatPos{0.0f, 0.45f, -0.1f};
    static constexpr float POWER_UP_FLOAT_SECONDS = 3.0f;
    static constexpr float powerUpScaleOnTap = 1.12f;
    static constexpr float mergeLightInitScale = 1.2f;
    static constexpr float mergeLightPulsateScale = 1.5f;
    static constexpr float LADYBUG_CLOUD_Y = 1.15f;
    static constexpr float PLATFORM_SHAKE_IMPACT = 0.34f;
    static constexpr float PLATFORM_COLLAPSE_POSITION = MergeBoard::PLATFORM_COLLAPSE_POSITION;
    static constexpr int BREAKING_PARTS = 3;
    static constexpr float TRAIL_PARTICLES_FADEOUT_DURATION = 0.8f;
    static constexpr engine::Vector3 starScaleOnGiftboxSpawn{1.05f, 1.05f, 1.05f};
    static constexpr float ANIMAL_POSITION_Y = 20.0f;
    static constexpr float ANIMAL_POSITION_Y_OFFSET_ON_FALL = 2.5f;
    static constexpr float UMBRELLA_ANIMATION_DURATION = 2.0f;
    static constexpr float WIN_JUMP_ANIMATION_DURATION = 0.45f;
    static constexpr const char* SKELETON_SLOT_NAME = "crack";
    static constexpr const char* SKELETON_CRACK_ATTACHMENT = "crack";
    static constexpr const char* EGG_BED_FRONT_ATTACHMENT = "bedFront";
    static constexpr const char* EGG_BED_BACK_ATTACHMENT = "cradleBack";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The drop of the creature on `platform` at world point `at`: a merge with a creature
    // of its level in reach first, else a move to the nearest free platform.
    void DropCreature(int platform, engine::Vector3 at);
    // A creature's drag begins or ends: a hinted creature points its arrow at its partner.
    void OnCreatureDrag(int platform, bool started);
    // Every creature not held shown on its own spot again (after a drag that dropped nowhere).
    void ReturnToInitialPosition();
    engine::Vector3 CreatureSpot(int platform) const;
    void ReturnToRoom();
    void RestartLevel();
    void OnHomeButtonClick();
    // Public for the debug commands.
    void DebugWinLevel();

    std::unique_ptr<MergeSession> session;
    MergeBoard::Settings boardSettings;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<CoinsBar> coinsBar;
    engine::Ref<MergeProgressBarController> progressBar;
    engine::Ref<engine::ui::Text> score;
    engine::Ref<PopupController> winPopup;
    engine::Ref<PopupController> losePopup;
    engine::Ref<SimpleAdPopup> watchAdPopup;
    engine::Ref<engine::ui::Button> homeButton;
    engine::Ref<engine::ui::Button> winPopupHomeButton;
    engine::Ref<engine::ui::Button> losePopupHomeButton;
    engine::Ref<engine::ui::Button> losePopupReplayButton;
    engine::Ref<engine::ui::Button> watchAdPopupCloseButton;
    engine::Ref<MergeTutorialHints> tutorialHints;
    engine::Ref<engine::ui::Image> fade;
    engine::Ref<MergePowerUpButton> powerUpButton;
    engine::Ref<MergeHint> mergeHint;
    engine::Ref<MergeBackgroundController> background;
    engine::Ref<MergePowerUpBackgroundEffect> rainbow;
    // The popups' creatures: they stand on a stage under the popups.
    // The popups' creatures, UI skeletons on the canvas in front of the popups; popupCamera
    // is their stage, shown with a popup. uiPopupSkeleton shows the popup's creature, and
    // the highest lost one on the continue offer; uiPopupSkeletonOther the lost one falling.
    engine::Ref<engine::GameObject> popupCamera;
    engine::Ref<UiCreatureFigure> uiPopupSkeleton;
    engine::Ref<UiCreatureFigure> uiPopupSkeletonOther;
    BabyTypes popupAnimal = BabyTypes::strawberry;
    std::string uiPopupAnimalFall = "whoops";
    // Where the stage stands (canvas units from the middle) for the continue offer and the
    // win and lose popups.
    engine::Vector2 stageOnOffer{0.0f, 0.0f};
    engine::Vector2 stageOnWin{0.0f, 0.0f};
    engine::Vector2 stageOnLose{0.0f, 0.0f};
    engine::PlaceholderLook pinkHint;
    engine::PlaceholderLook blueHint;
    engine::GameObject* platformsParent = nullptr;
    // The ad power-up's sparkles: one object per sparkle of the board's pool, made from
    // the look under the parent when the pool grows.
    engine::GameObject* sparklesParent = nullptr;
    engine::PlaceholderLook sparkleTemplate;
    std::vector<engine::GameObject*> sparkles;
    // The particle bursts' settings, from the scene's data.
    nlohmann::json particleLooks;

    // Looks, from the scene's data.
    nlohmann::json platformLook;
    std::map<BabyTypes, engine::PlaceholderLook> kindLooks;
    engine::PlaceholderLook defaultKindLook;
    float creatureScale = 0.45f;
    MergeAnimationsData mergeAnimationData;
    static constexpr float PARTS_MOVE_POSITION_Y = -30.0f;
    static constexpr float MAX_PARTS_ROTATION = 20.0f;
    static constexpr float PART_FALL_DURATION = 2.0f;
    static constexpr float PART_FALL_STAGGER = 0.15f;
    static constexpr float SCALE_ON_OBSTACLE_CLICK = 0.8f;
    static constexpr float OBSTACLE_SCALE = 1.0f;
    static inline const MergeAnimation SAD_ANIMATION{"sad", 1.5f};
    float eggScale = 1.1f;
    std::map<PlatformColors, engine::PlaceholderLook> cloudLooks;
    nlohmann::json objectLooks;
    std::vector<MergePlatformView> views;

private:
    void BuildPlatformView(int platform);
    void SyncViews();
    void TryShowRewindPopup(const std::vector<int>& lost);
    void OnRewindAdFinished(bool success);
    void HideRewindPopup();
    void ShowWinPopup();
    void ShowEndGamePopup(bool won);
    void ShowPopupCreature(UiCreatureFigure* figure, BabyTypes kind, const std::string& animation);
    void PlacePopupStage(engine::Vector2 at);
    void TryShowPowerUpAd();
    void PlayHappeningSound(MergeHappening what, int platform);
    void SyncSparkles();
    void PlayMovementAnimation(MergePlatformView& view, const MergeAnimation* animation, float x);
    void PlayPowerUpUseAnimation(MergePlatformView& view);
    void EndPowerUpEffect(MergePlatformView& view);
    void HideMergeLight(MergePlatformView& view);
    // The creature that made the goal jumps onto the winner cloud beside its platform.
    void PlayWinAnimation(MergePlatformView& view, const MergeAnimation* animation);
    void PlayBreakPartsAnimation(MergePlatformView& view, float factor);
    void ResetBreakParts(MergePlatformView& view);
    void FadeInShadow(MergePlatformView& view, float alpha);
    void PlayGiftBoxArrival(int platform);
    // What the pictures do when the board tells of a happening.
    void ShowHappening(MergeHappening what, int platform);
    void DropObstaclePiece(MergePlatformView& view, int piece, float delay);
    void BuildMissingViews();
    void ShowPowerUpButton(bool shown);
    // Endless play shows its steps as the score.
    void UpdateScore(float current);
    // Darkens the game to 0.75 over the seconds given (nothing when it is dark already), or clears it.
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    engine::PlaceholderLook LookOfKind(BabyTypes kind) const;
    void ShowEggKind(MergePlatformView& view, BabyTypes kind);
    void ShowCreatureKind(MergePlatformView& view, BabyTypes kind);
    std::set<BabyTypes> missingEggSkins_;

    std::unique_ptr<MinigameWayHome> wayHome_;
    std::unique_ptr<MinigameWayHome> replay_;
    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::SubscriptionId>> bindings_;
    engine::SubscriptionId powerUpClick_ = 0;
    bool started_ = false;
    float viewHalfWidth_ = 0.0f;
};
