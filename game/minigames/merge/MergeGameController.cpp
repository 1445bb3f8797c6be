/*
 * Shows a merge board on screen and passes the player's touches back to it. Start hooks sounds,
 * tweens, particles and popups onto the session's callbacks and the board's happenings, then
 * begins the session; Update advances it and SyncViews copies the platform slots into views that
 * share their index. A happening starts one-off effects, while SyncViews settles what stays
 * visible, so the two share flags and counters kept in the view. Touches reach the board through
 * tap targets and MergeCreatureDrag, whose release ends in DropCreature. The session has to be set
 * before Start, which otherwise returns and leaves Update idle.
 */
#include "game/minigames/merge/MergeGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/Scenes.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/framework/view/SpriteFade.h"
#include "game/minigames/merge/screen/MergeTutorialHints.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/framework/MergeDataManager.h"
#include "game/minigames/merge/MergeGameSounds.h"
#include "game/minigames/merge/screen/MergeBackground.h"
#include "game/minigames/merge/screen/MergeHint.h"
#include "game/minigames/merge/screen/MergeObjectParticles.h"
#include "game/minigames/merge/screen/MergePowerUpButton.h"
#include "game/minigames/merge/screen/MergePowerUpEffect.h"
#include "game/minigames/merge/screen/MergeProgressBar.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

namespace {

constexpr const char* TAG = "Merge: ";

// Prints a step count without decimals when it lies within 0.001 of a whole number, so accumulated
// float error does not show: 2.9996 rounds to 3 and prints "3", while 2.5 stays outside the
// tolerance and prints with std::to_string's six decimals, "2.500000".
std::string Steps(float value) {
    const float rounded = std::round(value);
    return std::abs(rounded - value) < 0.001f ? std::to_string(static_cast<int>(rounded)) : std::to_string(value);
}

engine::SpriteRenderer* SpriteOn(GameObject& go, const engine::PlaceholderLook& look, int order) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return sprite;
}

// How far a collapsing cloud has dipped: it bounces down and back, half a second each way,
// as many times as its shake loops (forever for -1).
float ShakeOffset(const MergePlatformSlot& p) {
    // A falling cloud gets no dip, because the offset is added to the slot's own height in
    // SyncViews and the bounce would be mixed into the fall.
    if (!p.collapsing || p.falling) return 0.0f;
    // The whole part of phase picks the direction and the fraction drives the easing. At 2.25 the
    // loop is 2, even, so the cloud is a quarter of the way through a dip; at 3.25 the loop is odd
    // and the same easing, inverted, brings it back up. With shakeLoops at 4 the last way back
    // ends at zero just as the offset is cut off.
    const float phase = p.collapseTime / MergeBoard::SHAKE_LOOP_SECONDS;
    if (p.shakeLoops >= 0 && phase >= static_cast<float>(p.shakeLoops)) return 0.0f;
    const int loop = static_cast<int>(phase);
    const float eased = engine::Eases::Evaluate(engine::Ease::OutBounce, phase - static_cast<float>(loop));
    return -MergeGameController::PLATFORM_SHAKE_IMPACT * (loop % 2 == 0 ? eased : 1.0f - eased);
}

// The collider and the Collideable are what let a touch find the target. Both callers pass a
// target that is a component of the same object, so the stored pointer and the component it points
// to live and die together.
void Touch(GameObject& go, Touchable* target, engine::Vector2 size) {
    go.AddComponent<engine::BoxCollider2D>()->SetSize(size);
    go.AddComponent<Collideable>()->touchable = target;
}

}  // namespace

// Reacts to the press, not to the release: the callback runs and the touch is ended in the same
// call. A target without a callback just ends the touch.
void MergeTapTarget::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    if (onTap) onTap();
    OnTouchEnd(false);
}

// Starts a drag if the board allows it. The dragged flag set here is what SyncViews looks at:
// while it is true the creature keeps the position given by the finger and its hint marker stays
// hidden. LetGo is the counterpart that clears it.
void MergeCreatureDrag::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (dragged || !game || !game->session) return;
    const auto& platforms = game->session->board.Platforms();
    // The range test must come before the lookup, since platform is used as an index into both the
    // board's slots and the controller's views.
    if (platform < 0 || platform >= static_cast<int>(platforms.size()) || !platforms[static_cast<std::size_t>(platform)].draggable) return;
    // The base handler runs after the checks, so a touch on a creature that may not be dragged is
    // not passed on to it, and a second touch during a drag is turned away too.
    Touchable::OnTouch(touch);
    dragged = true;
    game->OnCreatureDrag(platform, true);
    game->views[static_cast<std::size_t>(platform)].voice.PlayAnimalSound(AnimalSounds::AnimalPickup, 1.0f, false, false,
                                                                           GetTransform().Position().x);
    if (auto* body = game->views[static_cast<std::size_t>(platform)].creatureBody; body && body->GetAnimationState()) {
        body->GetAnimationState()->SetAnimation(0, "inTheAir", true);
    }
}

// Follows the touch frame by frame. A lost touch or controller cancels the drag; a touch that is
// no longer active counts as a release and offers the creature to the board at the last touched
// point.
void MergeCreatureDrag::Update() {
    if (!dragged) return;
    if (!activeTouch || !game) {
        TryEndDrag();
        return;
    }
    // The creature keeps its own z, so being carried does not change its depth. The point is a
    // local copy because DropCreature still needs it after LetGo has ended the touch.
    const Vector3 at{activeTouch->pos.x, activeTouch->pos.y, GetTransform().Position().z};
    GetTransform().SetPosition(at);
    if (activeTouch->active) return;
    // LetGo has to come before DropCreature. DropCreature finishes with SyncViews, which skips a
    // creature that is still marked as dragged; with the order reversed, a refused creature would
    // not be put back on its spot in that call.
    LetGo(false);
    game->DropCreature(platform, at);
}

// A release may not be reported while the application is paused, so the drag is cancelled here and
// the creature goes home instead of being dropped wherever it happened to hang.
void MergeCreatureDrag::OnApplicationPause(bool paused) {
    Touchable::OnApplicationPause(paused);
    if (paused) TryEndDrag();
}

// Losing focus cancels in the same way. Pause and focus loss can both arrive for one interruption;
// the second call finds dragged already false and does nothing.
void MergeCreatureDrag::OnApplicationFocus(bool focused) {
    Touchable::OnApplicationFocus(focused);
    if (!focused) TryEndDrag();
}

// Ends a drag without offering the creature to a platform: LetGo clears the flag and
// ReturnToInitialPosition then lets SyncViews place the creature on its own spot again.
void MergeCreatureDrag::TryEndDrag() {
    if (!dragged) return;
    LetGo(true);
    if (game) game->ReturnToInitialPosition();
}

// Shared end of a drag for both release and cancel, told apart by forced, which is handed on to
// OnTouchEnd. It also takes the hint arrow away and returns the body to its idle loop. What
// happens to the creature on the board is left to the caller.
void MergeCreatureDrag::LetGo(bool forced) {
    dragged = false;
    if (activeTouch) OnTouchEnd(forced);
    if (!game) return;
    game->OnCreatureDrag(platform, false);
    // The index needs no second range check: both callers get here with dragged set, and OnTouch
    // sets it after testing platform against the board.
    if (auto* body = game->views[static_cast<std::size_t>(platform)].creatureBody; body && body->GetAnimationState()) {
        body->GetAnimationState()->SetAnimation(0, "idle0", true);
    }
}

// Returns null for an empty list, which PlayMovementAnimation and PlayWinAnimation accept as
// nothing to play. The result points into the list, so it is valid as long as the list is not
// changed. The index needs Range to leave out its upper bound: three entries must give 0, 1 or 2.
const MergeAnimation* MergeAnimationsData::Pick(const std::vector<MergeAnimation>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void MergeGameController::Awake() {
    if (SimpleAdPopup* offer = watchAdPopup.Get()) {
        // The ad's answer can come long after the popup was shown. The callback holds a Ref and
        // tests it, so an answer that arrives after the controller is gone is dropped.
        engine::Ref<MergeGameController> self = this;
        offer->Initialize([self](bool success) {
            if (self) self->OnRewindAdFinished(success);
        }, RewardsData::Instance()->rewindCoins());
    }
    // The target is a function, so the previous room is looked up when the player leaves and not
    // fixed here at Awake. Leaving by this way also clears the merge sounds through releaseSkins.
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::MergeMinigame,
        .destinationLabel = EnumName(Scenes::MainRoom),
        .target = [] { return TempDataManager::instance().PreviousRoomScene(); },
        .releaseSkins = [] { MergeGameSoundsManager::Instance().Clear(); }});
    // Replaying reuses the way-home helper with this same scene as its target. It sets no
    // releaseSkins, so unlike the way home it does not ask for the merge sounds to be cleared.
    replay_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::MergeMinigame,
        .destinationLabel = EnumName(Scenes::MainRoom),
        .target = [] { return Scenes::MergeMinigame; },
        .skipWhenLoadInProgress = false,
        .loadDirectly = true});
}

void MergeGameController::OnEnable() {
    // Subscribes a method to a button and stores the button together with the subscription id,
    // which OnDisable needs to take the same handler off again. A button that is not assigned is
    // skipped, so a scene may leave some out.
    auto bind = [this](engine::Ref<engine::ui::Button>& button, void (MergeGameController::*method)()) {
        engine::ui::Button* target = button.Get();
        if (target == nullptr) return;
        engine::Ref<MergeGameController> self = this;
        bindings_.emplace_back(engine::Ref<engine::ui::Button>(target), target->onClick += [self, method] {
            if (self) (self.Get()->*method)();
        });
    };
    bind(homeButton, &MergeGameController::OnHomeButtonClick);
    bind(winPopupHomeButton, &MergeGameController::ReturnToRoom);
    bind(losePopupHomeButton, &MergeGameController::ReturnToRoom);
    bind(losePopupReplayButton, &MergeGameController::RestartLevel);
    bind(watchAdPopupCloseButton, &MergeGameController::HideRewindPopup);
    if (MergePowerUpButton* button = powerUpButton.Get()) {
        engine::Ref<MergeGameController> self = this;
        // The id is kept apart from bindings_ because this event belongs to another type than the
        // plain buttons. Zero stands for no subscription.
        powerUpClick_ = button->OnButtonClick += [self] {
            if (self) self->TryShowPowerUpAd();
        };
    }
}

