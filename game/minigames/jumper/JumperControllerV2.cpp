// The jumper's start-up, frame step, input, jumps and landings.
#include "game/minigames/jumper/JumperControllerV2.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/CustomSkinDressing.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/helpers/MathHelper.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/jumper/JumperPlatformV2.h"
#include "game/minigames/jumper/JumperScenery.h"
#include "game/minigames/jumper/JumperUIController.h"
#include "game/minigames/jumper/JumperWordController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdServices.h"

using engine::Vector3;

// --- lifecycle ------------------------------------------------------------------------------------

void JumperControllerV2::Awake() {
    // The preset map is built here in Awake because Start already reads the current preset.
    presetController.BuildMap();
    if (JumperUIController* ui = uiController.Get()) {
        ui->Init();
        if (SimpleAdPopup* offer = ui->WatchAdPopup()) {
            engine::Ref<JumperControllerV2> self = this;
            // The offer may answer after this controller has been destroyed, so the callback holds
            // a checked reference and does nothing once the controller is gone. Without reward
            // data the price passed along is 0.
            offer->Initialize([self](bool success) {
                if (self) self->OnAdFinished(success);
            }, rewardsData ? rewardsData->rewindCoins() : 0);
        }
    }
    if (engine::Camera* camera = gameCamera.Get()) UpdateCamHeightAndWidth(camera->Aspect());
    // These callbacks read the controller's state when they are called, not now, so `retry` and
    // `isGiftCollected` may still change until the scene is left.
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::Jumper,
        .destinationLabel = EnumName(Scenes::MainRoom),
        .target = [this] {
            // A retry goes back to the scene the run began in. That is taken from the flag saved
            // in Start, since the current preset may have changed during the run. Going home leads
            // to the main room with the gift and to the previous room without it.
            if (retry) return portalRunBeforeSpace_ ? Scenes::JumperPortal : Scenes::Jumper;
            return isGiftCollected ? Scenes::MainRoom : TempDataManager::instance().PreviousRoomScene();
        },
        .releaseSkins = [this] {
            UpdatePortalGameData();
            // A retry keeps the custom skin in the cache because the reloaded run dresses the same
            // animal again.
            if (!retry) AnimalSkinsManager::instance().RemoveCustomSkinFromCache(TempDataManager::instance().SelectedAnimalForJumper);
        },
        // Retry reloads the scene at once under the cover; going home stops the music then.
        .loadDirectlyNow = [this] { return retry; },
        .stopMusicAtLoad = true});
}

void JumperControllerV2::OnEnable() {
    JumperUIController* ui = uiController.Get();
    if (ui == nullptr) return;
    engine::Ref<JumperControllerV2> self = this;
    // Subscribes a method and stores the event together with the id of the subscription, which
    // OnDisable needs to remove exactly these handlers. The handler checks its reference before
    // calling, in case the controller is gone.
    auto bind = [&](engine::Event<>& event, void (JumperControllerV2::*method)()) {
        uiBindings_.emplace_back(&event, event += [self, method] {
            if (self) (self.Get()->*method)();
        });
    };
    bind(ui->OnRestart, &JumperControllerV2::OnLevelRestart);
    bind(ui->OnBack, &JumperControllerV2::OnLevelExit);
    bind(ui->OnLeftButtonPress, &JumperControllerV2::OnLeftButtonClick);
    bind(ui->OnRightButtonPress, &JumperControllerV2::OnRightButtonClick);
    // Closing the ad offer counts as declining it, so the run is lost.
    bind(ui->OnWatchAdPopupClose, &JumperControllerV2::GameLost);
}

void JumperControllerV2::OnDisable() {
    // The stored event pointers lead into the UI controller, so they may be used only while it
    // exists. The list is cleared either way, so enabling again starts from an empty one.
    if (uiController) {
        for (auto& [event, id] : uiBindings_) *event -= id;
    }
    uiBindings_.clear();
}

