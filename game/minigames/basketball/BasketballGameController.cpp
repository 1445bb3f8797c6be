/*
 * Runs the basketball minigame as a state machine. Update waits in Init until the creatures are
 * ready, BeginIntro lines them up, and InitLevel either ends the game or starts a LevelTransition
 * that slides the basket into place and leads to Gameplay. From there the players' events drive
 * it: a clear shot pays the reward and a level increase calls InitLevel again, while a removed
 * creature shrinks gamePlayAnimals until GameLose. That list is the turn order, with the next
 * creature at the front and the last one fired at the back. currentLevel counts cleared levels and
 * also indexes levelData, except in endless mode, where it is drawn at random.
 */
#include "game/minigames/basketball/BasketballGameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics.h"
#include "engine/resources/Resources.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/appearance/items/ItemJson.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/Fade.h"
#include "game/minigames/basketball/BasketballCannon.h"
#include "game/minigames/basketball/BasketballProgress.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

using engine::Vector3;
using Wrenfield::SavedData;

namespace {

constexpr const char* TAG = "Basketball: ";

void PlayMinigame(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

// An empty or unregistered prefab name is skipped quietly, so a scene may leave an effect out.
void SpawnEffect(const std::string& prefab, const Vector3& at) {
    if (!prefab.empty() && engine::Prefabs::Has(prefab)) engine::Prefabs::Instantiate(prefab, at, engine::Quaternion::Identity());
}

// Reads the cloth files named in a JSON array. Entries that are no string, name no existing file
// or can't be parsed are logged and dropped, so the result holds no null but may be shorter than
// the array. The asset name serves the log message alone.
std::vector<std::shared_ptr<const ClothData>> ClothList(const nlohmann::json& list, std::string_view asset) {
    std::vector<std::shared_ptr<const ClothData>> clothes;
    if (!list.is_array()) return clothes;
    for (const auto& entry : list) {
        const std::string path = entry.is_string() ? entry.get<std::string>() : std::string();
        auto file = !path.empty() && engine::Resources::Exists(path) ? engine::Resources::LoadTextAsset(path) : nullptr;
        auto cloth = file ? ClothData::Read(*file) : nullptr;
        if (cloth) clothes.push_back(std::move(cloth));
        else engine::Log::Error(std::string(TAG) + std::string(asset) + " names no cloth at \"" + path + "\"");
    }
    return clothes;
}

// Both parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the caller has returned from starting it.
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

}  // namespace

BasketballClothesData BasketballClothesData::FromJson(const nlohmann::json& json, std::string_view asset) {
    BasketballClothesData data;
    // value() throws on JSON that is not an object, hence this check and the one on the entries
    // below. Missing keys fall back to empty arrays.
    if (!json.is_object()) return data;
    data.refereeClothes = ClothList(json.value("refereeClothes", nlohmann::json::array()), asset);
    data.cheerleadersClothes = ClothList(json.value("cheerleadersClothes", nlohmann::json::array()), asset);
    for (const auto& entry : json.value("basketballPlayersClothes", nlohmann::json::array())) {
        if (!entry.is_object()) continue;
        // The order of the entries matters: UnloadAnimalSkins matches entry i with player i and
        // doesn't look at the name.
        data.basketballPlayersClothes.push_back(
            {entry.value("name", std::string()), ClothList(entry.value("playerClothes", nlohmann::json::array()), asset)});
    }
    return data;
}

// --- saved trophies -------------------------------------------------------------------------

bool BasketballGameController::IsTrophyOwned(int level) { return SavedData::GetInt(TrophyKey(level), 0) == 1; }
// Stored as 1 or 0. IsTrophyOwned accepts nothing but 1, so a level that was never saved counts as
// not owned.
void BasketballGameController::SetTrophyOwned(int level, bool owned) { SavedData::SetInt(TrophyKey(level), owned ? 1 : 0); }
void BasketballGameController::ScrollToTrophiesOnHomeReturn() { SavedData::SetInt(SCROLL_TO_TROPHIES_FLAG, 1); }

// --- lifecycle ------------------------------------------------------------------------------

void BasketballGameController::SetState(BasketballGameState value) {
    // The cannon keeps its own copy of the state. Writing the field directly would leave the
    // cannon acting on the old one.
    state = value;
    if (BasketballCannon* gun = cannon.Get()) gun->SetCurrentGameState(value);
}

void BasketballGameController::Awake() {
    if (SimpleAdPopup* offer = watchAdPopup.Get()) {
        engine::Ref<BasketballGameController> self = this;
        offer->Initialize([self](bool success) {
            if (self) self->OnFinishAd(success);
        }, rewindCost);
    }
    // The destination is passed as a callback, not as a value, because HomeScene depends on
    // isTrophyCollected, which is still undecided at this point.
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::Basketball,
        .destinationLabel = EnumName(Scenes::MainRoom),
        .target = [this] { return HomeScene(); },
        .releaseSkins = [this] { UnloadAnimalSkins(); }});
}