// Mirror of OnEnable. Buttons destroyed in the meantime are passed over through their Ref, and the
// list is emptied so that a later OnEnable starts afresh and a click does not run its method
// twice.
void MergeGameController::OnDisable() {
    for (auto& [button, id] : bindings_) {
        if (engine::ui::Button* target = button.Get()) target->onClick -= id;
    }
    bindings_.clear();
    if (MergePowerUpButton* button = powerUpButton.Get(); button != nullptr && powerUpClick_ != 0) button->OnButtonClick -= powerUpClick_;
    powerUpClick_ = 0;
}

// Sets the scene up in a fixed order: camera width first, then the callbacks, then Begin, and the
// first SyncViews last. Callbacks are in place before Begin so that whatever it reports already
// has a listener.
void MergeGameController::Start() {
    if (!session) return;
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.5f, true);
    if (CoinsBar* bar = coinsBar.Get()) bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    if (engine::Camera* camera = gameCamera.Get()) {
        camera->SetOrthographicSize(session->CameraSize(camera->Aspect(), camera->OrthographicSize()));
        // The orthographic size is half the height of the view, so multiplying by the aspect gives
        // half the width: a size of 5 at an aspect of 0.5 gives 2.5. The board gets this before
        // Begin because it limits where platforms may go.
        viewHalfWidth_ = camera->OrthographicSize() * camera->Aspect();
        session->board.SetViewHalfWidth(viewHalfWidth_);
    }

    if (MergeProgressBarController* bar = progressBar.Get()) bar->Init(session->TotalStepsCount(), session->IsGameEndless());
    // The position is raised by CREATURE_OFFSET_Y, the same offset that lifts a creature above its
    // cloud, so the particles start at the creature's height.
    session->OnStepsEarned = [this](float current, Vector3 at) {
        if (MergeProgressBarController* bar = progressBar.Get()) bar->SpawnParticlesAndUpdateBar(current, at + Vector3{0.0f, CREATURE_OFFSET_Y, 0.0f});
    };
    session->OnProgress = [this](float current, float) { UpdateScore(current); };
    session->OnCoins = [this](int coins, Vector3 at) {
        engine::Camera* camera = gameCamera.Get();
        const Vector3 screen = camera ? camera->WorldToScreenPoint(at) : Vector3{};
        // With a coins bar the coins are handed to it along with the screen point they come from.
        // Without one they are added to the player's total directly, so a scene that lacks the bar
        // still pays them out.
        if (CoinsBar* bar = coinsBar.Get()) bar->AddCoins(coins, screen);
        else PlayerDataManager::Instance().SetCoins(PlayerDataManager::Instance().Coins() + coins);
    };
    session->OnContinueOffer = [this](const std::vector<int>& lost) { TryShowRewindPopup(lost); };
    session->OnGiftBox = [this](int platform) {
        engine::Log::Info(std::string(TAG) + "the gift box lands on platform " + std::to_string(platform));
        PlayGiftBoxArrival(platform);
    };
    session->OnWinPopup = [this] { ShowWinPopup(); };
    session->OnEggSpawned = [](int platform) { engine::Log::Info(std::string(TAG) + "an egg on platform " + std::to_string(platform)); };
    session->OnTutorialHints = [this](bool on) {
        if (MergeTutorialHints* hints = tutorialHints.Get()) hints->SetActive(on);
    };
    session->OnTapHint = [this](Vector3 at) {
        if (MergeTutorialHints* hints = tutorialHints.Get()) hints->ShowTapHint(at);
    };
    session->OnDragHint = [this](Vector3 from, Vector3 to) {
        if (MergeTutorialHints* hints = tutorialHints.Get()) hints->ShowDragHint(from, to);
    };
    session->OnPowerUpButton = [this](bool shown) { ShowPowerUpButton(shown); };
    session->OnFade = [this](bool in, float seconds) {
        if (in) FadeIn(seconds);
        else FadeOut(seconds);
    };
    // The ad services answer for the power-up unless a test has set its own answers.
    if (!session->canShowPowerUpAd) {
        session->canShowPowerUpAd = [] { return Wrenfield::AdServices::CanShowAd(Wrenfield::AdLocation::KEYWORD_PURCHASE_LIVE, true); };
    }
    if (!session->showPowerUpAd) {
        session->showPowerUpAd = [](std::function<void(bool)> done) {
            Utility::AdViewer::PlayAdRewarded(Wrenfield::AdLocation::KEYWORD_PURCHASE_LIVE, std::move(done), "MergePowerUp", "Not defined");
        };
    }
    // The board can raise a happening while the session advances, before SyncViews has made a view
    // for a platform that was just added. ShowHappening therefore builds missing views first, and
    // so does the sound that needs a view's voice.
    session->board.OnHappening = [this](MergeHappening what, int platform) {
        PlayHappeningSound(what, platform);
        ShowHappening(what, platform);
    };
    // The sky is initialised before it is asked to place objects, and it gets the session's
    // present camera height once here; later changes of height come through OnCameraHeight.
    if (MergeBackgroundController* sky = background.Get()) {
        const MergeGameData& data = session->Data();
        sky->Init(gameCamera.Get(), MergeBackgroundController::EvenGradient(data.skyGradient),
                  MergeBackgroundController::EvenGradient(data.roomGradient), data.skyGradientMultiplier, data.skyHeightOffset);
        sky->SpawnOrMoveObjects(session->CameraHeight());
    }
    session->OnPowerUpEffect = [this](PowerUpTypes type, Vector3 at) {
        engine::Camera* camera = gameCamera.Get();
        if (camera == nullptr) return;
        // An AdLocked power-up runs straight down through the given x, from the top world point to
        // the bottom one. The other types ignore the position and sweep from the right viewport
        // point to the left one, converted by the camera.
        const bool straight = type == PowerUpTypes::AdLocked;
        const Vector3 from = straight ? Vector3{at.x, TOP_WORLD_POINT.y, TOP_WORLD_POINT.z} : camera->ViewportToWorldPoint(RIGHT_VIEWPORT_POINT);
        const Vector3 to = straight ? Vector3{at.x, BOTTOM_WORLD_POINT.y, BOTTOM_WORLD_POINT.z} : camera->ViewportToWorldPoint(LEFT_VIEWPORT_POINT);
        // The rainbow belongs to the background, which plays it over the sky.
        if (MergeBackgroundController* sky = background.Get(); sky != nullptr && sky->powerUpEffect) sky->PlayPowerUpEffect(from, to, type);
        else if (MergePowerUpBackgroundEffect* effect = rainbow.Get()) effect->Play(from, to, type);
    };
    session->OnCameraHeight = [this](int height) {
        if (MergeBackgroundController* sky = background.Get()) {
            sky->SpawnOrMoveObjects(height);
            sky->AdjustBackgroundGradient(true, height);
        }
    };
    session->Begin(boardSettings);
    // The board tells the session; the scene logs what the player made.
    auto merged = session->board.OnMergeLevelIncrease;
    // The assignment replaces the board's handler, so the one already there is copied beforehand
    // and called from the new one with the same arguments. Dropping that call would cut off the
    // earlier listener.
    session->board.OnMergeLevelIncrease = [this, merged](int level, PowerUpTypes type, bool bonus, Vector3 at) {
        engine::Log::Info(std::string(TAG) + (bonus ? "merged into " : "made ") + std::string(EnumName(session->board.KindAt(level))) +
                          " (level " + std::to_string(level) + ")");
        if (merged) merged(level, type, bonus, at);
    };
    engine::Log::Info(std::string(TAG) + "level " + std::to_string(session->MergeLevel()) + ", mode " +
                      std::string(session->IsTutorialEnabled() ? "Tutorial" : session->IsGameEndless() ? "Endless" : "Normal") +
                      ", " + Steps(session->TotalStepsCount()) + " steps");
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::Merge);
    // Update does nothing until this is set, so the session is not advanced before Begin has run.
    started_ = true;
    SyncViews();
    // The first platform stands there from the start, its shadow with it.
    if (!views.empty() && views[0].shadow != nullptr) views[0].shadow->SetColor(engine::Color::White());
}

void MergeGameController::Update() {
    if (!started_ || !session) return;
    // A window that changes its shape changes where new platforms may go.
    if (engine::Camera* camera = gameCamera.Get()) {
        // The orthographic size chosen in Start stays as it is; a new window shape changes the
        // aspect and with it the half width. At size 5, going from an aspect of 0.5 to 0.6 moves
        // it from 2.5 to 3.0. Differences up to 0.001 are ignored, so the board is not told again
        // in each frame.
        const float halfWidth = camera->OrthographicSize() * camera->Aspect();
        if (std::abs(halfWidth - viewHalfWidth_) > 0.001f) {
            viewHalfWidth_ = halfWidth;
            session->board.SetViewHalfWidth(halfWidth);
        }
    }
    // The session moves first and the views follow, so what is drawn is the state after this
    // frame's step. In the other order the views would lag one frame behind the board.
    session->Advance(engine::Time::DeltaTime());
    SyncViews();
}

// The resting place of a creature in board coordinates, without shake or jump; for a creature in
// mid-jump SyncViews asks the board's CreaturePosition instead. It tests neither the session nor
// the index, so callers must do that.
Vector3 MergeGameController::CreatureSpot(int platform) const {
    const MergePlatformSlot& p = session->board.Platforms()[static_cast<std::size_t>(platform)];
    return {p.x, p.y + CREATURE_OFFSET_Y, 0.0f};
}