void JumperControllerV2::UpdateCamHeightAndWidth(float aspect) {
    engine::Camera* camera = gameCamera.Get();
    if (camera == nullptr) return;
    // The orthographic size is half the height: size 5 with an aspect of 0.5 gives a view 10 high
    // and 5 wide. The sky is scaled to that size, so it fills the view if its sprite measures one
    // unit.
    camHeight = 2.0f * camera->OrthographicSize();
    camWidth = camHeight * aspect;
    if (engine::Transform* sky = transformSky.Get()) sky->SetLocalScale({camWidth, camHeight, 1.0f});
}

void JumperControllerV2::SetSkyFromPreset() {
    const JumperPresetData& preset = Preset();
    activeGradient.reset();
    if (preset.hasSkyGradient) activeGradient = preset.skyGradient;
    activeGradientMultiplier = preset.skyGradientMultiplier;
    // The offset is half the view height times the preset's multiplier, so UpdateCamHeightAndWidth
    // must have run first. With a height of 10 and a multiplier of 1 it is 5, and SkyColors
    // samples 5 below and 5 above the current height.
    skyGradientOffset = camHeight * 0.5f * preset.skyHeightMultiplier;
    transitionGradientOffset = 0.0f;
    transitionGradientMult = 1;
}

std::pair<engine::Color, engine::Color> JumperControllerV2::SkyColors() const {
    const engine::Camera* camera = gameCamera.Get();
    if (camera == nullptr || !activeGradient) return {engine::Color::White(), engine::Color::White()};
    // The world is shifted back as the creature climbs, so the camera's y alone does not tell the
    // height. Passed chunks are added back: with a reposition distance of 20, chunk index 3,
    // multiplier 1 and no offsets, a camera at y 4 counts as 64.
    const float h = camera->GetTransform().Position().y +
                    Preset().repositionDistance * static_cast<float>((chunkIndex - chunkOffsetForSpaceTransition) * transitionGradientMult) -
                    transitionGradientOffset;
    return {activeGradient->Evaluate(activeGradientMultiplier * (h - skyGradientOffset)),
            activeGradient->Evaluate(activeGradientMultiplier * (h + skyGradientOffset))};
}

void JumperControllerV2::Start() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    // Comes first because it initializes the preset that the rest of Start reads. The camera size
    // follows, since the sky offset is computed from it.
    UpdateAssets(true);
    if (engine::Camera* camera = gameCamera.Get()) UpdateCamHeightAndWidth(camera->Aspect());
    SetSkyFromPreset();
    // Remembers what kind of run this was at its start; the retry target in Awake depends on it.
    portalRunBeforeSpace_ = IsPortalPreset();
    const PortalStates portal = player.PortalState();
    JumperUIController* ui = uiController.Get();
    // Retry is offered on ordinary runs, and on portal runs just while the portal is in its
    // SpawnCoins state.
    if (ui) ui->SetRetryButtonState(!IsPortalPreset() || portal == PortalStates::SpawnCoins);
    jumperState = JumperState::GAMEPLAY;
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(IsPortalPreset() ? Track::PortalJumper : Track::Jumper);
    if (ui && ui->CoinsBarRef()) ui->CoinsBarRef()->UpdateCoins(player.Coins());

    levelTopRow = 0;
    jumperLevel = player.GetCurrentPresetJumperLevel(presetController.PresetType());
    const JumperPresetData& preset = Preset();
    const int toys = TempDataManager::instance().JumperToysCount;
    // Levels below the toy count minus 2 have a goal row. With 10 toys these are levels 0 to 7,
    // and level 8 takes the branch without a progress bar.
    if (jumperLevel < toys - 2) {
        if (IsPortalPreset() && portal == PortalStates::SpawnCoins) {
            if (ui) ui->DisableProgressUI();
        } else {
            const int count = static_cast<int>(preset.levelDistances.size());
            // A level past the end of the list reuses the last distance: with distances 30, 50 and
            // 80, level 5 gets 80. The preset must supply at least one distance.
            levelTopRow = preset.levelDistances[static_cast<std::size_t>(std::min(jumperLevel, count - 1))];
            float offset = 0.0f;
            if (IsPortalPreset()) offset = portal == PortalStates::SpawnEgg ? 45.0f : 0.0f;
            else offset = jumperLevel < JumperWordController::ENDLESS_WORDS_LEVEL ? 0.0f : -25.0f;
            if (ui) ui->SetUpProgressUI(levelTopRow, preset.LastLevelDistance(), offset);
        }
    } else {
        // An ordinary run then aims for the space transition row. A portal run gets 0, which the
        // next row number in GoInADirection does not match while the height count is zero or more.
        levelTopRow = IsPortalPreset() ? 0 : SPACE_TRANSITION_PLATFORM;
        if (ui) ui->DisableProgressUI();
    }
    SetPowerupSpawnMap();
    if (!IsPortalPreset()) {
        if (JumperWordController* words = jumperWordController.Get()) words->Setup(jumperLevel);
    }
    PlaceCreatureOnStart();
    BuildGrid();
    // The cover is lifted after the creature and the grid are in place, so the player does not see
    // them being set up.
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
    engine::Log::Info(std::string("Jumper: ") + EnumName(presetController.PresetType()) + " run, level " +
                      std::to_string(jumperLevel) + ", top row " + std::to_string(levelTopRow));
}

