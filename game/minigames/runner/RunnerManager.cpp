/*
 * Runs one ride from the scene's start until it is left. Init picks the rider, the level and the
 * stage order; Update then scrolls the track and counts score, level time and stage distance,
 * while callbacks from the vehicle report a stage entered, the finish and a crash. A stage change
 * takes two steps: SwitchToNextStage has the track lay the new stage, and SwitchToStage swaps the
 * vehicle once the old one reports back. Between the two isInNextStage is false, which stops the
 * distance count. won_ and lost_ let one ending through at a time, and leaving_ does the same for
 * restarting and quitting.
 */
#include "game/minigames/runner/RunnerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ui/SceneCreature.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/runner/data/RunnerRandom.h"
#include "game/minigames/runner/ride/RunnerBaby.h"
#include "game/minigames/runner/ride/RunnerInput.h"
#include "game/minigames/runner/ride/Vehicles.h"
#include "game/minigames/runner/screen/RunnerUIController.h"
#include "game/minigames/runner/track/ChunkManager.h"
#include "game/minigames/runner/track/Collectibles.h"
#include "game/framework/loading/SceneTransitionController.h"

using engine::Vector3;

namespace {

constexpr const char* TAG = "Runner: ";

void PlayMinigame(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

// Without a music controller there is no fade to wait for, so the follow-up runs at once instead
// of being lost.
void FadeAmbientOut(std::function<void()> then = nullptr) {
    if (MusicController* music = MusicController::Instance()) {
        music->StopAmbient(0.3f, std::move(then));
    } else if (then) {
        then();
    }
}

}  // namespace

// A second controller destroys itself and returns before it takes over instance_ or builds a way
// home.
void RunnerManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    // The skin release reads kind when it runs, not now, because Init sets the kind later.
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::Runner,
        .destinationLabel = EnumName(Scenes::MainRoom),
        .target = [] { return Scenes::MainRoom; },
        .releaseSkins = [this] { AnimalSkinsManager::instance().RemoveCustomSkinFromCache(kind); }});
}

void RunnerManager::OnDestroy() {
    AspectRatio::AspectRatioListener::OnAspectRatioChanged() -= aspectSubscription_;
    // A duplicate turned away by Awake also ends up here and must not clear the pointer to the
    // running controller.
    if (instance_.Get() == this) instance_ = nullptr;
}

void RunnerManager::Start() { Init(); }

// Half the visible width in world units: the orthographic size is half the height, times width
// over height. Size 5 at 9:16 gives 2.8125. The listener's aspect ratio comes first, then the
// camera's, then 9:16 when there is no camera.
float RunnerManager::CameraHalfWidth() const {
    const engine::Camera* camera = mainCam.Get();
    const float size = camera ? camera->OrthographicSize() : 5.0f;
    const float listened = AspectRatio::AspectRatioListener::CurrentAspectRatio();
    const float aspect = listened > 0.0f ? listened : (camera ? camera->Aspect() : 9.0f / 16.0f);
    return aspect * size;
}

// Places the vehicle spawnOffsetFromWall to the right of the left screen edge, for a camera at x =
// 0. With an offset of 1.2 and a half width of 2.8125 that is x = -1.6125.
Vector3 RunnerManager::GetDefaultVehiclePos() const { return {spawnOffsetFromWall - CameraHalfWidth(), 1.0f, 0.0f}; }

// The vehicle stays where it is and the camera moves instead, which keeps the gap to the left
// edge. Take a start at -1.6125 and size 5: at 3:4 the half width is 3.75 and the default x is
// -2.55, so the camera goes to 0.9375. The left edge is then at -2.8125, again 1.2 from the
// vehicle. The new ratio is read through GetDefaultVehiclePos, so the argument is not needed.
void RunnerManager::ChangeCameraPositionAccordingToAspectRatio(float) {
    if (engine::Camera* camera = mainCam.Get()) {
        camera->GetTransform().SetPosition({initialVehicleXPos - GetDefaultVehiclePos().x, 0.0f, -10.0f});
    }
}