void BasketballGameController::OnEnable() {
    // Connects a button to a method and records the button with its subscription id, which
    // OnDisable needs to disconnect it. Buttons the scene leaves unset are skipped.
    auto bind = [this](engine::Ref<engine::ui::Button>& button, void (BasketballGameController::*method)()) {
        engine::ui::Button* target = button.Get();
        if (target == nullptr) return;
        engine::Ref<BasketballGameController> self = this;
        bindings_.emplace_back(engine::Ref<engine::ui::Button>(target), target->onClick += [self, method] {
            if (self) (self.Get()->*method)();
        });
    };
    bind(homeButton, &BasketballGameController::ExitGame);
    bind(winHomeButton, &BasketballGameController::LoadHome);
    bind(winTrophyButton, &BasketballGameController::LoadHome);
    bind(loseHomeButton, &BasketballGameController::LoadHome);
    bind(loseReplayButton, &BasketballGameController::Restart);
    bind(watchAdCloseButton, &BasketballGameController::UserCancelWatchAdPopUp);
}

void BasketballGameController::OnDisable() {
    // Undoes OnEnable, so that enabling the object again doesn't connect the buttons twice. The
    // list is cleared afterwards because its ids are used up.
    for (auto& [button, id] : bindings_) {
        if (engine::ui::Button* target = button.Get()) target->onClick -= id;
    }
    bindings_.clear();
}

// The orthographic size is half the visible height, so multiplying by the aspect ratio gives half
// the width: size 5 at aspect 1.6 gives 8. Without a camera the result is 0.
float BasketballGameController::HalfWidth() const {
    engine::Camera* camera = gameCamera.Get();
    return camera ? camera->OrthographicSize() * camera->Aspect() : 0.0f;
}

// A collected trophy leads to the main room; otherwise the player returns to the room they came
// from.
Scenes BasketballGameController::HomeScene() const {
    return isTrophyCollected ? Scenes::MainRoom : TempDataManager::instance().PreviousRoomScene();
}

void BasketballGameController::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
    endlessMode = false;
    const float halfWidth = HalfWidth();
    if (engine::Transform* left = leftWall.Get()) {
        const Vector3 at = left->Position();
        // The walls stand 2 units outside the visible edges: with a half width of 8 they are at x
        // = -10 and x = 10. The right wall takes its height and depth from the left one.
        left->SetPosition({-2.0f - halfWidth, at.y, at.z});
        if (engine::Transform* right = rightWall.Get()) right->SetPosition({halfWidth + 2.0f, at.y, at.z});
    }
    SetState(BasketballGameState::Init);
    PlayerDataManager& player = PlayerDataManager::Instance();
    initialCoinValue = player.Coins();
    coinsCollectedThisGame = 0;
    if (CoinsBar* bar = coinsBar.Get()) bar->UpdateCoins(initialCoinValue);
    if (engine::Transform* basket = basketLarge.Get()) basketBeginPos = basket->LocalPosition();
    if (engine::Transform* frame = basketFrame.Get()) frameBeginPos = frame->LocalPosition();

    if (levelData.empty()) engine::Log::Error(std::string(TAG) + "the scene has no levels");
    if (waitingSpots.size() < players.size()) {
        engine::Log::Error(std::string(TAG) + "only " + std::to_string(waitingSpots.size()) + " waiting spots for " +
                           std::to_string(players.size()) + " players");
    }
    // Picks skinNames now; Update applies them once the creatures are ready.
    GetAvailableSkins();
    InitBasketballPlayers();

    if (BasketballProgress* bar = progressBar.Get()) {
        // The star level and the trophy levels must be handed over before InitTrophy sets the bar
        // up.
        bar->spawnStarInBasketballLevel = spawnStarInBasketballLevel;
        bar->SetTrophies(trophieLevels);
        bar->InitTrophy();
    }
    const bool star = player.SpawnStarInPopIt();
    BasketballProgress* bar = progressBar.Get();
    // Without an active progress bar and without a star to win there is no goal left, so the game
    // runs endlessly.
    if ((bar == nullptr || !bar->IsActive()) && !star) endlessMode = true;
    if (star) {
        // spawnStarInBasketballLevel counts from 1 and levelData from 0. A value of 3 puts the
        // star on levelData[2]; clearing that level raises currentLevel to 3, which is the number
        // TryGiveTrophy compares.
        const int index = spawnStarInBasketballLevel - 1;
        if (index >= 0 && index < static_cast<int>(levelData.size())) levelData[static_cast<std::size_t>(index)].rewardType = RewardType::Star;
        else engine::Log::Error(std::string(TAG) + "the star level " + std::to_string(spawnStarInBasketballLevel) + " is not a level");
    }
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        for (LevelData& level : levelData) {
            // Changes the level data in place and drops fractions: 15 coins times 1.5 become 22.
            // It belongs in Start and not in Restart, where each new round would multiply the
            // values again.
            level.coinValue = static_cast<int>(static_cast<float>(level.coinValue) * basketballNoAdsCoinsMultiplier);
        }
    }
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::Basketball);
    started_ = true;
}