void JumperControllerV2::PlaceCreatureOnStart() {
    engine::Transform* creature = animal.Get();
    if (creature == nullptr) return;
    const JumperPresetData& preset = Preset();
    // The run starts in column 3 of row 0, the same column GoInADirection steers to for the gift
    // row.
    animalX = 3;
    animalY = 0;
    const Vector3 at = creature->Position();
    creature->SetPosition({GetXPosInGrid(animalX), preset.firstOffset, at.z});
    jumpEnd = creature->Position();
    // The camera is put straight at its target height. Otherwise the smoothing in Update would
    // make it glide there from its old place when the run starts.
    jumperY = creature->Position().y + preset.jumperCamOffset;
    if (engine::Camera* camera = gameCamera.Get()) {
        engine::Transform& t = camera->GetTransform();
        t.SetPosition({0.0f, jumperY, t.Position().z});
    }
}

void JumperControllerV2::SetPopupSkins(BabyTypes kind) {
    JumperUIController* ui = uiController.Get();
    if (ui == nullptr) return;
    for (const auto& graphic : ui->AnimalGraphics()) {
        UiCreatureFigure* figure = graphic.Get();
        if (figure == nullptr) continue;
        figure->ShowCustomSkin(kind, "jumperSkin");
        if (kind == BabyTypes::goth) figure->PlayLoop(0, SPECIAL_ANIMATION);
    }
}

void JumperControllerV2::UpdateAssets(bool updateBackground) {
    TempDataManager& temp = TempDataManager::instance();
    BabyTypes kind = temp.SelectedAnimalForJumper;
    // Ordinary runs and runs without a chosen animal use the strawberry one. The choice is written
    // back so that later readers, such as the skin release in Awake, refer to the animal actually
    // dressed.
    if (kind == BabyTypes::None || !IsPortalPreset()) {
        kind = BabyTypes::strawberry;
        temp.SelectedAnimalForJumper = kind;
    }
    if (engine::SkeletonComponent* skeleton = skelAnim.Get()) {
        AnimalSkinsManager::instance().CheckAndUpdateAssetData(*skeleton);
        CustomSkinDressing::Dress(kind, *skeleton, "jumperSkin");
        if (kind == BabyTypes::goth || kind == BabyTypes::alien) PlayAnimation(SPECIAL_ANIMATION, true, 0);
        PlayAnimation(IDLE_ANIMATION, true);
    }
    if (JumperUIController* ui = uiController.Get()) {
        SetPopupSkins(kind);
        // The preset is initialized between dressing the figures and filling the popups, because
        // the popups and the gift icon show the new preset's pictures. Without a UI the else
        // branch does this step.
        if (updateBackground) presetController.Init();
        UpdatePopups(presetController.PresetType());
        if (engine::ui::Image* icon = ui->progressGiftIcon.Get()) {
            icon->SetLook(PlayerDataManager::Instance().PortalState() == PortalStates::SpawnStar ? starGiftIcon : Preset().giftIcon);
        }
    } else if (updateBackground) {
        presetController.Init();
    }
    // The chunks take their spacing from the preset, so this must follow the initialization above.
    if (updateBackground) InitBackgroundChunks(0.0f);
}