// Finds who takes a released creature in two passes over the platforms in reach. A creature of the
// same level wins wherever it stands in the list; failing that, the nearest platform without an
// adult animal gets one chance. If neither works out, the creature goes back with a drop sound.
void MergeGameController::DropCreature(int platform, Vector3 at) {
    if (!session) return;
    const auto& platforms = session->board.Platforms();
    if (platform < 0 || platform >= static_cast<int>(platforms.size())) return;
    // Up to fifteen things in reach, in board order.
    std::vector<int> inReach;
    for (int i = 0; i < static_cast<int>(platforms.size()) && static_cast<int>(inReach.size()) < MergeCreatureDrag::PLATFORM_COUNT; ++i) {
        if (i == platform || !platforms[i].shown) continue;
        // Distance is measured to what the player sees as the goal: the raised creature where
        // there is an adult animal, otherwise the platform itself. Squared distances are compared
        // with the squared radius, which spares a square root.
        const Vector3 spot = platforms[i].HasAdultAnimal() ? CreatureSpot(i) : Vector3{platforms[i].x, platforms[i].y, 0.0f};
        const float dx = spot.x - at.x;
        const float dy = spot.y - at.y;
        if (dx * dx + dy * dy <= MergeCreatureDrag::OVERLAP_RADIUS * MergeCreatureDrag::OVERLAP_RADIUS) inReach.push_back(i);
    }
    // Board order decides here, not distance. If platforms 1 and 3 are in reach and the dragged
    // creature is level 4, a level 2 creature on 1 is passed over and the level 4 creature on 3 is
    // chosen, even when 1 is closer.
    for (int i : inReach) {
        if (platforms[i].HasAdultAnimal() && platforms[i].mergeLevel == platforms[platform].mergeLevel) {
            session->board.DropCreature(platform, i);
            SyncViews();
            return;
        }
    }
    // For the second pass the nearest platform comes first, now measured to the platform's own
    // position in both cases. The sort is stable, so equal distances keep the board order.
    std::stable_sort(inReach.begin(), inReach.end(), [&](int a, int b) {
        auto d = [&](int i) {
            const float dx = platforms[i].x - at.x;
            const float dy = platforms[i].y - at.y;
            return dx * dx + dy * dy;
        };
        return d(a) < d(b);
    });
    for (int i : inReach) {
        if (platforms[i].colliderOn && !platforms[i].HasAdultAnimal()) {
            if (session->board.DropCreature(platform, i)) {
                SyncViews();
                return;
            }
            // A refusal ends the search. A platform further away is not tried, so a creature does
            // not land somewhere the player was not aiming at.
            break;
        }
    }
    // Nothing took it: back to its spot.
    MergeGameSoundsManager::Instance().PlayAnimalSound(AnimalSounds::AnimalDrop, 1.0f, true, CreatureSpot(platform).x);
    SyncViews();
}

// Gives the egg the look of its kind. Skeleton and sprite take turns: a kind with a skin shows the
// skeleton, a kind without one shows the sprite, tinted with the kind's colour. SyncViews later
// tells the two cases apart by whether the sprite is enabled.
void MergeGameController::ShowEggKind(MergePlatformView& view, BabyTypes kind) {
    view.shownEggKind = kind;
    // Minus one means that no crack state has been applied yet. SyncViews then sets the crack for
    // the new egg, and because its tap test asks for a previous value of at least 0, it does so
    // without playing the tap animation.
    view.shownCrack = -1;
    engine::Skeleton* skeleton = view.eggBody ? view.eggBody->GetSkeleton() : nullptr;
    const bool skinned = skeleton != nullptr && skeleton->SetSkin(EnumName(kind));
    if (skinned) {
        // The slots are reset first and the unwanted attachments taken off afterwards. A reset
        // that came later would restore the setup attachments, cradle included.
        skeleton->SetSlotsToSetupPose();
        // The merge egg stands on its cloud, not in the room's cradle.
        skeleton->SetAttachment(EGG_BED_FRONT_ATTACHMENT, "");
        skeleton->SetAttachment(EGG_BED_BACK_ATTACHMENT, "");
        skeleton->SetAttachment(SKELETON_SLOT_NAME, "");
    } else if (missingEggSkins_.insert(kind).second) {
        // Reached once per kind, because inserting a kind that is already in the set reports
        // false. Later eggs of that kind use the fallback silently.
        engine::Log::Error(std::string(TAG) + "the egg has no skin \"" + std::string(EnumName(kind)) + "\"; the default look shows");
    }
    view.eggBody->GetGameObject().SetActive(skinned);
    view.eggSprite->SetEnabled(!skinned);
    if (!skinned) {
        engine::PlaceholderLook look = PrefabLayout::Look(objectLooks, "egg");
        look.color = LookOfKind(kind).color;
        view.eggSprite->SetLook(look);
    }
}

// Dresses the creature in a new kind. Without a usable skeleton the tinted sprite takes over. The
// kind is noted before either path, so SyncViews does not call this again until the slot's kind
// changes.
void MergeGameController::ShowCreatureKind(MergePlatformView& view, BabyTypes kind) {
    view.shownKind = kind;
    engine::SkeletonAnimation* body = view.creatureBody;
    if (body == nullptr || !body->IsValid()) {
        view.creatureSprite->SetLook(LookOfKind(kind));
        view.creatureSprite->SetEnabled(true);
        return;
    }
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    // The asset data is brought up to date before the skin is chosen; PlayGiftBoxArrival keeps the
    // same order for its figure. The idle loop started at the end is replaced later in the same
    // SyncViews if an animation is pending.
    skins.CheckAndUpdateAssetData(*body);
    skins.SetSkin(kind, *body);
    if (engine::AnimationState* state = body->GetAnimationState()) state->SetAnimation(0, "idle0", true);
}

// The present size of views is the number of the next platform to build, which keeps view and slot
// indices equal. Appending may move the vector's elements, so a view reference taken before this
// call must not be used after it.
void MergeGameController::BuildMissingViews() {
    if (!session) return;
    while (views.size() < session->board.Platforms().size()) BuildPlatformView(static_cast<int>(views.size()));
}

// Lets one piece of the obstacle fall with growing speed while it turns by a random angle to
// either side. A number outside the list is ignored, so the tap count may run past the number of
// pieces. SyncViews sets position and angle back when the obstacle next appears.
void MergeGameController::DropObstaclePiece(MergePlatformView& view, int piece, float delay) {
    if (piece < 0 || piece >= static_cast<int>(view.obstacleParts.size())) return;
    engine::Transform& t = view.obstacleParts[static_cast<std::size_t>(piece)]->GetTransform();
    engine::Tweens::LocalMoveY(t, PARTS_MOVE_POSITION_Y, PART_FALL_DURATION).SetDelay(delay).SetEase(engine::Ease::InQuad);
    const float angle = engine::Random::Range(-MAX_PARTS_ROTATION, MAX_PARTS_ROTATION);
    engine::Tweens::LocalRotate(t, {0.0f, 0.0f, angle}, 0.6f).SetDelay(delay);
}

// Leaves the animation for SyncViews instead of starting it, since a new kind may first have to be
// dressed there, and dressing starts the idle loop, which would overwrite it. The voice starts at
// once. A second call before the next sync replaces the first; null leaves everything as it was.
void MergeGameController::PlayMovementAnimation(MergePlatformView& view, const MergeAnimation* animation, float x) {
    if (animation == nullptr) return;
    view.pendingAnimation = animation->animation;
    view.pendingLoop = animation->loopingAnimDuration;
    if (animation->isAudioEnabled) view.voice.PlayAnimalSound(animation->audioType, 1.0f, true, animation->isAudioPlayedOnce, x);
}

void MergeGameController::PlayPowerUpUseAnimation(MergePlatformView& view) {
    using engine::Ease;
    GameObject* light = view.mergeLight;
    if (light == nullptr) return;
    engine::Transform& t = light->GetTransform();
    // Running tweens are stopped before the scale is set to zero; otherwise one left from an
    // earlier use would go on pulling at it.
    engine::Tweens::Kill(t);
    light->SetActive(true);
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    // The light bounces in, pulses once and fades away while the cloud is spent.
    engine::Transform& cloud = view.powerUp->GetTransform();
    // This also stops the endless floating that PowerUpAppeared started, so the cloud is put back
    // at its initial place and size rather than left wherever the motion was cut.
    engine::Tweens::Kill(cloud);
    cloud.SetLocalScale({1.0f, 1.0f, 1.0f});
    cloud.SetLocalPosition(powerUpInitialPos);
    engine::Tweens::Scale(t, mergeLightInitScale, 0.5f).SetEase(Ease::OutBounce);
    // The pulse waits for the 0.5 second entrance and then runs out and back at 0.45 seconds each,
    // so it ends at 0.5 + 2 * 0.45 = 1.4 seconds. The delayed call below starts the closing at
    // that very moment; a change to one of these times has to be matched there.
    engine::Tweens::Scale(t, mergeLightPulsateScale, 0.45f).SetDelay(0.5f).SetEase(Ease::InOutQuad).SetLoops(2, engine::LoopType::Yoyo);
    engine::Ref<MergeGameController> self = this;
    // The subtraction works because view is an element of views, so a copy must not be passed in.
    // The callback keeps the index and not the reference, since views may have grown and moved by
    // the time it runs.
    const std::size_t index = static_cast<std::size_t>(&view - views.data());
    engine::Tweens::DelayedCall(1.4f, [self, index] {
        if (self && index < self->views.size()) self->EndPowerUpEffect(self->views[index]);
    }).SetTarget(light);
    if (MergeObjectParticles* particles = view.powerCloudParticles.Get()) particles->PlayParticles(true);
}

// Shrinks the light to nothing over half a second and switches it off once that is done. The Ref
// in the callback covers a light destroyed meanwhile.
void MergeGameController::EndPowerUpEffect(MergePlatformView& view) {
    engine::Ref<GameObject> light = view.mergeLight;
    if (!light) return;
    engine::Tweens::Scale(light->GetTransform(), 0.0f, 0.5f).SetEase(engine::Ease::OutQuad).OnComplete([light] {
        if (light) light->SetActive(false);
    });
}

// Makes the light transparent but leaves it active with its tweens running. The white colour
// returns in PowerUpAppeared; without that step the next light would play unseen.
void MergeGameController::HideMergeLight(MergePlatformView& view) {
    GameObject* light = view.mergeLight;
    if (light == nullptr || !light->ActiveSelf()) return;
    if (auto* sprite = light->GetComponent<engine::SpriteRenderer>()) sprite->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
}