// Rebuilds the turn order from the scene's players and sends them to their starting places. Start,
// Restart and PartialRestart all use it, so it has to bring back creatures that were removed
// during play.
void BasketballGameController::InitBasketballPlayers() {
    gamePlayAnimals.clear();
    const int n = static_cast<int>(players.size());
    const float halfWidth = HalfWidth();
    for (int i = 0; i < n; ++i) {
        BasketballPlayer* creature = players[static_cast<std::size_t>(i)].Get();
        if (creature == nullptr) continue;
        gamePlayAnimals.push_back(creature);
        // The event handlers may be added once per creature. After a second subscription one clear
        // shot would pay twice and one level increase would skip a level.
        if (!creature->IsInitiated && std::find(subscribed_.begin(), subscribed_.end(), creature) == subscribed_.end()) {
            subscribed_.push_back(creature);
            engine::Ref<BasketballGameController> self = this;
            creature->OnClearShot += [self](Vector3 at) {
                if (self) self->TakeLevelReward(at);
            };
            creature->OnRemoveFromStage += [self](BasketballPlayer* who) {
                if (self) self->RemoveGamePlayAnimal(who);
            };
            creature->OnMoveFromScreen += [self] {
                if (self) self->CheckGameState();
            };
            creature->OnLevelIncrease += [self](BasketballPlayer* who) {
                if (self) self->InitNewLevel(who);
            };
            creature->OnNextAnimalMount += [self](BasketballPlayer* who) {
                if (self) self->MountNextAnimal(who);
            };
        }
        // The number falls along the list: of three players the first gets 3 and the last gets 1.
        creature->InitOffSreenPosition(n - i, halfWidth);
    }
}

void BasketballGameController::Update() {
    const float dt = engine::Time::DeltaTime();
    switch (state) {
        case BasketballGameState::Init: {
            // Start fills gamePlayAnimals, and all_of is true for an empty list, so without this
            // check the intro could begin with no creatures at all.
            if (!started_) return;
            const bool ready = std::all_of(gamePlayAnimals.begin(), gamePlayAnimals.end(), [](BasketballPlayer* creature) {
                return creature->State() == BasketballAnimalState::Ready;
            });
            if (ready) {
                SetAnimalsSkins();
                BeginIntro();
            }
            break;
        }
        case BasketballGameState::Intro:
            if (BasketballCannon* gun = cannon.Get(); gun && gun->State() == ToyState::Equipped) {
                SetState(BasketballGameState::Gameplay);
                isLevelRewardTaken = false;
            }
            break;
        case BasketballGameState::Gameplay: {
            if (currentLevel >= static_cast<int>(levelData.size()) || gamePlayAnimals.empty()) break;
            // After a clear shot the next creature has to wait: the flag stays set until the next
            // level's Gameplay begins, and meanwhile only the transition below may load the
            // cannon.
            TryCannonEquipAnimal(!isLevelRewardTaken);
            const BasketMovement movement = levelData[static_cast<std::size_t>(currentLevel)].basketMovement;
            if (movement == BasketMovement::None) break;
            lerpTimer += dt * speed * 0.5f;
            // Turns the running timer into a wave between 0 and 1: timer values 0, 0.5, 1, 1.5 and
            // 2 give 0, 0.5, 1, 0.5 and 0. The timer gains speed / 2 per second, so a full round
            // takes 4 / speed seconds, or 2 s at speed 2.
            const float p = 1.0f - std::fabs(std::fmod(lerpTimer, 2.0f) - 1.0f);
            if (movement == BasketMovement::VerticalSlow || movement == BasketMovement::VerticalFast) {
                // The swing starts at the end position of the transition, where p is 0, and goes
                // down by amplitude from there. The horizontal case works alike, to the left and
                // 1.5 times as far.
                if (engine::Transform* frame = basketFrame.Get()) frame->SetLocalPosition({0.0f, frameEndPos.y - p * amplitude, 0.0f});
            } else if (engine::Transform* basket = activeBasket.Get()) {
                basket->SetLocalPosition({basketEndPos.x - p * 1.5f * amplitude, basket->LocalPosition().y, 0.0f});
            }
            break;
        }
        case BasketballGameState::LevelTransition: {
            posXTimer += dt;
            if (engine::Transform* basket = activeBasket.Get()) {
                const Vector3 at = basket->LocalPosition();
                const float t = engine::Mathf::Clamp01(posXTimer / levelTransitionTime);
                // Moves by a share of the distance still left, not of the whole path, so the
                // basket speeds ahead early and lands exactly on basketEndPos when t reaches 1.
                basket->SetLocalPosition(at + (basketEndPos - at) * t);
            }
            if (posXTimer < levelTransitionTime) {
                // Loads the next creature before the slide is over, from about 71 % of its time:
                // with a transition time of 1.4 s that is after 1 s. The flag is still set if a
                // clear shot led here.
                if (posXTimer >= levelTransitionTime / 1.4f) TryCannonEquipAnimal(isLevelRewardTaken);
                break;
            }
            // The second phase starts only after the sideways slide has ended, because the branch
            // above leaves early until then. It moves the frame evenly from frameBeginPos to
            // frameEndPos.
            posYTimer += dt;
            if (engine::Transform* frame = basketFrame.Get()) {
                const float t = engine::Mathf::Clamp01(posYTimer / levelTransitionTime);
                frame->SetLocalPosition(frameBeginPos + (frameEndPos - frameBeginPos) * t);
            }
            if (posYTimer >= levelTransitionTime) {
                // Must come before Gameplay, since it sets the speed and resets the timer that the
                // swinging in Gameplay uses.
                SetBasketAnimation();
                SetState(BasketballGameState::Gameplay);
                isLevelRewardTaken = false;
            }
            break;
        }
        default:
            break;
    }
}