// Needs selectedLevel to be set first, because stages are checked against the highest difficulty
// that level reaches. The stages that pass keep their order, and null entries are dropped without
// a message.
void RunnerManager::DropBrokenStages() {
    const float highest = selectedLevel ? selectedLevel->HighestDifficulty() : 0.0f;
    std::vector<std::shared_ptr<const RunnerStage>> kept;
    for (auto& stage : stages) {
        if (!stage) continue;
        std::optional<std::string> why = ValidateStage(*stage, highest);
        // The vehicle file is looked for only when the stage itself passed, so the reason logged
        // is the first one found.
        if (!why && !engine::Resources::LoadJson(stage->stageVehicleLoadPath)) {
            why = "its vehicle \"" + stage->stageVehicleLoadPath + "\" is missing";
        }
        if (why) {
            engine::Log::Error(std::string(TAG) + "the stage \"" + stage->name + "\" is left out: " + *why);
            continue;
        }
        kept.push_back(stage);
    }
    stages = std::move(kept);
}

// Sets up the run in dependent steps: the rider decides the level, the level decides which stages
// are valid, and the stages left decide the first vehicle. The early exits take down the loading
// screen before quitting, and they return before isMoving is set, so Update does nothing while the
// scene is being left.
void RunnerManager::Init() {
    RunnerRandom::Reseed();
    TempDataManager& temp = TempDataManager::instance();
    PlayerDataManager& player = PlayerDataManager::Instance();
    kind = temp.SelectedAnimalForRunner;
    if (kind == BabyTypes::None) {
        // Opened without a rider (a launch link): the dragon, as the games popup gives it,
        // else the first grown creature; with none, nobody can ride.
        engine::Log::Error("No baby selected for runner!");
        kind = SceneCreature::PickAdult(BabyTypes::dragon);
        if (kind == BabyTypes::None) {
            SceneCreature::TellWhyGoingHome("Runner");
            if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
            Quit();
            return;
        }
        // Written back so that the next Init, such as the one after a restart, reads the same
        // rider from the selection.
        temp.SelectedAnimalForRunner = kind;
    }
    const bool ownsShaker = player.HasShaker(kind);
    if (RunnerBaby* rider = baby.Get()) rider->Init(kind);
    if (RunnerUIController* ui = uiController.Get()) ui->SetGraphics(kind, !ownsShaker);

    // A plain pointer into one of the three shared level fields, which keep the data alive; it is
    // null when the chosen level did not load.
    const RunnerData* level = !ownsShaker ? easierLevel.get() : player.ShouldGoRunnerEndless() ? endlessLevel.get() : harderLevel.get();
    selectedLevel = level;
    DropBrokenStages();
    if (selectedLevel == nullptr || stages.empty()) {
        engine::Log::Error(std::string(TAG) + (selectedLevel ? "no stage can be played" : "the level is missing") + "; leaving");
        if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
        Quit();
        return;
    }
    // Shuffled once, after the broken stages are gone and before the first is taken. The order
    // then stays fixed for the run, and stageIndex counts along it.
    RunnerRandom::Stream().Shuffle(stages);
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::Runner);
    if (RunnerUIController* ui = uiController.Get()) ui->Init(selectedLevel->LevelDescription(), selectedLevel->Endless());
    if (engine::ui::Text* text = coinText.Get()) text->SetText("0");

    stageIndex = 0;
    currentStage = stages.front().get();
    if (ChunkManager* chunks = chunkManager.Get()) chunks->Init(*currentStage);
    SwitchToStage(true);
    isMoving = true;
    moveSpeed = initialMoveSpeed;
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);

    // The first vehicle was created at this same default position, so this is the fixed x that
    // later camera shifts are measured from.
    initialVehicleXPos = GetDefaultVehiclePos().x;
    engine::Ref<RunnerManager> self = this;
    aspectSubscription_ = AspectRatio::AspectRatioListener::OnAspectRatioChanged() += [self](float aspect) {
        if (self) self->ChangeCameraPositionAccordingToAspectRatio(aspect);
    };
    std::string order;
    for (const auto& stage : stages) order += (order.empty() ? "" : ", ") + stage->name;
    engine::Log::Info(std::string(TAG) + EnumName(kind) + " rides the level \"" + selectedLevel->path + "\" through " + order);
}

// --- stages -------------------------------------------------------------------------------------