// Starts the one-off effects of a happening. Lasting changes, such as which objects are active,
// are left to SyncViews.
void MergeGameController::ShowHappening(MergeHappening what, int platform) {
    // This must stay ahead of the view reference taken below, because building views can move the
    // vector and would leave that reference dangling.
    BuildMissingViews();
    if (!session || platform < 0 || platform >= static_cast<int>(views.size())) return;
    MergePlatformView& view = views[static_cast<std::size_t>(platform)];
    const MergePlatformSlot& p = session->board.Platforms()[static_cast<std::size_t>(platform)];
    const float x = session->board.CreaturePosition(platform).x;
    auto burst = [](engine::Ref<MergeObjectParticles>& particles, bool force) {
        if (MergeObjectParticles* system = particles.Get()) system->PlayParticles(force);
    };
    switch (what) {
        case MergeHappening::EggCracked: burst(view.eggParticles, false); break;
        case MergeHappening::EggHatched:
        case MergeHappening::CreatureEntered:
            PlayMovementAnimation(view, mergeAnimationData.RandomEntranceAnimation(), x);
            burst(view.mergeParticles, true);
            break;
        case MergeHappening::Merged:
            // A merge is a level-up with an added burst, so the case falls through and shares the
            // animation choice below.
            burst(view.mergeParticles, true);
            [[fallthrough]];
        case MergeHappening::LevelledUp:
            // The goal's creature keeps what it is doing: the gift comes to it.
            if (p.kind != session->NeededToWin()) PlayMovementAnimation(view, mergeAnimationData.RandomMergeAnimation(), x);
            break;
        case MergeHappening::MergeParticles: burst(view.mergeParticles, true); break;
        case MergeHappening::PowerUpUsed: PlayPowerUpUseAnimation(view); break;
        case MergeHappening::PowerUpJumped: {
            // The tapped cloud swells once.
            engine::Transform& cloud = view.powerUp->GetTransform();
            engine::Tweens::Kill(cloud);
            cloud.SetLocalScale({1.0f, 1.0f, 1.0f});
            // Two yoyo loops of 0.15 seconds take the cloud up to the tap scale and back to 1, so
            // the swelling is over after 0.3 seconds.
            engine::Tweens::Scale(cloud, powerUpScaleOnTap, 0.15f).SetEase(engine::Ease::OutSine).SetLoops(2, engine::LoopType::Yoyo);
            burst(view.tapParticles, true);
            burst(view.jumpParticles, true);
            if (view.creatureBody != nullptr && view.creatureBody->GetAnimationState()) {
                engine::AnimationState* state = view.creatureBody->GetAnimationState();
                state->SetAnimation(0, "squat", false);
                state->AddAnimation(0, "inTheAir", true, 0.2f);
            }
            break;
        }
        case MergeHappening::CoinTapped: burst(view.tapParticles, true); break;
        case MergeHappening::CreatureInDanger:
            view.pendingAnimation = SAD_ANIMATION.animation;
            view.pendingLoop = SAD_ANIMATION.loopingAnimDuration;
            break;
        // A shake that lasts forever has shakeLoops at -1, which PlayBreakPartsAnimation would
        // turn away as a negative factor. The lower limit of 1 lets the pieces drop in that case
        // too.
        case MergeHappening::PlatformBreaking: PlayBreakPartsAnimation(view, static_cast<float>(std::max(p.shakeLoops, 1))); break;
        case MergeHappening::PowerUpAppeared: {
            // The power-up cloud floats up and down for as long as it waits.
            engine::Transform& cloud = view.powerUp->GetTransform();
            engine::Tweens::Kill(cloud);
            cloud.SetLocalScale({1.0f, 1.0f, 1.0f});
            cloud.SetLocalPosition(powerUpInitialPos);
            if (auto* sprite = view.mergeLight->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(engine::Color::White());
            // Minus one loops without end. Nothing in the tween stops it; PowerUpJumped and
            // PlayPowerUpUseAnimation do so by killing the tweens on the cloud.
            engine::Tweens::LocalMove(cloud, powerUpCloudFloatPos, POWER_UP_FLOAT_SECONDS)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
            break;
        }
        case MergeHappening::PlatformFlewIn:
            ResetBreakParts(view);
            // The shadow has to be made transparent first. FadeInShadow returns when the alpha is
            // already within 0.01 of its goal, so a shadow left at 1 from an earlier flight would
            // skip the fade.
            view.shadow->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            FadeInShadow(view, 1.0f);
            burst(view.trailParticles, true);
            break;
        case MergeHappening::CreatureFell: PlayMovementAnimation(view, &mergeAnimationData.fallAnimation, x); break;
        case MergeHappening::ObstacleCracked: {
            const int tap = p.currentTapCount;
            // The tap count also names the piece that falls. With maxTapCount at 4, a count of 3
            // satisfies 3 >= 3: piece 3 drops at once, and the loop drops the rest, piece 4 after
            // 4 * PART_FALL_STAGGER, piece 5 after 5 * PART_FALL_STAGGER.
            const bool broken = tap >= p.maxTapCount - 1;
            DropObstaclePiece(view, tap, 0.0f);
            if (broken) {
                for (int later = tap + 1; later < static_cast<int>(view.obstacleParts.size()); ++later) {
                    DropObstaclePiece(view, later, static_cast<float>(later) * PART_FALL_STAGGER);
                }
                // SyncViews counts this down and keeps the obstacle active while it is above zero.
                // Without it the obstacle would vanish, pieces and all, as soon as the slot is no
                // longer blocked.
                view.obstacleHideIn = PART_FALL_DURATION;
            }
            engine::Transform& t = view.obstacle->GetTransform();
            // Quick taps restart the bounce from the base scale. Without the kill and the reset a
            // new tween would begin from a half-swollen obstacle and compete with the old one.
            engine::Tweens::Kill(t);
            t.SetLocalScale({OBSTACLE_SCALE, OBSTACLE_SCALE, OBSTACLE_SCALE});
            engine::Tweens::Scale(t, OBSTACLE_SCALE * SCALE_ON_OBSTACLE_CLICK, 0.5f).SetEase(engine::Ease::OutBounce).SetLoops(2, engine::LoopType::Yoyo);
            burst(view.tapParticles, false);
            break;
        }
        default: break;
    }
}

// Fades the shadow towards an alpha over one second, or hides it at once for zero and below. A
// shadow already there is left alone, so repeated calls do not restart anything.
void MergeGameController::FadeInShadow(MergePlatformView& view, float alpha) {
    engine::SpriteRenderer* shadow = view.shadow;
    if (shadow == nullptr) return;
    if (std::abs(shadow->GetColor().a - alpha) < 0.01f) return;
    engine::Tweens::Kill(*shadow);
    if (alpha <= 0.0f) {
        shadow->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        return;
    }
    FadeSprite(*shadow, alpha, 1.0f);
}

// Swaps the whole cloud for its pieces and lets them drop one after another. Setting broken makes
// SyncViews switch off the cloud's own sprite, until ResetBreakParts clears the flag.
void MergeGameController::PlayBreakPartsAnimation(MergePlatformView& view, float factor) {
    if (factor < 0.0f) return;
    view.broken = true;
    const MergePlatformSlot& p = session->board.Platforms()[static_cast<std::size_t>(&view - views.data())];
    const json pieces = PrefabLayout::Part(objectLooks, "cloudPieces");
    const std::string colour(EnumName(p.color));
    engine::Ref<MergeGameController> self = this;
    const std::size_t index = static_cast<std::size_t>(&view - views.data());
    for (std::size_t i = 0; i < view.breakingParts.size(); ++i) {
        GameObject* part = view.breakingParts[i];
        engine::Tweens::Kill(part->GetTransform());
        // The pieces are reused from one collapse to the next, so each goes back to its stored
        // start before it is shown. If there is no look for the cloud's colour, the piece keeps
        // the look it already has.
        part->GetTransform().SetLocalPosition(view.breakingPartsInitPos[i]);
        if (pieces.contains(colour)) part->GetComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(pieces, colour.c_str()));
        part->SetActive(true);
        // Each piece drops in turn; the cloud's crumbs and the crack come as it goes.
        engine::Tweens::LocalMoveY(part->GetTransform(), PLATFORM_COLLAPSE_POSITION, 1.0f)
            .SetDelay(factor * 0.3f * static_cast<float>(i))
            .SetEase(engine::Ease::InQuad)
            .OnStart([self, index, i] {
                if (!self || index >= self->views.size()) return;
                MergePlatformView& v = self->views[index];
                if (MergeObjectParticles* crumbs = v.cloudParticles.Get()) crumbs->PlayParticles(true);
                // The sound's place comes from the root plus the piece's stored offset. The drop
                // changes y alone, so the stored x still holds.
                const float x = v.root->GetTransform().Position().x + v.breakingPartsInitPos[i].x;
                MergeGameSoundsManager::Instance().PlayMinigameSoundOnce(MinigameSounds::GroundBreak, 0.75f, x);
            });
    }
}

// Undoes PlayBreakPartsAnimation so the platform can be used again. The tweens are killed before
// the pieces are moved, since one still waiting out its delay would otherwise set off later with
// its crumbs and crack.
void MergeGameController::ResetBreakParts(MergePlatformView& view) {
    view.broken = false;
    for (std::size_t i = 0; i < view.breakingParts.size(); ++i) {
        engine::Tweens::Kill(view.breakingParts[i]->GetTransform());
        view.breakingParts[i]->GetTransform().SetLocalPosition(view.breakingPartsInitPos[i]);
        view.breakingParts[i]->SetActive(false);
    }
}

// Sends the creature from its platform over to the winner cloud. The cloud has to be in place
// already, because its x is read here as the end of the jump.
void MergeGameController::PlayWinAnimation(MergePlatformView& view, const MergeAnimation* animation) {
    using engine::Ease;
    GameObject* creature = view.creature;
    GameObject* cloud = view.winnerCloud;
    if (creature == nullptr || cloud == nullptr) return;
    // Keeps SyncViews from setting the creature back on its platform while it jumps and stands
    // there. SyncViews clears the flag when the gift is gone and the winner cloud is put away.
    view.onWinnerCloud = true;
    // A creature held at this moment is taken from the player's finger: with dragged false, its
    // Update returns straight away and no drop follows.
    if (auto* drag = creature->GetComponent<MergeCreatureDrag>()) drag->dragged = false;
    engine::Transform& t = creature->GetTransform();
    engine::Tweens::Kill(t);
    const float cx = cloud->GetTransform().LocalPosition().x;
    const float startY = 0.75f;
    if (engine::SkeletonAnimation* body = view.creatureBody; body != nullptr && body->GetAnimationState()) {
        engine::AnimationState* state = body->GetAnimationState();
        state->SetAnimation(0, "squat", false);
        state->AddAnimation(0, "inTheAir", true, 0.7f);
        if (animation != nullptr) state->AddAnimation(0, animation->animation, animation->loopingAnimDuration > 0.0f, 0.5f);
        // Idle is queued after the cheer's looping time, so a cheer with a duration of 2 loops for
        // that long before it gives way. With no cheer chosen the delay is 0.
        state->AddAnimation(0, "idle0", true, animation ? animation->loopingAnimDuration : 0.0f);
    }
    const float z = t.LocalPosition().z;
    // The x values split the way in thirds: for a cloud at 3 the points lie at 0, 1, 2 and 3. The
    // two in the middle are raised to 3 to lift the jump, and z stays as it was so the drawing
    // depth does not change.
    const std::vector<Vector3> path{{0.0f, startY, z}, {cx / 3.0f, 3.0f, z}, {cx / 1.5f, 3.0f, z}, {cx, WINNER_CLOUD_Y + 0.84f, z}};
    engine::Ref<GameObject> ref = creature;
    // The path starts when the first move is complete, so the two tweens do not both steer y at
    // the same time.
    engine::Tweens::LocalMoveY(t, startY, 0.5f).OnComplete([ref, path] {
        if (!ref) return;
        engine::Tweens::LocalPath(ref->GetTransform(), path, 1.0f, engine::PathType::CubicBezier).SetEase(Ease::InOutCubic);
        MergeGameSoundsManager::Instance().PlayAnimalSound(AnimalSounds::AnimalJump, 1.0f, true, ref->GetTransform().Position().x);
    });
}