void JumperControllerV2::InitBackgroundChunks(float offset) {
    for (auto& chunk : chunkList) {
        if (chunk) chunk->Init(Preset().repositionDistance, offset);
    }
    UpdateBackgroundChunkIndex();
}

void JumperControllerV2::UpdatePopups(JumperPresetTypes type) {
    JumperUIController* ui = uiController.Get();
    if (ui == nullptr) return;
    PlayerDataManager& player = PlayerDataManager::Instance();
    auto& images = ui->popupGiftImages;
    // Sets one popup picture: a look shows it, null hides it, and an index without an image is
    // ignored. The loops below run over all images, so pictures left from an earlier call are
    // hidden.
    auto show = [&](std::size_t i, const engine::PlaceholderLook* look) {
        engine::ui::Image* image = i < images.size() ? images[i].Get() : nullptr;
        if (image == nullptr) return;
        if (look) image->SetLook(*look);
        image->GetGameObject().SetActive(look != nullptr);
    };
    const JumperPresetData* portal = presetController.Find(JumperPresetTypes::Portal);
    if (!player.CollectedJumperPortalStar() && player.PortalState() == PortalStates::SpawnStar) {
        // The star is the reward: only the first picture, the portal preset's star.
        const bool has = portal && portal->popupGiftImages.size() > 1;
        // The star is the second picture of the portal preset. If that preset or picture is
        // missing, all images are hidden.
        for (std::size_t i = 0; i < images.size(); ++i) show(i, i == 0 && has ? &portal->popupGiftImages[1] : nullptr);
        return;
    }
    const JumperPresetData& preset = Preset();
    if (engine::ui::Image* platform = ui->watchAdPopupPlatformImage.Get()) platform->SetLook(preset.platformIcon);
    if (type == JumperPresetTypes::Portal) {
        // In other portal states the gift images stay as they are; just the platform picture has
        // been updated by now.
        if (player.PortalState() != PortalStates::SpawnEgg) return;
        for (std::size_t i = 0; i < images.size(); ++i) show(i, i == 0 && !preset.popupGiftImages.empty() ? &preset.popupGiftImages[0] : nullptr);
        if (!images.empty() && images[0]) {
            // Enlarged from its own size however often the popups are dressed.
            engine::ui::RectTransform& rect = engine::ui::RectOf(images[0]->GetGameObject());
            if (!firstPopupGiftSize_) firstPopupGiftSize_ = rect.SizeDelta();
            // With a first size of 100 the picture becomes 130, and it is 130 again on the next
            // call, because the factor is applied to the remembered size.
            rect.SetSizeDelta(*firstPopupGiftSize_ * 1.3f);
        }
        return;
    }
    for (std::size_t i = 0; i < images.size(); ++i) show(i, i < preset.popupGiftImages.size() ? &preset.popupGiftImages[i] : nullptr);
}

