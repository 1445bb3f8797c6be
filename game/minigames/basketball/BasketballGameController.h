// BasketballGameController: the one controller of the "Basketball" scene. The player's
// creatures queue beside the cannon; one at a time is loaded and fired at the basket. A
// creature that drops through the large ring and touches the reward pays the level's
// reward and the game moves on; a miss is out of the game. Reaching a trophy level (or the
// pop-it star level), or the end of the levels, wins; no creature left loses (or offers a
// continue). With every trophy won the game is endless and counts levels for a highscore.
//
//   state: Init -> Intro -> LevelTransition -> Gameplay -> LevelTransition ... -> Win / Lose / Exit
//
// Saved here: "trophie<level>owned" (1 when owned), "scrollToTrophy" (1 when a trophy was
// won, for the room) and "BasketballHighscore"; won trophies count in
// PlayerDataManager::TrophieLevel. Coins go through the coins bar and are reported under
// "Basketball". Home (during play or from the result popups) goes through the shared way
// home to the main room when a trophy or the star was won this visit, else to the room
// the player came from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/popups/RewardData.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/minigames/basketball/BasketballAnimals.h"
#include "game/minigames/basketball/BasketballTypes.h"

class BasketballCannon;
class BasketballProgress;
class BasketballReward;
class CoinsBar;
class PopupController;
class SimpleAdPopup;

struct BasketballPlayerClothes {
    std::string name;
    std::vector<std::shared_ptr<const ClothData>> playerClothes;
};

// The clothes the court's creatures wear: only the players' lists are read, one entry per
// player (what leaving takes off each player's custom skin).
struct BasketballClothesData {
    std::vector<std::shared_ptr<const ClothData>> refereeClothes;
    std::vector<std::shared_ptr<const ClothData>> cheerleadersClothes;
    std::vector<BasketballPlayerClothes> basketballPlayersClothes;

    // Cloth entries name cloth files by resource path; a missing one is logged and left out.
    static BasketballClothesData FromJson(const nlohmann::json& json, std::string_view asset);
};

class BasketballGameController : public engine::Behaviour {
public:
    static constexpr const char* SCROLL_TO_TROPHIES_FLAG = "scrollToTrophy";
    static constexpr const char* HIGHSCORE_FLAG = "BasketballHighscore";
    static constexpr const char* CUSTOM_SKIN_NAME = "basketball_player";
    static constexpr const char* EARNED_COINS_LOCATION = "Basketball";

    // --- set with the scene ---
    float coinAppearanceDelay = 0.5f;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Transform> leftWall;
    engine::Ref<engine::Transform> rightWall;
    std::string coinHitFX;  // effect prefabs
    std::string starHitFX;
    engine::Ref<engine::Transform> basketLarge;  // the ring object, moved sideways per level
    engine::Ref<engine::Transform> basketFrame;  // the board, moved up and down
    engine::Ref<engine::Transform> activeBasket;
    engine::Ref<BasketballCannon> cannon;
    engine::Ref<BasketballReward> reward;
    std::vector<engine::Vector3> waitingSpots;
    std::vector<engine::Ref<BasketballPlayer>> players;
    std::vector<LevelData> levelData;
    std::shared_ptr<std::vector<int>> trophieLevels = std::make_shared<std::vector<int>>();
    int rewindCost = 0;
    int basketballTrophyObtainBonusCoins = 0;
    float basketballNoAdsCoinsMultiplier = 1.0f;
    int spawnStarInBasketballLevel = 0;
    BasketballClothesData clothesData;
    engine::Ref<CoinsBar> coinsBar;
    engine::Ref<BasketballProgress> progressBar;
    engine::Ref<engine::GameObject> popupCamera;
    engine::Ref<PopupController> winPopup;
    engine::Ref<PopupController> losePopup;
    engine::Ref<SimpleAdPopup> watchAdPopup;
    engine::Ref<engine::ui::Button> homeButton;
    engine::Ref<engine::ui::Button> winHomeButton;
    engine::Ref<engine::ui::Button> winTrophyButton;
    engine::Ref<engine::ui::Button> loseHomeButton;
    engine::Ref<engine::ui::Button> loseReplayButton;
    engine::Ref<engine::ui::Button> watchAdCloseButton;
    engine::Ref<engine::SkeletonComponent> popupAnimal;
    SpineAni popupWinAnimation;
    SpineAni popupLoseAnimation;

    float amplitude = 1.0f;
    float slowSpeed = 2.0f;
    float fastSpeed = 4.0f;
    float levelTransitionTime = 0.6f;

    // --- run time ---
    int currentLevel = 0;
    int endlessLevelCount = 0;
    bool endlessMode = false;
    bool isLevelRewardTaken = false;
    bool isTrophyCollected = false;
    int initialCoinValue = 0;
    // The coins the level rewards paid in this game (what the result popup and the
    // earned-coins report count; a bought continue does not lower it).
    int coinsCollectedThisGame = 0;
    std::vector<BasketballPlayer*> gamePlayAnimals;
    std::vector<BabyTypes> skinNames;
    std::vector<BabyTypes> availableSkins;
    float speed = 0.0f;
    float lerpTimer = 0.0f;
    float posXTimer = 0.0f;
    float posYTimer = 0.0f;
    engine::Vector3 basketBeginPos;
    engine::Vector3 basketEndPos;
    engine::Vector3 frameBeginPos;
    engine::Vector3 frameEndPos;
    BasketballGameState state = BasketballGameState::Init;

    static bool IsTrophyOwned(int level);
    static void SetTrophyOwned(int level, bool owned);
    static void ScrollToTrophiesOnHomeReturn();
    static std::string TrophyKey(int level) { return "trophie" + std::to_string(level) + "owned"; }

    void SetState(BasketballGameState value);

    // The flow, public for the developer console and tests.
    void InitBasketballPlayers();
    void BeginIntro();
    void InitLevel();
    bool TryGiveTrophy();
    void SetBasketSize();
    void SetBasketPosition();
    void SetBasketAnimation();
    void TryCannonEquipAnimal(bool allowed);
    void MountNextAnimal(BasketballPlayer* fired);
    void TryRemoveGamePlayAnimal();
    void TakeLevelReward(engine::Vector3 position);
    void InitNewLevel(BasketballPlayer* scorer);
    void IncreaseLevel();
    void RemoveGamePlayAnimal(BasketballPlayer* creature);
    void CheckGameState();
    void GameLose();
    void GameComplete();
    void GameLost();
    RewardData CreateRewardData();
    void OnFinishAd(bool success);
    void PartialRestart();
    void UserCancelWatchAdPopUp();
    void Restart();
    void ExitGame();
    void LoadHome();
    void DebugEndLevel();

    // Team skins.
    void GetAvailableSkins();
    void PickRandomSkins();
    void SetAnimalsSkins();
    void SetSkin(BabyTypes kind, BasketballPlayer& creature, const std::string& skinName);
    void EnablePopupCamera(bool enabled, const SpineAni* animation);
    void UnloadAnimalSkins();
    void ClearSkins(BasketballPlayer& creature, const std::vector<std::shared_ptr<const ClothData>>& clothes);
    // The scene this visit returns to.
    Scenes HomeScene() const;
    MinigameWayHome* WayHome() const { return wayHome_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    float HalfWidth() const;
    void ShowPopup(PopupController* popup, const RewardData& data);
    void HidePopups();

    std::unique_ptr<MinigameWayHome> wayHome_;
    std::vector<BasketballPlayer*> subscribed_;
    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::SubscriptionId>> bindings_;
    bool started_ = false;
};