// --- levels ---------------------------------------------------------------------------------

void BasketballGameController::BeginIntro() {
    for (std::size_t i = 0; i < gamePlayAnimals.size(); ++i) {
        BasketballPlayer* creature = gamePlayAnimals[i];
        // Creatures beyond the number of waiting spots share the last one: with three spots, those
        // at index 3 and 4 also get spot 2.
        if (!waitingSpots.empty()) creature->SetTarget(waitingSpots[std::min(i, waitingSpots.size() - 1)]);
        creature->GoToTarget();
        engine::Collider* own = creature->Collider();
        for (const auto& other : players) {
            // Keeps the creatures from colliding with one another, so that a fired one isn't
            // deflected by those waiting.
            if (own && other && other->Collider()) engine::Physics::IgnoreCollision(*own, *other->Collider());
        }
    }
    // The state has to change before InitLevel, which returns at once in Win, Lose or Exit. After
    // a replay or a watched ad the state is still one of these, and no level would start.
    SetState(BasketballGameState::Intro);
    InitLevel();
}

// Tells whether currentLevel has earned a prize, and saves a trophy if so. A pending star takes
// precedence and leaves the trophies untouched. An owned trophy is passed over, so reaching its
// level again does not end the game here. The player's trophy level rises by one per new trophy,
// up to the number of trophy levels.
bool BasketballGameController::TryGiveTrophy() {
    if (endlessMode) return false;
    PlayerDataManager& player = PlayerDataManager::Instance();
    if (player.SpawnStarInPopIt()) return currentLevel == spawnStarInBasketballLevel;
    for (int level : *trophieLevels) {
        if (level != currentLevel || IsTrophyOwned(level)) continue;
        SetTrophyOwned(level, true);
        ScrollToTrophiesOnHomeReturn();
        if (player.TrophieLevel() < static_cast<int>(trophieLevels->size())) player.SetTrophieLevel(player.TrophieLevel() + 1);
        return true;
    }
    return false;
}

// Decides what follows once currentLevel has changed. The trophy check comes first because a
// trophy may lie right behind the last level; the plain completion check would end the game
// without granting it. Only when a level and at least one creature remain does the next transition
// start.
void BasketballGameController::InitLevel() {
    if (state == BasketballGameState::Win || state == BasketballGameState::Lose || state == BasketballGameState::Exit) return;
    if (TryGiveTrophy()) {
        if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
            GiftsDataManager& gifts = GiftsDataManager::instance();
            gifts.AddOrIncreaseCoinsGift(basketballTrophyObtainBonusCoins, false);
            // Saved at once, like the trophy: quitting before the room keeps the bonus.
            gifts.SaveGifts();
        }
        isTrophyCollected = true;
        GameComplete();
    } else if (currentLevel >= static_cast<int>(levelData.size())) {
        GameComplete();
    } else if (gamePlayAnimals.empty()) {
        GameLose();
    } else {
        SetBasketSize();
        // Copied because the reward appears after a delay, when currentLevel may already have
        // moved on.
        const LevelData level = levelData[static_cast<std::size_t>(currentLevel)];
        engine::Ref<BasketballGameController> self = this;
        StartCoroutine(AfterSeconds(coinAppearanceDelay, [self, level] {
            if (!self) return;
            if (BasketballReward* shown = self->reward.Get()) {
                shown->InitReward(level);
                shown->Show();
            }
        }));
        SetBasketPosition();
        posYTimer = 0.0f;
        SetState(BasketballGameState::LevelTransition);
    }
}