void JumperControllerV2::PlayAnimation(const std::string& name, bool loop, int track) {
    engine::SkeletonComponent* skeleton = skelAnim.Get();
    if (skeleton == nullptr) return;
    // Animations are requested by a general name that the table may map to the skeleton's own. A
    // name without an entry is used as it is, and an entry mapped to empty text turns the
    // animation off silently.
    auto it = animationNames.find(name);
    const std::string& actual = it == animationNames.end() ? name : it->second;
    if (actual.empty()) return;
    const engine::SkeletonData* data = skeleton->GetSkeletonData() ? skeleton->GetSkeletonData().get() : nullptr;
    if (data == nullptr || !data->FindAnimation(actual)) {
        // Jump and idle animations are requested again with each jump, so a missing name is
        // remembered and logged once, not each time.
        if (std::find(missingAnimations_.begin(), missingAnimations_.end(), actual) == missingAnimations_.end()) {
            missingAnimations_.push_back(actual);
            engine::Log::Error("Jumper: the creature skeleton has no animation \"" + actual + "\"");
        }
        return;
    }
    if (engine::AnimationState* state = skeleton->GetAnimationState()) state->SetAnimation(track, actual, loop);
}

// --- the frame ------------------------------------------------------------------------------------

void JumperControllerV2::Update() {
    // Runs before the positions are read and in all states, so the rest of the frame works with
    // coordinates after a possible world shift.
    RepositionUpdate();
    const float dt = engine::Time::DeltaTime();
    const JumperPresetData& preset = Preset();
    engine::Transform* creature = animal.Get();
    if (jumperState == JumperState::FAILED) {
        // After a fall the creature speeds up from frame to frame until it drops below the bottom
        // bound, where it stops moving. Input and camera are not handled in this state.
        if (fell && creature && creature->Position().y > BOTTOM_BOUND) {
            velocityFall += GRAVITY * dt;
            creature->SetPosition(creature->Position() + Vector3{0.0f, velocityFall * preset.fallSpeed * dt, 0.0f});
        }
        return;
    }
    if (jumperState != JumperState::GAMEPLAY) return;
    if (isJumping) {
        if (JumperUIController* ui = uiController.Get()) ui->UpdateAnimalPosUI(gridTopIndex, scoreModif, preset.LastLevelDistance());
        // The timer runs faster with the preset's jumpSpeed: at 2 a jump takes half its nominal
        // duration.
        jumpTimer += dt * preset.jumpSpeed;
        const float t = jumpTimer / ActiveJumpDuration;
        // The exact comparison works because OnJumpEnd assigns this very constant. A different
        // duration marks a power-up jump, which has its own height.
        const float h = ActiveJumpDuration == DEFAULT_JUMP_DURATION ? preset.jumpHeight : preset.powerupJumpHeight;
        if (creature) creature->SetPosition(MathHelper::Parabola(jumpStart, jumpEnd, h, t));
        // The last step can pass the end of the curve, with t slightly above 1. OnJumpEnd then
        // puts the creature exactly on jumpEnd.
        if (jumpTimer >= ActiveJumpDuration) OnJumpEnd();
    } else if (queuedInput != 0) {
        const int dir = queuedInput > 0 ? 1 : -1;
        // The queued direction is cleared before it is used, so it leads to one jump. It runs in
        // the frame after the landing, as this branch is skipped while a jump is in progress.
        queuedInput = 0;
        GoInADirection(dir);
    }
    // A landing above may have ended the run or changed the state, in which case neither input nor
    // the camera may go on.
    if (jumperState != JumperState::GAMEPLAY) return;
    HandleInput();
    // The target height can only rise here, so the camera does not follow the creature down the
    // second half of its arc.
    if (creature) jumperY = std::max(jumperY, creature->Position().y + preset.jumperCamOffset);
    if (engine::Camera* camera = gameCamera.Get()) {
        engine::Transform& t = camera->GetTransform();
        const Vector3 at = t.Position();
        const float y = engine::Mathf::SmoothDamp(at.y, jumperY, camVelocity, preset.cameraMovementSmoothTime,
                                                  engine::Mathf::Infinity, dt);
        t.SetPosition({0.0f, y, at.z});
    }
}