void RunnerManager::SwitchToStage(bool firstTime) {
    // Init calls this with firstTime for the opening stage, which skips the bubbles and the log
    // line. Later calls come from the callback given to the vehicle in SwitchVehicle.
    if (currentStage == nullptr) return;
    if (!firstTime) {
        if (RunnerParticleManager* particles = particleManager.Get()) {
            const float x = currentVehicle ? currentVehicle->GetTransform().Position().x : GetDefaultVehiclePos().x;
            particles->PlayBubbleParticle({x, 0.0f, 0.0f});
        }
    }
    SwitchVehicle();
    TrySwitchAmbient();
    if (RunnerUIController* ui = uiController.Get()) ui->SetPlatformSprites(currentStage->groundSprites);
    PlayMinigame(MinigameSounds::RunnerBubbleTransition);
    // Lets Update count distance towards the next switch again.
    isInNextStage = true;
    if (!firstTime) engine::Log::Info(std::string(TAG) + "entered the stage \"" + currentStage->name + "\"");
}

// Swaps the vehicle under the rider. The old one gives up control and is dismounted before the new
// one mounts the same baby, and the new one starts where the old one was, so a switch in mid-jump
// keeps its height. With no old vehicle the default position is used.
void RunnerManager::SwitchVehicle() {
    if (ChunkManager* chunks = chunkManager.Get()) {
        if (engine::Transform* reference = chunks->GetReferenceTransform()) reference->SetPosition({0.0f, 0.0f, 0.0f});
    }
    Vector3 at = GetDefaultVehiclePos();
    if (VehicleBase* old = currentVehicle.Get()) {
        old->EnableControl(false);
        at = old->GetTransform().Position();
        old->Dismount();
    }
    currentVehicle = Vehicles::Create(currentStage->stageVehicleLoadPath, at, &GetTransform());
    VehicleBase* vehicle = currentVehicle.Get();
    if (vehicle == nullptr) {
        engine::Log::Error(std::string(TAG) + "the stage \"" + currentStage->name + "\" has no vehicle; leaving");
        isMoving = false;
        Quit();
        return;
    }
    engine::Ref<RunnerManager> self = this;
    // The callbacks are, in order: the next stage is reached, the finish is crossed, the rider has
    // crashed. Each checks its Ref, so a call arriving after this controller is destroyed does
    // nothing.
    vehicle->Mount(
        baby.Get(), [self] { if (self) self->SwitchToStage(); }, [self] { if (self) self->StartFinishSequence(); },
        [self] { if (self) self->StartDieSequence(); }, inputProvider.Get());
    vehicle->EnableControl(true);
}

void RunnerManager::TrySwitchAmbient() {
    const AmbientTrack track = currentStage ? currentStage->ambientTrack : AmbientTrack::None;
    // The new ambient starts only when the old one has faded. The track is captured by value
    // because currentStage may have moved on by then; a stage without an ambient stays silent.
    FadeAmbientOut([track] {
        if (track == AmbientTrack::None) return;
        if (MusicController* music = MusicController::Instance()) music->PlayAmbient(track);
    });
}

void RunnerManager::SwitchToNextStage() {
    if (stages.empty()) return;
    // Wraps round, so the shuffled order repeats: with three stages, index 2 is followed by 0. A
    // single stage follows itself.
    stageIndex = (stageIndex + 1) % static_cast<int>(stages.size());
    currentStage = stages[static_cast<std::size_t>(stageIndex)].get();
    if (ChunkManager* chunks = chunkManager.Get()) chunks->TransitionToNewStage(*currentStage);
    if (VehicleBase* vehicle = currentVehicle.Get()) vehicle->PrepareForTransition(true);
    // Distance is not counted from here until SwitchToStage runs, so a second switch cannot begin
    // while this one is under way.
    isInNextStage = false;
}

// --- the frame ----------------------------------------------------------------------------------