// Chooses where the basket slides to and resets the timer of that slide. Expects currentLevel to
// be a valid index, which InitLevel has checked.
void BasketballGameController::SetBasketSize() {
    const bool hadActive = activeBasket.Get() != nullptr;
    if (hadActive) basketBeginPos = activeBasket->LocalPosition();
    engine::Transform* basket = basketLarge.Get();
    if (basket == nullptr) {
        engine::Log::Error(std::string(TAG) + "the court has no \"BasketLarge\"");
        // Marks the sideways slide as finished, so the level can still reach Gameplay without a
        // basket.
        posXTimer = levelTransitionTime;
        return;
    }
    basket->GetGameObject().SetActive(true);
    activeBasket = basket;
    const float r = engine::Random::Range(2.0f, 4.0f);
    const BasketMovement movement = levelData[static_cast<std::size_t>(currentLevel)].basketMovement;
    // Levels without sideways movement get a random place 2 to 4 units left of the centre;
    // sideways ones start from x = 0, as their swing covers the distance itself.
    float offset = (movement == BasketMovement::None || movement == BasketMovement::VerticalSlow ||
                    movement == BasketMovement::VerticalFast)
                       ? r
                       : 0.0f;
    if (hadActive) {
        basket->SetLocalPosition(basketBeginPos);
    } else {
        basketBeginPos = basket->LocalPosition();
        // The first basket of the scene goes to the centre regardless of its movement.
        offset = 0.0f;
    }
    basketEndPos = {-offset, basketBeginPos.y, basketBeginPos.z};
    // If the basket is already in place, the timer starts at its end and Update goes straight on
    // to the vertical phase.
    posXTimer = (basketEndPos - basketBeginPos).SqrMagnitude() < 1e-10f ? levelTransitionTime : 0.0f;
}

void BasketballGameController::SetBasketPosition() {
    engine::Transform* frame = basketFrame.Get();
    if (frame == nullptr) return;
    // Starts from the frame's present height, which may be in the middle of a swing, so the move
    // to the new level's height has no jump.
    frameBeginPos = frame->LocalPosition();
    switch (levelData[static_cast<std::size_t>(currentLevel)].basketPosition) {
        case BasketPosition::Top: frameEndPos = {0.0f, 1.0f, 0.0f}; break;
        case BasketPosition::Middle: frameEndPos = {0.0f, 0.0f, 0.0f}; break;
        case BasketPosition::Bottom: frameEndPos = {0.0f, -1.0f, 0.0f}; break;
    }
}

void BasketballGameController::SetBasketAnimation() {
    if (currentLevel >= static_cast<int>(levelData.size())) return;
    switch (levelData[static_cast<std::size_t>(currentLevel)].basketMovement) {
        case BasketMovement::None: speed = 0.0f; break;
        case BasketMovement::VerticalSlow:
        case BasketMovement::HorizontalSlow: speed = slowSpeed; break;
        case BasketMovement::VerticalFast:
        case BasketMovement::HorizontalFast: speed = fastSpeed; break;
    }
    // A timer of 0 makes the wave begin at the position where the transition left the basket.
    lerpTimer = 0.0f;
}

// Offers the front creature to the cannon. Update calls this every frame while loading is allowed,
// so an unmet condition just means another try in the next frame.
void BasketballGameController::TryCannonEquipAnimal(bool allowed) {
    BasketballCannon* gun = cannon.Get();
    if (!allowed || gun == nullptr || gun->State() != ToyState::Empty || gamePlayAnimals.empty()) return;
    // The last one fired sits at the back of the list. While it is still flying, the next must not
    // be loaded, since that shot may yet end the level.
    if (gamePlayAnimals.back()->State() == BasketballAnimalState::InAir) return;
    if (gamePlayAnimals.front()->State() == BasketballAnimalState::Ready) gun->BeginEquip(*gamePlayAnimals.front());
}

void BasketballGameController::TryRemoveGamePlayAnimal() {
    std::erase_if(gamePlayAnimals, [](BasketballPlayer* creature) {
        return creature->State() == BasketballAnimalState::RemoveFromScreen;
    });
}

// Moves the fired creature to the end of the turn order and lets the others advance: after A is
// fired, A, B, C become B, C, A. Creatures leaving the screen are dropped before the spots are
// handed out, so no spot is spent on them.
void BasketballGameController::MountNextAnimal(BasketballPlayer* fired) {
    std::erase(gamePlayAnimals, fired);
    gamePlayAnimals.push_back(fired);
    TryRemoveGamePlayAnimal();
    for (std::size_t i = 0; i < gamePlayAnimals.size(); ++i) {
        BasketballPlayer* creature = gamePlayAnimals[i];
        if (!waitingSpots.empty()) creature->SetTarget(waitingSpots[std::min(i, waitingSpots.size() - 1)]);
        // The fired creature receives its new spot as well but isn't sent there yet, because it
        // has only just been shot.
        if (creature != fired) creature->GoToTarget();
    }
}