void JumperControllerV2::HandleInput() {
    if (InputManager::UIWasHitThisFrame() || !InputManager::CanInteract()) return;
    engine::Camera* camera = gameCamera.Get();
    if (camera == nullptr) return;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        // The depth is the camera's distance to the plane z = 0: a camera at z -10 passes 10. The
        // touch is then compared with the creature's column, which during a jump is already the
        // destination, not the place where it is drawn.
        const Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, -camera->GetTransform().Position().z});
        GoInADirection(world.x > GetXPosInGrid(animalX) ? 1 : -1);
    }
}

void JumperControllerV2::OnLeftButtonClick() {
    // The state is tested here because button events arrive outside Update, which does its own
    // test before handling touches.
    if (jumperState == JumperState::GAMEPLAY && InputManager::CanInteract()) GoInADirection(-1);
}

void JumperControllerV2::OnRightButtonClick() {
    if (jumperState == JumperState::GAMEPLAY && InputManager::CanInteract()) GoInADirection(1);
}

void JumperControllerV2::GoInADirection(int dir) {
    if (isJumping) {
        // During a jump, input counts in the second half only, and a later press replaces an
        // earlier one. For a duration of 1, a press at 0.6 is kept and one at 0.4 is dropped.
        if (jumpTimer > 0.5f * ActiveJumpDuration) queuedInput = dir;
        return;
    }
    const int width = Preset().gridWidth;
    // At the border a step outward is ignored: in a grid 7 wide, column 6 accepts only a step to
    // the left.
    const bool canGo = (dir >= 1 && animalX < width - 1) || (dir < 0 && animalX > 0);
    if (!canGo) return;
    const bool giftRowNext = levelTopRow != SPACE_TRANSITION_PLATFORM && totalCurrentHeightReached + 1 == levelTopRow;
    // When the next row is the gift row, the jump goes to column 3 whichever side was chosen. The
    // space transition row is excluded and keeps free choice.
    animalX = giftRowNext ? 3 : animalX + dir;
    StartJump();
}

void JumperControllerV2::StartJump() {
    if (JumperUIController* ui = uiController.Get()) ui->TryRemoveStartText();
    if (JumperPlatformV2* standing = currentPlatform.Get()) standing->HasAnimal(false);
    // Two counters advance together: animalY is a grid row that OnJumpEnd wraps at the grid
    // height, while totalCurrentHeightReached keeps counting so it can be compared with the goal
    // row.
    animalY += 1;
    totalCurrentHeightReached += 1;
    const JumperPresetData& preset = Preset();
    engine::Transform* creature = animal.Get();
    const float z = creature ? creature->Position().z : 0.0f;
    JumperPlatformV2* target = PlatformAt(animalY, animalX);
    if (JumperPowerUp* power = target ? target->PowerUp() : nullptr) {
        // A power-up gives its own landing point, and the creature's z is kept so its depth does
        // not change. For a rocket the creature also shrinks to nothing during 0.8 seconds.
        const Vector3 at = power->AnimalJumpPos();
        jumpEnd = {at.x, at.y, z};
        if (power->Type() == JumperPowerUpType::Rocket && creature) {
            engine::Tweens::Scale(*creature, 0.0f, 0.8f).SetEase(engine::Ease::InCirc);
        }
    } else {
        // The height follows from the row: with a first offset of -3 and a spacing of 2, row 4
        // lies at y 5.
        jumpEnd = {GetXPosInGrid(animalX), preset.firstOffset + preset.platformSpacing * static_cast<float>(animalY), z};
    }
    isJumping = true;
    jumpStart = creature ? creature->Position() : Vector3{};
    PlayJumpAnimation(jumpStart.x > jumpEnd.x);
    // Each started jump asks for one further row, which keeps the grid filled ahead of the
    // creature.
    GenerateRow();
    if (SoundController* sounds = SoundController::Instance()) {
        if (!preset.jumpSounds.empty()) {
            const std::string& clip = preset.jumpSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(preset.jumpSounds.size())))];
            if (auto audio = engine::AudioClip::Load(clip)) sounds->PlayAudioClip(audio);
        }
        if (engine::Random::Value() >= 0.6f) sounds->PlayMinigameSound(MinigameSounds::JumperBabyJump);
    }
}

