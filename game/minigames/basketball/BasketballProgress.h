// BasketballProgress: the bar at the top of the court. A creature icon walks one step
// right for every cleared level towards the trophy (or the pop-it star) at the bar's right
// end; marks show the steps. With every trophy won the bar hides and the game is endless.
//
// BasketballReward: the floating coin, gift or star inside the basket (its object is
// named "Reward"); a star shows at half size with its glow lowered.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/basketball/BasketballTypes.h"

class BasketballProgress : public engine::Behaviour {
public:
    static constexpr float DEFAULT_TROPHY_HEIGHT = 83.0f;

    // --- set with the scene ---
    engine::Ref<engine::ui::RectTransform> stepPlaceholder;
    engine::PlaceholderLook step;  // the mark copied for each step
    std::vector<engine::PlaceholderLook> trophies;  // one picture per trophy the bar can show
    engine::Ref<engine::ui::RectTransform> animalImage;
    engine::Ref<engine::ui::Image> trophyImage;
    engine::PlaceholderLook star;
    int spawnStarInBasketballLevel = 0;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    float width = 1024.0f;
    float moveTime = 1.0f;

    // --- run time ---
    int trophyLevel = 0;
    std::shared_ptr<std::vector<int>> trophieLevels;  // the controller's list, shared
    engine::Vector2 animalInitialPos;
    engine::Vector2 trophyInitialPos;
    engine::Vector2 startPos;
    engine::Vector2 endPos;
    float moveTimer = 0.0f;
    int state = 0;  // 0 still, 1 moving
    bool isActive = false;

    bool IsActive() const { return isActive; }
    void SetTrophies(std::shared_ptr<std::vector<int>> levels) { trophieLevels = std::move(levels); }
    void InitTrophy();
    void Restart();
    void MoveToNewPos();
    int StepCount() const;

    // Takes the icon's and the trophy's places and the bar's width (before the controller
    // starts, which sets the trophy up).
    void Awake() override;
    void Update() override;

private:
    void SetTrophy();
    void SetStarTrophy();
    void SetTrophyImage(const engine::PlaceholderLook& picture, bool useScale);
    void InitSteps();
    int LevelsToClear() const;
};

class BasketballReward : public engine::Behaviour {
public:
    static constexpr float STAR_GLOW_POSITION_Y_OFFSET = -0.15f;

    engine::PlaceholderLook coinSprite;
    engine::PlaceholderLook giftSprite;
    engine::PlaceholderLook starSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> glowRenderer;
    engine::Vector3 starScale{0.5f, 0.5f, 0.5f};
    engine::Vector3 starGlowScale{0.18f, 0.18f, 0.18f};

    int coinValue = 0;
    RewardType rewardType = RewardType::Coin;
    engine::Vector3 spriteScale{1, 1, 1};
    engine::Vector3 glowScale{1, 1, 1};
    engine::Vector3 glowPosition;

    int CoinValue() const { return coinValue; }
    RewardType Reward() const { return rewardType; }
    void InitReward(const LevelData& level);
    void Show() { GetGameObject().SetActive(true); }
    void Hide() { GetGameObject().SetActive(false); }

    void Awake() override;
};