// Pays for a clear shot with a star effect or with coins. It doesn't advance the level; that waits
// for the player's OnLevelIncrease event. Without a reward object the level counts as a coin level
// worth 0 coins.
void BasketballGameController::TakeLevelReward(Vector3 position) {
    BasketballReward* prize = reward.Get();
    const RewardType type = prize ? prize->Reward() : RewardType::Coin;
    const Vector3 at = prize ? prize->GetTransform().Position() : position;
    if (type == RewardType::Star) {
        SpawnEffect(starHitFX, at);
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear);
    } else {
        const int coins = prize ? prize->CoinValue() : 0;
        // The coins go either through the bar or straight to the player's balance, never both ways
        // from here.
        if (CoinsBar* bar = coinsBar.Get()) {
            bar->AddCoins(coins, position);
        } else {
            PlayerDataManager& player = PlayerDataManager::Instance();
            player.SetCoins(player.Coins() + coins);
        }
        coinsCollectedThisGame += coins;
        SpawnEffect(coinHitFX, at);
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
    }
    PlayMinigame(MinigameSounds::BasketballCheer);
    PlayMinigame(MinigameSounds::BasketBallNet);
    if (prize) prize->Hide();
    // Stops Gameplay from loading another creature until the next level is set up.
    isLevelRewardTaken = true;
}

void BasketballGameController::InitNewLevel(BasketballPlayer*) {
    // The level has to rise first, since InitLevel checks trophies and the end of the game against
    // the new number.
    IncreaseLevel();
    if (BasketballProgress* bar = progressBar.Get()) bar->MoveToNewPos();
    InitLevel();
}

// In endless mode the drawn index stays inside levelData, so the run ends when the creatures are
// used up and not by reaching the last level. The separate counter then serves as the score.
void BasketballGameController::IncreaseLevel() {
    if (endlessMode) {
        const int last = static_cast<int>(levelData.size()) - 1;
        currentLevel = last > 0 ? engine::Random::Range(0, last) : 0;
        ++endlessLevelCount;
    } else {
        ++currentLevel;
    }
}

void BasketballGameController::RemoveGamePlayAnimal(BasketballPlayer* creature) {
    std::erase(gamePlayAnimals, creature);
    CheckGameState();
}

void BasketballGameController::CheckGameState() {
    // Several events lead here, and a game that has ended must not end again: that would show
    // another popup and count the earned coins twice.
    if (state == BasketballGameState::Win || state == BasketballGameState::Lose || state == BasketballGameState::Exit) return;
    if (currentLevel >= static_cast<int>(levelData.size())) GameComplete();
    else if (gamePlayAnimals.empty()) GameLose();
}

void BasketballGameController::GameLose() {
    // An endless run that beats the record ends as a win although no creature is left: 7 levels
    // against a record of 6 qualify, 6 against 6 do not. The comparison must come before
    // CreateRewardData stores the new record.
    if (endlessMode && SavedData::GetInt(HIGHSCORE_FLAG, 0) < endlessLevelCount) {
        GameComplete();
        return;
    }
    SimpleAdPopup* offer = watchAdPopup.Get();
    if (offer != nullptr && offer->TryShow()) {
        // Lose is set while the offer is still open, which keeps CheckGameState from ending the
        // game a second time behind it.
        SetState(BasketballGameState::Lose);
        return;
    }
    GameLost();
}

void BasketballGameController::OnFinishAd(bool success) {
    if (success) {
        PartialRestart();
        return;
    }
    if (SimpleAdPopup* offer = watchAdPopup.Get()) offer->GetGameObject().SetActive(false);
    GameLost();
}

// Continues after a watched ad. Unlike Restart it keeps the current level, the progress bar and
// the coins of this round, and only brings the creatures back.
void BasketballGameController::PartialRestart() {
    if (Fade* fade = Fade::Instance()) fade->InstantFade(false);
    if (SimpleAdPopup* offer = watchAdPopup.Get()) offer->GetGameObject().SetActive(false);
    InitBasketballPlayers();
    BeginIntro();
}