void JumperControllerV2::PlayJumpAnimation(bool isLeft) { PlayAnimation(isLeft ? JUMP_ANIMATION_LEFT : JUMP_ANIMATION_RIGHT, true); }

void JumperControllerV2::OnJumpEnd() {
    const JumperPresetData& preset = Preset();
    if (JumperUIController* ui = uiController.Get()) ui->SetScoreText(Score());
    // The jump state is reset before the landing is judged, because several outcomes below return
    // early.
    isJumping = false;
    jumpTimer = 0.0f;
    ActiveJumpDuration = DEFAULT_JUMP_DURATION;
    engine::Transform* creature = animal.Get();
    if (creature) creature->SetPosition(jumpEnd);
    // The grid reuses its rows, so the row number wraps: with a height of 12, row 12 becomes row
    // 0.
    if (animalY >= preset.gridHeight) animalY -= preset.gridHeight;
    JumperPlatformV2* platform = PlatformAt(animalY, animalX);
    if (platform == nullptr) {
        Failed(true);
        return;
    }
    // A power-up is handled before all other contents and ends the landing here, so
    // currentPlatform is not updated by this method in that case.
    if (JumperPowerUp* power = platform->PowerUp()) {
        ExecutePowerUp(*power);
        return;
    }
    if (platform->IsPlatformFake()) {
        engine::Object::Destroy(&platform->GetGameObject());
        Failed(true);
        return;
    }
    SoundController* sounds = SoundController::Instance();
    // One item is taken per landing, with the gift before the letter and the letter before the
    // coin. The platform's reference is cleared along with the object, so the item cannot be
    // collected twice.
    if (engine::GameObject* gift = platform->gift.Get()) {
        engine::Object::Destroy(gift);
        platform->gift = nullptr;
        TakeGift();
        if (sounds) {
            sounds->PlayAnimalSound(AnimalSounds::AnimalHappy);
            if (auto clip = preset.giftCollectedSound.empty() ? nullptr : engine::AudioClip::Load(preset.giftCollectedSound)) {
                SoundParams params;
                params.isSpatial = true;
                params.positionX = platform->GetTransform().Position().x;
                sounds->PlayAudioClip(clip, params);
            }
        }
    } else if (JumperPickUpLetter* letter = platform->pickUpLetter.Get()) {
        if (sounds) {
            sounds->PlayInteractionSound(InteractionSounds::CoinPickUp);
            SoundParams params;
            params.volume = 1.25f;
            sounds->PlayLetterSound(letter->Letter(), params);
        }
        // Must come before the letter is destroyed and its reference cleared, since AddLetter
        // reads the letter from the platform.
        AddLetter(*platform);
        engine::Object::Destroy(&letter->GetGameObject());
        platform->pickUpLetter = nullptr;
        AddCoin();
    } else if (engine::GameObject* coin = platform->coin.Get()) {
        if (sounds) sounds->PlayInteractionSound(InteractionSounds::CoinPickUp);
        engine::Object::Destroy(coin);
        platform->coin = nullptr;
        AddCoin();
    }
    currentPlatform = platform;
    platform->HasAnimal(true);
    // Taking the gift may have changed the state, and the idle animation must not replace what was
    // started then.
    if (jumperState == JumperState::GAMEPLAY) PlayAnimation(IDLE_ANIMATION, true);
}