void RunnerManager::Update() {
    // One frame of the ride. Score is distance travelled: at speed 4 and a frame of 0.02 s it
    // grows by 0.08, the same step the background moves. It keeps growing during the slowdown
    // after a finish or crash, because isMoving is cleared only at the end of it.
    if (!isMoving || selectedLevel == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    const float step = dt * moveSpeed;
    score += step;
    if (ChunkManager* chunks = chunkManager.Get()) chunks->MoveBackground(step, currentDifficulty);
    // Only a timed level has a progress bar and a finish. Its difficulty curve is read at the
    // share of time used, so 30 s into a 60 s level it is read at 0.5.
    if (!selectedLevel->Endless()) {
        const float levelTime = selectedLevel->LevelTime();
        if (RunnerUIController* ui = uiController.Get()) ui->UpdateProgress(levelTimer / levelTime);
        levelTimer += dt;
        currentDifficulty = selectedLevel->DifficultyCurve().Evaluate(levelTimer / levelTime);
        // isFinishing keeps the finish from being placed again on later frames, and below it also
        // stops stage switches, so no new stage is begun once the finish is laid.
        if (levelTimer >= levelTime && !isFinishing) {
            isFinishing = true;
            if (ChunkManager* chunks = chunkManager.Get()) chunks->SpawnFinishChunk();
            engine::Log::Info(std::string(TAG) + "the finish is placed");
        }
    }
    if (isInNextStage && !isFinishing) {
        currentDistance += step;
        if (currentDistance > selectedLevel->StageSwitchThreshold()) {
            // Starts again from zero; the bit by which the threshold was passed is not carried
            // over.
            currentDistance = 0.0f;
            SwitchToNextStage();
        }
    }
}

// Stops or starts the scrolling and the player's control together; moveSpeed is left as it is.
void RunnerManager::EnableMovement(bool on) {
    isMoving = on;
    if (VehicleBase* vehicle = currentVehicle.Get()) vehicle->EnableControl(on);
}

void RunnerManager::ChangeMovementSpeed(float duration, float target, std::function<void()> onEnd) {
    StartCoroutine(SpeedChange(duration, target, std::move(onEnd)));
}

// Blends from the speed at the start to the target, with the curve giving the share covered: from
// 4 to 0, a curve value of 0.25 gives speed 3. The share is clamped to 0..1, so a curve that
// overshoots cannot push the speed past either end. The target is then set outright, since the
// curve need not end at exactly 1, and onEnd runs after that.
engine::Routine RunnerManager::SpeedChange(float duration, float target, std::function<void()> onEnd) {
    const float start = moveSpeed;
    float t = 0.0f;
    while (t < duration) {
        moveSpeed = start + (target - start) * std::clamp(slowdownCurve.Evaluate(t), 0.0f, 1.0f);
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    moveSpeed = target;
    if (onEnd) onEnd();
}

void RunnerManager::AddCoin(CoinCollectible& coin) {
    if (RunnerParticleManager* particles = particleManager.Get()) particles->PlayCoinParticle(coin.GetTransform().Position());
    if (SoundController* sounds = SoundController::Instance()) {
        SoundParams params;
        params.volume = 0.55f;
        sounds->PlayInteractionSound(InteractionSounds::CoinPickUp, params);
    }
    // Counts raw pick-ups; GetRewardData turns them into reward coins.
    ++coinsCollected;
    if (engine::ui::Text* text = coinText.Get()) text->SetText(std::to_string(coinsCollected));
}

// --- the end of a run ---------------------------------------------------------------------------

void RunnerManager::StartFinishSequence() {
    // The first ending wins: a crash while slowing down after the finish, or the finish reached
    // while falling, is ignored.
    if (won_ || lost_) return;
    won_ = true;
    VehicleBase* vehicle = currentVehicle.Get();
    if (RunnerParticleManager* particles = particleManager.Get(); particles && vehicle) {
        particles->PlayWinParticles(vehicle->GetTransform().Position());
    }
    PlayMinigame(MinigameSounds::JumperWin);
    PlayMinigame(MinigameSounds::JumperSparkle);
    if (vehicle) vehicle->EnableControl(false);
    engine::Log::Info(std::string(TAG) + "crossed the finish with " + std::to_string(coinsCollected) + " coins");
    engine::Ref<RunnerManager> self = this;
    // The world keeps scrolling while the speed drops, and GameWon stops it once the speed is 0.
    ChangeMovementSpeed(slowDownTime, 0.0f, [self] {
        if (self) self->GameWon();
    });
}

void RunnerManager::StartDieSequence() {
    if (won_ || lost_) return;
    lost_ = true;
    if (VehicleBase* vehicle = currentVehicle.Get()) vehicle->EnableControl(false);
    StartCoroutine(DieSequence());
}

// The slowdown runs alongside the fall, and only the fall is waited for. Without a vehicle the
// loss follows at once.
engine::Routine RunnerManager::DieSequence() {
    ChangeMovementSpeed(slowDownTime, 0.0f);
    if (VehicleBase* vehicle = currentVehicle.Get()) co_await vehicle->PlayFallAnimation();
    GameLost();
}

void RunnerManager::GameLost() {
    EnableMovement(false);
    engine::Log::Info(std::string(TAG) + "lost at score " + std::to_string(static_cast<int>(score)));
    RunnerUIController* ui = uiController.Get();
    engine::Ref<RunnerManager> self = this;
    const bool offered = ui && ui->TryShowContinuePopup([self] { if (self) self->PartialRestart(); },
                                                         [self] { if (self) self->Quit(); }, continueCost);
    // With a continue on offer no result is worked out yet, because GetRewardData records the loss
    // and the run may still go on.
    if (offered || ui == nullptr) return;
    ui->ShowLoosePopup([self] { if (self) self->Quit(); }, [self] { if (self) self->FullRestart(); }, GetRewardData(false));
}

void RunnerManager::GameWon() {
    EnableMovement(false);
    engine::Log::Info(std::string(TAG) + "won with score " + std::to_string(static_cast<int>(score)));
    engine::Ref<RunnerManager> self = this;
    if (RunnerUIController* ui = uiController.Get()) ui->ShowWinPopup([self] { if (self) self->Quit(); }, GetRewardData(true));
}

// Not a plain getter: it saves the high score, reports to analytics and on a win gives the shaker,
// so call it once per result. The coin division rounds down, so 23 picked up pay 4.
RewardData RunnerManager::GetRewardData(bool win) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    RewardData data;
    data.skinName = EnumName(kind);
    data.coinsCollected = coinsCollected / COINS_PER_REWARD_COIN;
    data.highscore = player.GetRunnerHighscore();
    const std::string name = EnumName(kind);
    if (win) {
        // Ownership must be asked before GiveShaker, or a first win could not be told from a
        // repeat.
        if (!player.HasShaker(kind)) {
            player.SetRunnerShowShaker(kind);
            AnalyticsTracker::TrackRunnerFirstTimeFinish(name);
        }
        player.GiveShaker(kind);
        AnalyticsTracker::TrackRunnerWin(name);
    } else {
        AnalyticsTracker::TrackRunnerLose(name);
    }
    const int whole = static_cast<int>(std::floor(score));
    // A score of 812.7 against a best of 700 is saved and shown as 812, and the run's own score is
    // cut to 812 as well.
    if (score > static_cast<float>(data.highscore)) {
        player.SetRunnerHighscore(whole);
        data.highscore = whole;
    }
    AnalyticsTrackerPersistentData::AddEarnedCoins("Runner", data.coinsCollected);
    data.score = whole;
    score = static_cast<float>(whole);
    return data;
}

// Goes on with the same run: score, coins, level time and stage are kept. lost_ is cleared only
// after the respawn animation, so a crash reported during it is ignored. Then the speed climbs
// back over 0.5 s, and the vehicle gets 1.5 s of grace.
void RunnerManager::PartialRestart() {
    VehicleBase* vehicle = currentVehicle.Get();
    if (RunnerUIController* ui = uiController.Get()) ui->EnablePopupCamera(false, PopupAnimState::Empty);
    if (vehicle == nullptr) return;
    engine::Log::Info(std::string(TAG) + "continues");
    engine::Ref<RunnerManager> self = this;
    vehicle->PlayRespawnAnimation(GetDefaultVehiclePos(), [self] {
        if (!self) return;
        self->lost_ = false;
        self->ChangeMovementSpeed(CONTINUE_SPEED_UP, self->initialMoveSpeed);
        self->EnableMovement(true);
        if (VehicleBase* v = self->currentVehicle.Get()) v->SetGracePeriod(CONTINUE_GRACE);
    });
}

void RunnerManager::FullRestart() {
    // Shares leaving_ with Quit, so the first of the two decides and repeated presses do nothing.
    if (leaving_) return;
    leaving_ = true;
    engine::Log::Info(std::string(TAG) + "restarts");
    FadeAmbientOut();
    engine::SceneManager::LoadScene(EnumName(Scenes::Runner));
}

// Ends a run from the popups and also from Init when nothing can be played, so it must not rely on
// a level, stage or vehicle being there.
void RunnerManager::Quit() {
    if (leaving_) return;
    leaving_ = true;
    engine::Log::Info(std::string(TAG) + "leaving for the main room");
    FadeAmbientOut();
    if (wayHome_) wayHome_->LoadHome();
}