void BasketballGameController::UserCancelWatchAdPopUp() {
    if (SimpleAdPopup* offer = watchAdPopup.Get()) offer->GetGameObject().SetActive(false);
    GameLost();
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

void BasketballGameController::ShowPopup(PopupController* popup, const RewardData& data) {
    if (popup == nullptr) return;
    // The popup gets its data before it is activated, so it never appears with the values of an
    // earlier round.
    popup->InitPopupData(data);
    popup->GetGameObject().SetActive(true);
}

void BasketballGameController::GameComplete() {
    EnablePopupCamera(true, &popupWinAnimation);
    // CreateRewardData runs even if the scene has no popup, so the record and the earned coins are
    // recorded in that case too.
    ShowPopup(winPopup.Get(), CreateRewardData());
    PlayMinigame(MinigameSounds::BasketBallWin);
    SetState(BasketballGameState::Win);
}

void BasketballGameController::GameLost() {
    EnablePopupCamera(true, &popupLoseAnimation);
    ShowPopup(losePopup.Get(), CreateRewardData());
    PlayMinigame(MinigameSounds::JumperFallDown);
    SetState(BasketballGameState::Lose);
}

// Collects the popup's figures, but also writes: it saves a new record and adds the round's coins
// to the analytics. Call it once per finished round. A score of 8 over a record of 5 stores 8 and
// shows 8 for both.
RewardData BasketballGameController::CreateRewardData() {
    RewardData data;
    data.score = endlessMode ? endlessLevelCount : currentLevel;
    data.highscore = SavedData::GetInt(HIGHSCORE_FLAG, 0);
    if (data.score > data.highscore) {
        SavedData::SetInt(HIGHSCORE_FLAG, data.score);
        data.highscore = data.score;
    }
    data.coinsCollected = coinsCollectedThisGame;
    if (!skinNames.empty()) {
        data.skinName = EnumName(skinNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(skinNames.size())))]);
    }
    AnalyticsTrackerPersistentData::AddEarnedCoins(EARNED_COINS_LOCATION, data.coinsCollected);
    return data;
}

void BasketballGameController::HidePopups() {
    // The cast gives the three pointers one common type, without which the list can't be deduced.
    for (PopupController* popup : {winPopup.Get(), losePopup.Get(), static_cast<PopupController*>(watchAdPopup.Get())}) {
        if (popup != nullptr) popup->GetGameObject().SetActive(false);
    }
}

// Begins a new round at level 0. Coins already won stay with the player; only the count for this
// round returns to 0. The state is left alone here, as BeginIntro replaces it.
void BasketballGameController::Restart() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    HidePopups();
    EnablePopupCamera(false, nullptr);
    if (Fade* fade = Fade::Instance()) fade->InstantFade(false);
    currentLevel = 0;
    endlessLevelCount = 0;
    initialCoinValue = coinsBar ? coinsBar->Value() : PlayerDataManager::Instance().Coins();
    coinsCollectedThisGame = 0;
    if (BasketballProgress* bar = progressBar.Get()) bar->Restart();
    InitBasketballPlayers();
    BeginIntro();
}

void BasketballGameController::ExitGame() {
    // Set before leaving, so that events from creatures still moving can't start a level or open a
    // popup on the way out.
    SetState(BasketballGameState::Exit);
    LoadHome();
}

void BasketballGameController::LoadHome() {
    if (wayHome_) wayHome_->LoadHome();
}

// Ends the game as if the first trophy not yet owned had just been reached. TryGiveTrophy compares
// against currentLevel, so the loop sets that first; if no trophy is granted, it stays at the last
// value tried.
void BasketballGameController::DebugEndLevel() {
    for (int level : *trophieLevels) {
        currentLevel = level;
        if (!TryGiveTrophy()) continue;
        if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
            GiftsDataManager& gifts = GiftsDataManager::instance();
            gifts.AddOrIncreaseCoinsGift(basketballTrophyObtainBonusCoins, false);
            gifts.SaveGifts();
        }
        isTrophyCollected = true;
        break;
    }
    int sum = 0;
    // Adds the coins of the levels below currentLevel: a trophy at 3 pays levels 0, 1 and 2.
    for (int i = 0; i < currentLevel && i < static_cast<int>(levelData.size()); ++i) sum += levelData[static_cast<std::size_t>(i)].coinValue;
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetCoins(player.Coins() + sum);
    coinsCollectedThisGame += sum;
    if (CoinsBar* bar = coinsBar.Get()) bar->UpdateCoins(player.Coins());
    GameComplete();
}

// --- team skins -----------------------------------------------------------------------------

void BasketballGameController::GetAvailableSkins() {
    // Kinds that the player has as adults come first, without princess. If they are fewer than the
    // players, the second loop fills up with other kinds in enum order, and there princess is
    // allowed.
    AnimalDataManager& animals = AnimalDataManager::Instance();
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        if (kind == BabyTypes::princess) continue;
        if (animals.AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult)) availableSkins.push_back(kind);
    }
    for (BabyTypes kind : EnumValues<BabyTypes>()) {
        if (availableSkins.size() >= players.size()) break;
        if (kind == BabyTypes::None) continue;
        if (std::find(availableSkins.begin(), availableSkins.end(), kind) == availableSkins.end()) availableSkins.push_back(kind);
    }
    PickRandomSkins();
}