// Stages the gift's arrival with overlapping delays: the creature clears the platform, the box
// drops after GIFTBOX_FALL_DELAY, and the figure follows half a second behind the box. SyncViews
// puts these objects away once the slot has no gift.
void MergeGameController::PlayGiftBoxArrival(int platform) {
    if (platform < 0 || platform >= static_cast<int>(views.size())) return;
    using engine::Ease;
    using engine::LoopType;
    using engine::Tweens;
    MergePlatformView& view = views[static_cast<std::size_t>(platform)];
    // A winner cloud comes beside the platform, toward the middle of the view, and the
    // creature that made the goal jumps onto it, leaving its platform to the gift box.
    const float side = session->board.Platforms()[static_cast<std::size_t>(platform)].x > 0.0f ? -1.0f : 1.0f;
    // The position is local to the platform's root. A platform at x = 2 gives side = -1, so the
    // cloud appears to its left; at x = 0 or below it appears to the right.
    view.winnerCloud->GetTransform().SetLocalPosition({side * WINNER_CLOUD_X, WINNER_CLOUD_Y, -0.1f});
    view.winnerCloud->SetActive(true);
    if (auto* sprite = view.winnerCloud->GetComponent<engine::SpriteRenderer>()) {
        sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        FadeSprite(*sprite, 1.0f, 1.0f);
    }
    // Comes after the cloud has been placed, since PlayWinAnimation takes its landing point from
    // the cloud.
    PlayWinAnimation(view, mergeAnimationData.RandomMergeAnimation());
    HideMergeLight(view);
    // The platform's star pulses as the box lands; the box opens with a burst.
    if (view.platformStar != nullptr) {
        engine::Transform& star = view.platformStar->GetTransform();
        engine::Tweens::Kill(star);
        star.SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::Ref<MergeObjectParticles> burst = view.mergeParticles;
        Tweens::Scale(star, starScaleOnGiftboxSpawn, 0.6f)
            .SetDelay(BOX_OPEN_DELAY)
            .SetEase(Ease::OutBounce)
            .SetLoops(2, LoopType::Yoyo)
            .OnStart([burst] {
                if (MergeObjectParticles* particles = burst.Get()) particles->PlayParticles(true);
                MergeGameSoundsManager::Instance().PlayInteractionSound(InteractionSounds::BoxOpen, 0.6f);
            });
    }
    // The box drops from above the screen onto the creature's cloud.
    engine::Ref<GameObject> box = view.gift;
    box->GetTransform().SetLocalPosition({0.0f, GIFTBOX_START_Y, -0.2f});
    box->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The box stays hidden through the delay and is switched on when the tween starts, so it is
    // not seen waiting above the platform.
    box->SetActive(false);
    Tweens::LocalMoveY(box->GetTransform(), GIFTBOX_POSITION_Y, GIFTBOX_FALL_ANIM_DURATION)
        .SetDelay(GIFTBOX_FALL_DELAY)
        .SetEase(Ease::OutBounce)
        .OnStart([box] {
            if (!box) return;
            box->SetActive(true);
            Tweens::Scale(box->GetTransform(), PULSATE_SCALE, 1.5f).SetLoops(-1, LoopType::Yoyo);
            MergeGameSoundsManager::Instance().PlayMergeSpatialSound(MergeGameSounds::LadybugFall, 1.0f, 0.0f);
        });
    // The figure floats down under its umbrella beside the box, lands, squats and cheers.
    GameObject* figure = view.ladybugPivot;
    if (figure == nullptr) return;
    engine::Ref<GameObject> pivot = figure;
    engine::Ref<engine::SkeletonAnimation> body = view.ladybug;
    figure->SetActive(false);
    // The figure lands on the other side of the box from the winner cloud.
    figure->GetTransform().SetLocalPosition({-side * GIFT_FIGURE_X, ANIMAL_POSITION_Y, -0.3f});
    // Its own small cloud gathers where it will stand while the box falls.
    if (GameObject* ladybugCloud = view.ladybugCloud) {
        // It uses the figure's own x, so the cloud lies below the landing place, on the far side
        // of the box from the winner cloud.
        ladybugCloud->GetTransform().SetLocalPosition({-side * GIFT_FIGURE_X, LADYBUG_CLOUD_Y, -0.25f});
        ladybugCloud->SetActive(true);
        if (auto* sprite = ladybugCloud->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            FadeSprite(*sprite, 1.0f, GIFTBOX_FALL_ANIM_DURATION).SetDelay(GIFTBOX_FALL_DELAY);
        }
    }
    if (engine::SkeletonAnimation* skeleton = body.Get(); skeleton != nullptr && skeleton->IsValid()) {
        AnimalSkinsManager::instance().CheckAndUpdateAssetData(*skeleton);
        AnimalSkinsManager::instance().SetSkin(BabyTypes::star, *skeleton);
        if (engine::AnimationState* state = skeleton->GetAnimationState()) state->SetAnimation(0, "inTheAir", true);
    }
    Tweens::LocalMoveY(figure->GetTransform(), ANIMAL_POSITION_Y_OFFSET_ON_FALL, UMBRELLA_ANIMATION_DURATION)
        .SetDelay(GIFTBOX_FALL_DELAY + 0.5f)
        .SetEase(Ease::OutQuad)
        .OnStart([pivot] {
            if (pivot) pivot->SetActive(true);
        })
        .OnComplete([pivot, body] {
            if (!pivot) return;
            if (engine::SkeletonAnimation* skeleton = body.Get(); skeleton != nullptr && skeleton->GetAnimationState()) {
                skeleton->GetAnimationState()->SetAnimation(0, "squat", false);
                skeleton->GetAnimationState()->AddAnimation(0, "youWon", true, 0.0f);
            }
            // The umbrella is found as the first child of the figure, which depends on
            // BuildPlatformView creating it before the creature's skeleton. A child put in front
            // of it would be hidden in its place.
            if (GameObject* umbrella = pivot->GetTransform().Children().empty() ? nullptr : &pivot->GetTransform().Children().front()->GetGameObject()) {
                umbrella->SetActive(false);
            }
            Tweens::LocalMoveY(pivot->GetTransform(), ANIMAL_POSITION_Y_OFFSET_ON_FALL - 1.0f, WIN_JUMP_ANIMATION_DURATION);
        });
}

// Shows an arrow from the dragged creature to a partner. It takes the first other hinted platform
// of the same kind; at the end of a drag, for a creature without a hint, or when no partner is
// found, the arrow is hidden.
void MergeGameController::OnCreatureDrag(int platform, bool started) {
    MergeHint* arrow = mergeHint.Get();
    if (arrow == nullptr || !session) return;
    const auto& hinted = session->board.AnimalsWithHint();
    const auto& platforms = session->board.Platforms();
    const bool carriesHint = std::find(hinted.begin(), hinted.end(), platform) != hinted.end();
    // A pair needs two hinted creatures, so with fewer there is nobody to point to and the search
    // is skipped.
    if (!started || !carriesHint || hinted.size() < 2) {
        arrow->HideMergeHint();
        return;
    }
    for (int other : hinted) {
        if (other == platform || platforms[static_cast<std::size_t>(other)].kind != platforms[static_cast<std::size_t>(platform)].kind) continue;
        arrow->ShowMergeHint(views[static_cast<std::size_t>(platform)].creature->GetTransform(),
                             views[static_cast<std::size_t>(other)].creature->GetTransform());
        return;
    }
    arrow->HideMergeHint();
}

void MergeGameController::ReturnToInitialPosition() {
    // Every creature not held is placed on its own spot when the views are brought up to date.
    SyncViews();
}

engine::PlaceholderLook MergeGameController::LookOfKind(BabyTypes kind) const {
    auto it = kindLooks.find(kind);
    if (it != kindLooks.end()) return it->second;
    return defaultKindLook;
}