void JumperControllerV2::AddCoin() {
    int amount = 1;
    // Without rewarded ads a coin is worth the configured factor, cut to a whole number: 2.5 gives
    // 2. Without reward data it stays 1.
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) amount = rewardsData ? static_cast<int>(rewardsData->jumperNoAdsCoinsCof()) : 1;
    CoinsCollected += amount;
    JumperUIController* ui = uiController.Get();
    CoinsBar* bar = ui ? ui->CoinsBarRef() : nullptr;
    // The coins take exactly one of two ways: through the coins bar, starting from the creature's
    // position, or straight into the player data when the bar or the creature is missing. Using
    // both would count them twice.
    if (bar && animal) bar->AddCoins(amount, animal->Position());
    else if (amount != 0) PlayerDataManager::Instance().SetCoins(PlayerDataManager::Instance().Coins() + amount);
}

void JumperControllerV2::AddLetter(JumperPlatformV2& platform) {
    JumperWordController* words = jumperWordController.Get();
    JumperPickUpLetter* letter = platform.pickUpLetter.Get();
    if (words == nullptr || letter == nullptr) return;
    Vector3 screen{};
    // The word display receives the creature's place in screen coordinates. Without a camera or
    // creature the position is zero, and the letter still counts.
    if (engine::Camera* camera = gameCamera.Get(); camera && animal) screen = camera->WorldToScreenPoint(animal->Position());
    words->UpdateLevelWord(letter->Letter(), {screen.x, screen.y, 0.0f});
}

bool JumperControllerV2::OnPlatformCollapse(engine::ObjectId id) {
    JumperPlatformV2* standing = currentPlatform.Get();
    // A collapse matters only for the platform the creature is standing on. During a jump
    // currentPlatform still names the one just left, so its collapse is ignored. The result tells
    // the caller whether the run was lost by it.
    if (standing == nullptr || standing->GetGameObject().Id() != id || isJumping) return false;
    Failed(true);
    return true;
}

// Puts the creature back into play by letting it jump onto the given platform. Update flies this
// jump and OnJumpEnd handles the landing as usual. The row is taken from animalY, which must
// already be that of the platform, as only the column is passed in.
void JumperControllerV2::ResetToPlatform(JumperPlatformV2& platform, int column, float jumpStartOffset) {
    const JumperPresetData& preset = Preset();
    currentPlatform = &platform;
    jumpTimer = 0.0f;
    fell = false;
    if (JumperUIController* ui = uiController.Get()) {
        ui->SetBackButtonState(true);
        ui->SetJumpButtonStatus(true);
    }
    jumperState = JumperState::GAMEPLAY;
    animalX = column;
    isJumping = true;
    engine::Transform* creature = animal.Get();
    // The jump starts below the present position: at y 2 with an offset of 5 it begins at -3 and
    // rises from there.
    jumpStart = (creature ? creature->Position() : Vector3{}) - Vector3{0.0f, jumpStartOffset, 0.0f};
    jumpEnd = {GetXPosInGrid(column), preset.firstOffset + preset.platformSpacing * static_cast<float>(animalY),
               creature ? creature->Position().z : 0.0f};
    PlayJumpAnimation(jumpStart.x > jumpEnd.x);
    queuedInput = 0;
    // Cleared so that the next fall starts from rest and not with the speed of the last one.
    velocityFall = 0.0f;
}

void JumperControllerV2::LateUpdate() {
    // The sky follows the height, counted across the world shifts, so a shift does not
    // change its colour.
    engine::Camera* camera = gameCamera.Get();
    if (camera == nullptr || !activeGradient) return;
    const auto [top, bottom] = SkyColors();
    if (engine::SpriteRenderer* sky = skyRenderer.Get()) {
        sky->GetMaterial()->SetColor("_TopColor", top);
        sky->GetMaterial()->SetColor("_BottomColor", bottom);
    }
    // The camera's background takes the same bottom color, so an area the sky sprite does not
    // cover blends in with its lower edge.
    camera->SetBackgroundColor(bottom);
}