void BasketballGameController::PickRandomSkins() {
    // With too few kinds to go round, a single scientist is entered, so SetAnimalsSkins dresses
    // just the first player.
    if (availableSkins.size() < players.size()) {
        skinNames.push_back(BabyTypes::scientist);
        return;
    }
    // Draws until enough different kinds are found and discards repeats. The second limit is
    // needed for the loop to end: with 5 players and 5 kinds, a sixth different one would never
    // turn up. Given 8 kinds it picks 6; the spare one can appear as the popup's skin name.
    while (skinNames.size() < players.size() + 1 && skinNames.size() < availableSkins.size()) {
        const BabyTypes pick =
            availableSkins[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(availableSkins.size())))];
        if (std::find(skinNames.begin(), skinNames.end(), pick) == skinNames.end()) skinNames.push_back(pick);
    }
}

void BasketballGameController::SetAnimalsSkins() {
    for (std::size_t i = 0; i < skinNames.size() && i < players.size(); ++i) {
        if (BasketballPlayer* creature = players[i].Get()) SetSkin(skinNames[i], *creature, CUSTOM_SKIN_NAME);
    }
}

void BasketballGameController::SetSkin(BabyTypes kind, BasketballPlayer& creature, const std::string& skinName) {
    // Set before the checks below, because EnablePopupCamera and ClearSkins read the kind later
    // even if applying the skin fails here.
    creature.animalType = kind;
    engine::SkeletonComponent* body = creature.skeleton.Get();
    if (body == nullptr) {
        engine::Log::Error(std::string(TAG) + creature.GetGameObject().Name() + " has no skeleton for the skin of " + EnumName(kind));
        return;
    }
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    // The asset data is brought up to date first, then the custom skin is built, and it is put on
    // only if building it succeeded.
    skins.CheckAndUpdateAssetData(*body);
    if (!skins.CreateAndPreLoadCustomSkin(kind, skinName)) {
        engine::Log::Error(std::string(TAG) + "no skin \"" + skinName + "\" for " + EnumName(kind));
        return;
    }
    skins.TrySetCustomSkin(kind, *body);
}

// Switches the popup's stage on or off. When switching on with an animation, it dresses the figure
// as the first player's kind, or as strawberry if there is no player, and loops the animation.
void BasketballGameController::EnablePopupCamera(bool enabled, const SpineAni* animation) {
    if (engine::GameObject* stage = popupCamera.Get()) stage->SetActive(enabled);
    if (!enabled || animation == nullptr) return;
    engine::SkeletonComponent* figure = popupAnimal.Get();
    if (figure == nullptr) return;
    // The figure may not have been set up yet, and the skin and the animation below need its
    // skeleton.
    if (!figure->IsValid()) figure->Initialize(false);
    const BabyTypes kind = !players.empty() && players.front() ? players.front()->animalType : BabyTypes::strawberry;
    AnimalSkinsManager::instance().CheckAndUpdateAssetData(*figure);
    AnimalSkinsManager::instance().SetSkin(kind, *figure);
    if (engine::AnimationState* track = figure->GetAnimationState(); track && animation->IsSet()) {
        track->SetAnimation(0, animation->refAni->animationName, true);
    }
}

void BasketballGameController::UnloadAnimalSkins() {
    const auto& entries = clothesData.basketballPlayersClothes;
    if (entries.empty()) return;
    for (std::size_t i = 0; i < players.size(); ++i) {
        BasketballPlayer* creature = players[i].Get();
        if (creature == nullptr) continue;
        static const std::vector<std::shared_ptr<const ClothData>> none;
        // Players without an entry of their own get the empty list, so their custom skin still
        // leaves the cache. The list is static so that both branches yield a reference and nothing
        // is copied.
        ClearSkins(*creature, i < entries.size() ? entries[i].playerClothes : none);
    }
}

void BasketballGameController::ClearSkins(BasketballPlayer& creature,
                                          const std::vector<std::shared_ptr<const ClothData>>& clothes) {
    engine::SkeletonComponent* body = creature.skeleton.Get();
    engine::Skeleton* bones = body ? body->GetSkeleton() : nullptr;
    ClothSkinsManager* manager = engine::FindObjectOfType<ClothSkinsManager>();
    // The clothes are taken off the skin before it leaves the cache below. That last step doesn't
    // depend on the skeleton or the manager and runs without them too.
    if (bones && bones->GetSkin() && manager) {
        for (const auto& cloth : clothes) {
            if (cloth) manager->RemoveCustomSkinCloth(*bones->GetSkin(), *cloth);
        }
    }
    AnimalSkinsManager::instance().RemoveCustomSkinFromCache(creature.animalType);
}