// Makes the objects for one platform and appends their view. The number must equal the present
// size of views, since the tap and drag handlers keep it for good while the view lands at the end
// of the list. Parts start inactive or transparent and the root starts hidden; SyncViews switches
// on what the slot needs.
void MergeGameController::BuildPlatformView(int platform) {
    MergePlatformView view;
    const std::string index = std::to_string(platform);
    GameObject* root = GameObject::Create("MergePlatform" + index, platformsParent ? &platformsParent->GetTransform() : nullptr);
    view.root = root;
    view.cloud = SpriteOn(*root, PrefabLayout::Look(objectLooks, "cloud"), 1);
    GameObject* shadowObject = GameObject::Create("Shadow", &root->GetTransform());
    shadowObject->GetTransform().SetLocalPosition({0.0f, -0.6f, 0.1f});
    view.shadow = SpriteOn(*shadowObject, PrefabLayout::Look(objectLooks, "shadow"), 0);
    view.shadow->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    GameObject* starObject = GameObject::Create("PlatformStar", &root->GetTransform());
    starObject->GetTransform().SetLocalPosition({0.0f, -0.12f, -0.05f});
    view.platformStar = SpriteOn(*starObject, PrefabLayout::Look(objectLooks, "platformStar"), 2);
    // The pieces a collapsing cloud breaks into, hidden until then.
    for (int i = 0; i < BREAKING_PARTS; ++i) {
        GameObject* part = GameObject::Create("BreakPart" + std::to_string(i), &root->GetTransform());
        // Spreads the pieces around the middle: numbers 0, 1 and 2 lie at x = -0.85, 0 and 0.85,
        // with number 1 slightly higher. The same point goes into breakingPartsInitPos, which must
        // stay in step with breakingParts because both are read with one index.
        const Vector3 at{(static_cast<float>(i) - 1.0f) * 0.85f, (i == 1 ? 0.08f : -0.04f), -0.02f};
        part->GetTransform().SetLocalPosition(at);
        view.breakingParts.push_back(part);
        view.breakingPartsInitPos.push_back(at);
        SpriteOn(*part, PrefabLayout::Look(objectLooks, "cloudPiece"), 1);
        part->SetActive(false);
    }
    view.winnerCloud = GameObject::Create("MergeWinnerCloud" + index, &root->GetTransform());
    SpriteOn(*view.winnerCloud, PrefabLayout::Look(objectLooks, "winnerCloud"), 1);
    view.winnerCloud->SetActive(false);

    engine::Ref<MergeGameController> self = this;
    // Builds an object that passes a tap on to the board under this platform's number. The touch
    // area takes the size of the look, so a new look also changes what can be hit.
    auto tapTarget = [&](const std::string& name, const char* lookKey, Vector3 offset, int order) {
        GameObject* go = GameObject::Create(name + index, &root->GetTransform());
        go->GetTransform().SetLocalPosition(offset);
        engine::PlaceholderLook look = PrefabLayout::Look(objectLooks, lookKey);
        SpriteOn(*go, look, order);
        auto* target = go->AddComponent<MergeTapTarget>();
        target->onTap = [self, platform] {
            if (self && self->session) self->session->board.Tap(platform);
        };
        Touch(*go, target, look.size);
        go->SetActive(false);
        return go;
    };
    view.egg = tapTarget("MergeEgg", "egg", {0.0f, CREATURE_OFFSET_Y, -0.1f}, 4);
    view.eggSprite = view.egg->GetComponent<engine::SpriteRenderer>();
    // The egg skeleton stands on the platform; the sprite is the look of a kind it has no skin for.
    GameObject* eggBody = GameObject::Create("Body", &view.egg->GetTransform());
    // The drop grows with the scale, so the egg keeps standing at the same relative height: at a
    // scale of 0.5 it is moved down by 0.31.
    eggBody->GetTransform().SetLocalPosition({0.0f, -0.62f * eggScale, 0.0f});
    eggBody->GetTransform().SetLocalScale({eggScale, eggScale, eggScale});
    view.eggBody = eggBody->AddComponent<engine::SkeletonAnimation>();
    view.eggBody->SetSkeletonDataAsset(EGG_SKELETON);
    view.eggBody->Initialize(false);
    if (auto* renderer = eggBody->GetComponent<engine::SkeletonRenderer>()) renderer->SetSortingOrder(4);
    view.crack = GameObject::Create("crack", &view.egg->GetTransform());
    view.crack->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.05f});
    SpriteOn(*view.crack, PrefabLayout::Look(objectLooks, "crack"), 5);
    view.crack->SetActive(false);
    view.coin = tapTarget("MergeCoin", "coin", {0.0f, CREATURE_OFFSET_Y, -0.1f}, 4);
    view.obstacle = tapTarget("MergeObstacle", "obstacle", {0.0f, CREATURE_OFFSET_Y, -0.1f}, 4);
    // The candy breaks piece by piece: a square of pieces stands in for the one look.
    view.obstacle->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    {
        engine::PlaceholderLook piece = PrefabLayout::Look(objectLooks, "obstacle");
        // At least one piece is made, so the division into rows and columns has something to work
        // with.
        const int pieces = std::max(boardSettings.obstaclePieces, 1);
        const int columns = pieces > 1 ? 2 : 1;
        // Rounds up, so an odd piece gets a row of its own: 5 pieces in 2 columns make (5 + 1) / 2
        // = 3 rows. With a whole of 2 by 3, pieces are 1 by 1; piece 0 sits at (-0.5, 1) in the
        // upper left and piece 4 at (-0.5, -1) in the last row.
        const int rows = (pieces + columns - 1) / columns;
        const engine::Vector2 whole = piece.size;
        piece.size = {whole.x / static_cast<float>(columns), whole.y / static_cast<float>(rows)};
        for (int i = 0; i < pieces; ++i) {
            GameObject* part = GameObject::Create("ObstaclePiece" + std::to_string(i), &view.obstacle->GetTransform());
            const float x = (static_cast<float>(i % columns) + 0.5f) * piece.size.x - whole.x * 0.5f;
            const float y = whole.y * 0.5f - (static_cast<float>(i / columns) + 0.5f) * piece.size.y;
            part->GetTransform().SetLocalPosition({x, y, 0.0f});
            SpriteOn(*part, piece, 4);
            view.obstacleParts.push_back(part);
            view.obstaclePartsInitPos.push_back({x, y, 0.0f});
        }
    }
    view.powerUp = tapTarget("MergePowerUp", "powerUp", {0.0f, 0.3f, -0.1f}, 3);
    // The light is a child of the power-up cloud and shows while the cloud is active. That is why
    // SyncViews keeps the cloud on as long as powerUpUseTime is not negative.
    view.mergeLight = GameObject::Create("MergeLight", &view.powerUp->GetTransform());
    view.mergeLight->GetTransform().SetLocalPosition({0.0f, 0.4f, 0.05f});
    SpriteOn(*view.mergeLight, PrefabLayout::Look(objectLooks, "mergeLight"), 2);
    view.mergeLight->SetActive(false);
    auto particles = [&](GameObject& parent, const char* name, const char* key) {
        // A look missing from particleLooks is passed on as an empty object, not as an error.
        return engine::Ref<MergeObjectParticles>(MergeObjectParticles::Build(parent, name, particleLooks.value(key, json::object())));
    };
    view.mergeParticles = particles(*root, "MergeParticles", "merge");
    view.mergeParticles->GetTransform().SetLocalPosition({0.0f, CREATURE_OFFSET_Y, -0.5f});
    view.eggParticles = particles(*view.egg, "EggParticles", "egg");
    view.tapParticles = particles(*root, "TapParticles", "tap");
    view.tapParticles->GetTransform().SetLocalPosition({0.0f, CREATURE_OFFSET_Y, -0.5f});
    view.cloudParticles = particles(*root, "CloudParticles", "cloud");
    view.trailParticles = particles(*root, "TrailParticles", "trail");
    view.powerCloudParticles = particles(*view.powerUp, "PowerCloudParticles", "powerCloud");
    view.gift = tapTarget("MergeGiftbox", "giftBox", {0.0f, 2.4f, -0.2f}, 6);
    // The figure that brings the gift box: an umbrella over a creature of the star kind.
    GameObject* figure = GameObject::Create("MergeGiftFigure" + index, &root->GetTransform());
    // The umbrella has to be the figure's first child, because PlayGiftBoxArrival folds it away by
    // that position.
    GameObject* umbrella = GameObject::Create("Umbrella", &figure->GetTransform());
    umbrella->GetTransform().SetLocalPosition({0.0f, 1.25f, 0.0f});
    SpriteOn(*umbrella, PrefabLayout::Look(objectLooks, "umbrella"), 7);
    view.ladybug = MinigameScreen::CreatureSkeleton(*figure, creatureScale * 0.8f);
    if (auto* renderer = view.ladybug->GetGameObject().GetComponent<engine::SkeletonRenderer>()) renderer->SetSortingOrder(6);
    figure->SetActive(false);
    view.ladybugPivot = figure;
    view.ladybugCloud = GameObject::Create("LadybugCloud" + index, &root->GetTransform());
    SpriteOn(*view.ladybugCloud, PrefabLayout::Look(objectLooks, "ladybugCloud"), 5);
    view.ladybugCloud->SetActive(false);
    // Replaces the board tap that tapTarget installed: the gift box is opened through the session,
    // not through the platform's number.
    view.gift->GetComponent<MergeTapTarget>()->onTap = [self] {
        if (self && self->session) self->session->TapGiftBox();
    };

    GameObject* creature = GameObject::Create("MergeCreature" + index, &root->GetTransform());
    creature->GetTransform().SetLocalPosition({0.0f, CREATURE_OFFSET_Y, -0.2f});
    view.creatureSprite = SpriteOn(*creature, defaultKindLook, 5);
    // The sprite stays off unless ShowCreatureKind finds no usable skeleton and falls back to it.
    view.creatureSprite->SetEnabled(false);
    view.creatureBody = MinigameScreen::CreatureSkeleton(*creature, creatureScale);
    view.creatureBody->GetTransform().SetLocalPosition({0.0f, -0.7f, 0.0f});
    GameObject* danger = GameObject::Create("MergeDanger" + index, &creature->GetTransform());
    danger->GetTransform().SetLocalPosition({0.0f, 1.1f, -0.05f});
    SpriteOn(*danger, PrefabLayout::Look(objectLooks, "danger"), 7);
    danger->SetActive(false);
    view.collapseHint = danger;
    if (auto* renderer = view.creatureBody->GetGameObject().GetComponent<engine::SkeletonRenderer>()) renderer->SetSortingOrder(5);
    GameObject* marker = GameObject::Create("MergeHintMarker", &creature->GetTransform());
    marker->GetTransform().SetLocalPosition({0.0f, -0.75f, 0.05f});
    view.hintMarker = SpriteOn(*marker, blueHint, 2);
    marker->SetActive(false);
    view.jumpParticles = particles(*creature, "JumpParticles", "jump");
    auto* drag = creature->AddComponent<MergeCreatureDrag>();
    drag->game = this;
    drag->platform = platform;
    Touch(*creature, drag, defaultKindLook.size);
    creature->SetActive(false);
    view.creature = creature;
    root->SetActive(false);
    views.push_back(view);
}

// Brings the views in line with the board and can be called at any time, as Update, DropCreature
// and ReturnToInitialPosition do. It compares with what was last shown, so skins, cracks and
// obstacles are set up again when they change and not in every frame.
void MergeGameController::SyncViews() {
    if (!session) return;
    const auto& platforms = session->board.Platforms();
    while (views.size() < platforms.size()) BuildPlatformView(static_cast<int>(views.size()));
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        const MergePlatformSlot& p = platforms[i];
        MergePlatformView& view = views[i];
        if (view.root->ActiveSelf() != p.shown) view.root->SetActive(p.shown);
        // A hidden platform skips the rest, so its pending animation and obstacle countdown wait
        // until it is shown again.
        if (!p.shown) continue;
        // The shake is added to the root, so the cloud and what stands on it dip together while
        // the slot's own position stays untouched.
        view.root->GetTransform().SetLocalPosition({p.x, p.y + ShakeOffset(p), 0.0f});
        if (view.cloud->Enabled() == view.broken) view.cloud->SetEnabled(!view.broken);
        if (!p.hasGift && view.winnerCloud->ActiveSelf()) {
            view.winnerCloud->SetActive(false);
            view.onWinnerCloud = false;
        }
        auto cloud = cloudLooks.find(p.color);
        if (cloud != cloudLooks.end()) view.cloud->SetLook(cloud->second);
        view.cloud->SetColor(p.collapsing ? engine::Color(1.0f, 1.0f, 1.0f, 0.6f) : engine::Color::White());

        const bool egg = p.state == PlatformState::EggSpawned;
        view.egg->SetActive(egg);
        if (egg && view.shownEggKind != p.kind) ShowEggKind(view, p.kind);
        // The first tap leaves no crack: a tapHatchCount of 1 gives 0, and 3 gives 2, which picks
        // the attachment whose name ends in 2.
        const int crack = egg ? p.tapHatchCount - 1 : 0;
        if (crack != view.shownCrack) {
            // The tap animation plays when the crack grows from a known state. A fresh egg starts
            // from -1 and is set up without it.
            const bool tapped = crack > view.shownCrack && view.shownCrack >= 0;
            view.shownCrack = crack;
            view.crackAttachment = crack > 0 ? SKELETON_CRACK_ATTACHMENT + std::to_string(crack) : "";
            engine::Skeleton* skeleton = view.eggBody ? view.eggBody->GetSkeleton() : nullptr;
            const bool skinned = skeleton != nullptr && !view.eggSprite->Enabled();
            if (skinned) {
                skeleton->SetAttachment(SKELETON_SLOT_NAME, view.crackAttachment);
                if (tapped && view.eggBody->GetAnimationState()) view.eggBody->GetAnimationState()->SetAnimation(0, "eggTap", false);
            }
            view.crack->SetActive(crack > 0 && !skinned);
            if (crack > 0) {
                // The placeholder crack grows with the number: 0.55 at crack 1 and 0.7 at crack 2.
                // It is shown where the egg has no skin, since a skinned egg carries the crack as
                // an attachment.
                const float scale = 0.4f + 0.15f * static_cast<float>(crack);
                view.crack->GetTransform().SetLocalScale({scale, scale, scale});
            }
        }
        // Forgetting the kind makes the next egg on this platform run through ShowEggKind again
        // even if it is of the same kind, which clears the old crack state.
        if (!egg) view.shownEggKind = BabyTypes::None;

        // A destroyed platform still shows its creature while the slot names a kind, so the
        // creature can be seen falling with it.
        const bool creature = p.state == PlatformState::AnimalSpawned ||
                              (p.state == PlatformState::Destroyed && p.kind != BabyTypes::None);
        auto* drag = view.creature->GetComponent<MergeCreatureDrag>();
        if (view.creature->ActiveSelf() != creature) view.creature->SetActive(creature);
        if (creature && view.shownKind != p.kind) ShowCreatureKind(view, p.kind);
        if (!creature) view.shownKind = BabyTypes::None;
        if (p.jumpTime >= 0.0f) {
            // On its way onto the power-up cloud: between the two platforms.
            const Vector3 at = session->board.CreaturePosition(static_cast<int>(i));
            // CreaturePosition is in board coordinates while the creature hangs below the
            // platform's root, so the platform's position is subtracted. For a jump at x = 1.5
            // over a platform at x = 2 the local x is -0.5.
            view.creature->GetTransform().SetLocalPosition({at.x - p.x, at.y - p.y, -0.2f});
            view.jumping = true;
        } else if (drag != nullptr && !drag->dragged && !view.onWinnerCloud) {
            // This sends a creature home after a refused or cancelled drag. One that is held,
            // jumping or on the winner cloud is excluded, as its place is decided elsewhere.
            view.creature->GetTransform().SetLocalPosition({0.0f, CREATURE_OFFSET_Y, -0.2f});
            view.jumping = false;
        }
        // A creature that can merge shows it, in the colour that stands out on its cloud.
        const auto& hinted = session->board.AnimalsWithHint();
        const bool hint = creature && (drag == nullptr || !drag->dragged) &&
                          std::find(hinted.begin(), hinted.end(), static_cast<int>(i)) != hinted.end();
        if (view.hintMarker != nullptr) {
            GameObject& marker = view.hintMarker->GetGameObject();
            if (marker.ActiveSelf() != hint) marker.SetActive(hint);
            if (hint) view.hintMarker->SetLook(p.color == PlatformColors::Pink ? blueHint : pinkHint);
        }

        view.coin->SetActive(p.state == PlatformState::CoinSpawned);
        // A broken obstacle stays while its pieces fall; a new one stands whole again.
        if (view.obstacleHideIn > 0.0f) view.obstacleHideIn -= engine::Time::DeltaTime();
        // A blocked platform that holds a gift shows the box and not the obstacle. The countdown
        // keeps a broken obstacle visible for its falling pieces.
        const bool obstacle = (p.state == PlatformState::Blocked && !p.hasGift) || view.obstacleHideIn > 0.0f;
        // Runs on the change from hidden to shown. Repeating it while the obstacle stands would
        // kill the tap bounce and put fallen pieces back.
        if (obstacle && !view.obstacleShown) {
            // The candy of the cloud's colour, whole again.
            const json candies = PrefabLayout::Part(objectLooks, "obstacles");
            const std::string colour(EnumName(p.color));
            if (candies.contains(colour)) {
                engine::PlaceholderLook candy = PrefabLayout::Look(candies, colour.c_str());
                const int pieces = static_cast<int>(view.obstacleParts.size());
                // Must split the candy the way BuildPlatformView split the first look, because the
                // pieces return to positions computed there; another division would leave gaps or
                // overlaps.
                const int columns = pieces > 1 ? 2 : 1;
                const int rows = (pieces + columns - 1) / columns;
                candy.size = {candy.size.x / static_cast<float>(columns), candy.size.y / static_cast<float>(rows)};
                for (GameObject* part : view.obstacleParts) part->GetComponent<engine::SpriteRenderer>()->SetLook(candy);
            }
            engine::Tweens::Kill(*view.obstacle);
            view.obstacle->GetTransform().SetLocalScale({OBSTACLE_SCALE, OBSTACLE_SCALE, OBSTACLE_SCALE});
            for (std::size_t k = 0; k < view.obstacleParts.size(); ++k) {
                engine::Tweens::Kill(*view.obstacleParts[k]);
                view.obstacleParts[k]->GetTransform().SetLocalPosition(view.obstaclePartsInitPos[k]);
                view.obstacleParts[k]->GetTransform().SetLocalEulerAngles({});
            }
        }
        view.obstacleShown = obstacle;
        view.obstacle->SetActive(obstacle);
        if (view.collapseHint != nullptr) {
            const bool danger = creature && p.collapsing;
            if (view.collapseHint->ActiveSelf() != danger) view.collapseHint->SetActive(danger);
        }
        if (creature && !view.pendingAnimation.empty() && view.creatureBody != nullptr && view.creatureBody->GetAnimationState()) {
            engine::AnimationState* state = view.creatureBody->GetAnimationState();
            // Runs after ShowCreatureKind, so the pending animation wins over the idle loop
            // started there. It loops when it has a duration, and the idle queued below uses that
            // duration as its delay: 2.0 gives two seconds before idle.
            state->SetAnimation(0, view.pendingAnimation, view.pendingLoop > 0.0f);
            state->AddAnimation(0, "idle0", true, view.pendingLoop);
        }
        // Cleared even when there is no creature to play it, so a stale animation does not turn up
        // on the next one.
        view.pendingAnimation.clear();
        // The cloud stays while a creature jumps onto it and while its light plays.
        view.powerUp->SetActive(p.state == PlatformState::PoweredUp || p.jumpTime >= 0.0f || p.powerUpUseTime >= 0.0f);
        if (!p.hasGift && view.gift->ActiveSelf()) view.gift->SetActive(false);
        if (!p.hasGift && view.ladybugPivot != nullptr && view.ladybugPivot->ActiveSelf()) view.ladybugPivot->SetActive(false);
        if (!p.hasGift && view.ladybugCloud != nullptr && view.ladybugCloud->ActiveSelf()) view.ladybugCloud->SetActive(false);
    }
    SyncSparkles();
}

// Keeps one object for each entry of the board's sparkle pool. Objects are added when the pool
// grows and switched off when an entry is not shown, so they are reused and not destroyed here.
void MergeGameController::SyncSparkles() {
    const auto& pool = session->board.Sparkles();
    while (sparkles.size() < pool.size()) {
        GameObject* sparkle = GameObject::Create("MergeSparkle" + std::to_string(sparkles.size()),
                                                 sparklesParent ? &sparklesParent->GetTransform() : nullptr);
        SpriteOn(*sparkle, sparkleTemplate, 25);
        sparkle->SetActive(false);
        sparkles.push_back(sparkle);
    }
    for (std::size_t i = 0; i < pool.size(); ++i) {
        GameObject* sparkle = sparkles[i];
        if (sparkle->ActiveSelf() != pool[i].shown) sparkle->SetActive(pool[i].shown);
        if (!pool[i].shown) continue;
        // The pool gives world positions, so the world setter is used whatever the parent's place;
        // the scale is set locally.
        sparkle->GetTransform().SetPosition({pool[i].position.x, pool[i].position.y, -1.0f});
        sparkle->GetTransform().SetLocalScale({pool[i].scale, pool[i].scale, pool[i].scale});
    }
}

// Offers the player a way to continue after creatures were lost. If there is no offer, or it
// declines to show, the game ends with the lose popup.
void MergeGameController::TryShowRewindPopup(const std::vector<int>& lost) {
    int highest = 0;
    // The offer shows the highest level among the losses: 2, 5 and 3 give 5. An empty list leaves
    // 0, and the creature of that level is used.
    for (int level : lost) highest = std::max(highest, level);
    engine::Log::Info(std::string(TAG) + "lost " + std::to_string(lost.size()) + " creatures; the offer shows " +
                      std::string(EnumName(session->board.KindAt(highest))));
    // The offer shows for an ad, or for coins while rewarded ads are unavailable.
    if (SimpleAdPopup* offer = watchAdPopup.Get(); offer != nullptr && offer->TryShow()) {
        // The highest creature lost stands on the popup, and falls beside it.
        const BabyTypes kind = session->board.KindAt(highest);
        PlacePopupStage(stageOnOffer);
        ShowPopupCreature(uiPopupSkeleton.Get(), kind, "idle0");
        ShowPopupCreature(uiPopupSkeletonOther.Get(), kind, uiPopupAnimalFall);
        FadeIn(0.75f);
        return;
    }
    ShowEndGamePopup(false);
}

// Closes the offer in either case. Success clears the dimming and lets the session go on; failure
// takes the same way out as the close button, click sound included.
void MergeGameController::OnRewindAdFinished(bool success) {
    if (SimpleAdPopup* offer = watchAdPopup.Get()) offer->GetGameObject().SetActive(false);
    if (!success) {
        HideRewindPopup();
        return;
    }
    if (GameObject* stage = popupCamera.Get()) stage->SetActive(false);
    FadeOut(0.5f);
    if (session) session->Continue();
}

// Serves both the popup's close button and an ad that did not succeed. Refusing the offer ends the
// game, so the lose popup follows at once.
void MergeGameController::HideRewindPopup() {
    MergeGameSoundsManager::Instance().PlayUISound(UISounds::ButtonClick, 1.0f);
    if (SimpleAdPopup* offer = watchAdPopup.Get()) offer->GetGameObject().SetActive(false);
    ShowEndGamePopup(false);
}

void MergeGameController::PlacePopupStage(engine::Vector2 at) {
    if (GameObject* stage = popupCamera.Get()) engine::ui::RectOf(*stage).SetAnchoredPosition(at);
}

void MergeGameController::ShowPopupCreature(UiCreatureFigure* figure, BabyTypes kind, const std::string& animation) {
    // The stage is switched on before the figure is tested, so it is active even when there is no
    // figure to show or the kind is None.
    if (GameObject* stage = popupCamera.Get()) stage->SetActive(true);
    if (figure == nullptr || kind == BabyTypes::None) return;
    figure->GetGameObject().SetActive(true);
    figure->ShowDefaultSkin(kind);
    figure->PlayLoop(0, animation);
}

// Ends the game with the win or lose popup and hands over the result. It can be reached from the
// win callback and from a refused offer.
void MergeGameController::ShowEndGamePopup(bool won) {
    if (!session) return;
    PopupController* popup = won ? winPopup.Get() : losePopup.Get();
    auto shown = [](const engine::Ref<PopupController>& p) { return p && p->GetGameObject().ActiveSelf(); };
    // One end popup rules out another. The check comes before the coins are reported, so a
    // repeated call while a popup is open does not count them twice.
    if (shown(winPopup) || shown(losePopup)) return;
    FadeIn(0.75f);
    // A lost game keeps the lost creature falling beside the popup's own creature.
    if (UiCreatureFigure* other = uiPopupSkeletonOther.Get(); other != nullptr && won) other->GetGameObject().SetActive(false);
    PlacePopupStage(won ? stageOnWin : stageOnLose);
    ShowPopupCreature(uiPopupSkeleton.Get(), popupAnimal, won ? "youWon" : "whoops");
    RewardData data;
    // The cast drops the fraction, so 12.9 steps become a score of 12.
    data.score = static_cast<int>(session->CurrentStepsCount());
    data.highscore = session->GetAndSaveHighscore();
    data.coinsCollected = session->CollectedCoins();
    AnalyticsTrackerPersistentData::AddEarnedCoins(EARNED_COINS_LOCATION, data.coinsCollected);
    if (won) MergeGameSoundsManager::Instance().PlayMinigameSound(MinigameSounds::JumperWin, 1.0f);
    // Checked this late on purpose of order: the highscore is saved and the coins are reported
    // even when the scene has no popup to show them.
    if (popup == nullptr) return;
    popup->InitPopupData(data);
    popup->GetGameObject().SetActive(true);
}

void MergeGameController::ShowWinPopup() {
    engine::Log::Info(std::string(TAG) + "level " + std::to_string(session->MergeLevel()) + " won");
    ShowEndGamePopup(true);
}

// Maps a happening to its sound. The platform's x is passed on for sounds that belong to a place;
// others pass 0 and so do not depend on the platform.
void MergeGameController::PlayHappeningSound(MergeHappening what, int platform) {
    MergeGameSoundsManager& sounds = MergeGameSoundsManager::Instance();
    if (!session) return;
    const float x = session->board.Spot(platform).x;
    switch (what) {
        case MergeHappening::EggCracked: sounds.PlayAnimalSound(AnimalSounds::EggCrack, 1.0f, true, x); break;
        case MergeHappening::EggHatched: sounds.PlayMergeSpatialSound(MergeGameSounds::EggHatch, 0.48f, x); break;
        case MergeHappening::ObstacleCracked: sounds.PlayMergeSpatialSound(MergeGameSounds::ObstacleCrack, 1.0f, x); break;
        case MergeHappening::CoinTapped: sounds.PlayInteractionSound(InteractionSounds::GiftAppear, 0.5f); break;
        case MergeHappening::PlatformFlewIn: sounds.PlayMergeSoundOnce(MergeGameSounds::PlatformFlyIn, 0.8f, 0.0f, 0.0f); break;
        case MergeHappening::PowerUpAppeared:
            sounds.PlayMergeSoundCustomPitch(MergeGameSounds::PowerUpAppear, 1.0f, 0.7f, false, 0.0f);
            break;
        case MergeHappening::CreatureInDanger:
            // The sad creature speaks through its own voice, over whatever it was saying.
            BuildMissingViews();
            views[static_cast<std::size_t>(platform)].voice.PlaySound(MergeGameSounds::BibbleSad, 1.0f, true,
                                                                      session->board.CreaturePosition(platform).x);
            sounds.PlayMergeSoundOnce(MergeGameSounds::InDanger, 0.8f, 1.0f, 0.0f);
            break;
        case MergeHappening::PlatformBreaking: sounds.PlayMinigameSoundOnce(MinigameSounds::GroundBreak, 0.75f, x); break;
        case MergeHappening::CreatureFell: sounds.PlayMinigameSoundOnce(MinigameSounds::JumperFallDown, 1.0f, 0.0f); break;
        case MergeHappening::Merged: sounds.PlayMergeSpatialSound(MergeGameSounds::MergeSuccess, 0.5f, 0.0f); break;
        case MergeHappening::PowerUpUsed:
            sounds.PlayMergeSoundCustomPitch(MergeGameSounds::PowerUpUse, 1.0f, 0.6f, false, 0.0f);
            break;
        case MergeHappening::AdPowerUpStarted: sounds.PlayAnimalSound(AnimalSounds::EggHatch, 0.6f, false, 0.0f); break;
        case MergeHappening::PowerUpJumped:
            // The tapped cloud sparkles, and the creature jumps from where it stood.
            sounds.PlayInteractionSound(InteractionSounds::GiftAppear, 0.5f);
            // By now the slot is that of the power-up cloud, so the sound uses jumpFrom, the place
            // the creature leaves, and not the x of the platform.
            sounds.PlayAnimalSound(AnimalSounds::AnimalJump, 1.0f, true, session->board.Platforms()[static_cast<std::size_t>(platform)].jumpFrom.x);
            break;
        case MergeHappening::SparkleFlew: sounds.PlayMergeSpatialSound(MergeGameSounds::StarFly, 0.75f, x); break;
        // These have no sound of their own here. They are listed instead of covered by a default,
        // so a compiler that checks switches over enums can point out a happening added later.
        case MergeHappening::MergeParticles:
        case MergeHappening::LevelledUp:
        case MergeHappening::CreatureEntered: break;
    }
}

void MergeGameController::TryShowPowerUpAd() {
    MergeGameSoundsManager::Instance().PlayUISound(UISounds::ButtonClick, 1.0f);
    if (session) session->TryShowPowerUpAd();
}

// Shows or hides the ad button. For showing, it works out where the button lies in the world so
// that its stars can burst there; without a camera the point stays at its initial value.
void MergeGameController::ShowPowerUpButton(bool shown) {
    MergePowerUpButton* button = powerUpButton.Get();
    if (button == nullptr) return;
    if (!shown) {
        button->Activate(false, {}, nullptr);
        return;
    }
    // The stars burst at the button's place in the world, under the controller.
    Vector3 point;
    if (engine::Camera* camera = gameCamera.Get()) {
        Vector3 corners[4];
        engine::ui::RectOf(button->GetGameObject()).GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 50) and
        // (300, 150) give (200, 100). The result is used as a screen point, which expects a canvas
        // whose world units are screen pixels.
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        point = camera->ScreenToWorldPoint({centre.x, centre.y, 9.0f});
    }
    button->Activate(true, point, &GetTransform());
}

// The number is shown in endless mode; in the other modes the text is left untouched. It is
// switched on here, so it first appears when progress is reported.
void MergeGameController::UpdateScore(float current) {
    if (!session || !session->IsGameEndless()) return;
    engine::ui::Text* text = score.Get();
    if (text == nullptr) return;
    text->GetGameObject().SetActive(true);
    text->SetText(Steps(current));
}

void MergeGameController::FadeIn(float seconds) {
    engine::ui::Image* image = fade.Get();
    // An active image means that the scene is already dimmed, as when the lose popup follows the
    // rewind offer. Starting over from alpha 0 would make the picture flash.
    if (image == nullptr || image->GetGameObject().ActiveSelf()) return;
    SetAlpha(*image, 0.0f);
    image->GetGameObject().SetActive(true);
    FadeAlpha(*image, 0.75f, seconds);
}

void MergeGameController::FadeOut(float seconds) {
    engine::ui::Image* image = fade.Get();
    if (image == nullptr) return;
    // Stops a fade-in that is still running, which would otherwise pull the alpha back up against
    // this fade.
    engine::Tweens::Kill(*image);
    engine::Ref<engine::ui::Image> target = image;
    FadeAlpha(*image, 0.0f, seconds).OnComplete([target] {
        // Switching the image off is what allows the next FadeIn, since that returns early while
        // the image is active.
        if (target) target->GetGameObject().SetActive(false);
    });
}

// The highscore is saved before the scene is left, because the home button can end a game that has
// not reached an end popup, where it would otherwise be saved.
void MergeGameController::ReturnToRoom() {
    if (session) session->GetAndSaveHighscore();
    if (wayHome_) wayHome_->LoadHome();
}

void MergeGameController::OnHomeButtonClick() { ReturnToRoom(); }

void MergeGameController::RestartLevel() {
    // Once the way home has been requested, a tap on replay is ignored, so the two do not ask for
    // different scenes at the same time.
    if (wayHome_ && wayHome_->Requested()) return;
    if (replay_) replay_->LoadHome();
}

void MergeGameController::DebugWinLevel() {
    if (session) session->DebugWinLevel();
}
