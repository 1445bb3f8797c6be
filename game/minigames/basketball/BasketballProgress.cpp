/*
 * Drives the progress bar over the court and dresses the reward in the basket. Awake stores the
 * places and scales laid out in the scene, and later setup works from those stored values, so
 * Awake has to run first. InitTrophy picks the target and lays out the step marks. MoveToNewPos
 * then only sets up a slide, which Update carries out frame by frame. The list of trophy levels is
 * shared by pointer, so it must be handed over before InitTrophy, and a change made here is seen
 * by its other holders.
 */
#include "game/minigames/basketball/BasketballProgress.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/math/Mathf.h"
#include "game/framework/PlayerDataManager.h"
#include "game/minigames/basketball/BasketballGameController.h"

namespace ui = engine::ui;
using engine::Vector2;

void BasketballProgress::Awake() {
    if (ui::RectTransform* icon = animalImage.Get()) animalInitialPos = icon->AnchoredPosition();
    if (ui::Image* image = trophyImage.Get()) trophyInitialPos = ui::RectOf(image->GetGameObject()).AnchoredPosition();
    if (ui::RectTransform* bar = rectTransform.Get()) width = bar->SizeDelta().x;
}

// Gives 0 when there is no list or the trophy index lies outside it; InitSteps then draws no marks
// and MoveToNewPos does nothing, which also avoids a division by zero.
int BasketballProgress::LevelsToClear() const {
    if (!trophieLevels || trophyLevel < 0 || trophyLevel >= static_cast<int>(trophieLevels->size())) return 0;
    return (*trophieLevels)[static_cast<std::size_t>(trophyLevel)];
}

void BasketballProgress::InitTrophy() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    trophyLevel = player.TrophieLevel();
    const bool star = player.SpawnStarInPopIt();
    if (star && trophieLevels && !trophieLevels->empty()) {
        // The player's trophy count can equal the list size, one past the last entry, so it is
        // held to the last index: with 5 entries, 5 becomes 4. The star's level then replaces that
        // entry in the shared list, and step marks and step length follow it.
        trophyLevel = std::min(trophyLevel, static_cast<int>(trophieLevels->size()) - 1);
        (*trophieLevels)[static_cast<std::size_t>(trophyLevel)] = spawnStarInBasketballLevel;
    }
    // The limit here is the number of pictures, not the number of trophy levels; past it the bar
    // switches itself off and MoveToNewPos ignores calls.
    if (trophyLevel < static_cast<int>(trophies.size())) {
        isActive = true;
        GetGameObject().SetActive(true);
        if (star) SetStarTrophy();
        else SetTrophy();
        return;
    }
    if (ui::Image* image = trophyImage.Get()) image->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
    isActive = false;
}

void BasketballProgress::SetTrophy() {
    if (trophieLevels) {
        const bool allOwned = std::all_of(trophieLevels->begin(), trophieLevels->end(),
                                          [](int level) { return BasketballGameController::IsTrophyOwned(level); });
        // Leaves picture and marks as they were; an empty list also ends here, since all_of is
        // true for it.
        if (allOwned) return;
    }
    if (ui::Image* image = trophyImage.Get()) {
        image->GetGameObject().SetActive(true);
        // Measured from the stored place rather than the current one, so repeated setup does not
        // push the picture further right each time.
        ui::RectOf(image->GetGameObject()).SetAnchoredPosition(trophyInitialPos + Vector2{width, 0.0f});
        if (trophyLevel >= 0 && trophyLevel < static_cast<int>(trophies.size())) {
            SetTrophyImage(trophies[static_cast<std::size_t>(trophyLevel)], true);
        }
    }
    InitSteps();
}

void BasketballProgress::SetStarTrophy() {
    if (ui::Image* image = trophyImage.Get()) {
        image->GetGameObject().SetActive(true);
        ui::RectOf(image->GetGameObject()).SetAnchoredPosition(trophyInitialPos + Vector2{width, 0.0f});
        SetTrophyImage(star, false);
    }
    InitSteps();
}

void BasketballProgress::SetTrophyImage(const engine::PlaceholderLook& picture, bool useScale) {
    ui::Image* image = trophyImage.Get();
    if (image == nullptr) return;
    if (useScale && picture.size.y > 0.0f) {
        // Brings pictures of different heights to the same shown height: one 166 high gets 83 /
        // 166 = 0.5. A height of zero takes the other branch and avoids the division.
        const float scale = DEFAULT_TROPHY_HEIGHT / picture.size.y;
        image->GetTransform().SetLocalScale({scale, scale, scale});
    } else {
        image->GetTransform().SetLocalScale({1, 1, 1});
    }
    image->SetLook(picture);
}

void BasketballProgress::InitSteps() {
    ui::RectTransform* holder = stepPlaceholder.Get();
    if (holder == nullptr) return;
    // Old marks must be gone at once, because StepCount counts the holder's children.
    for (engine::Transform* child : holder->GetTransform().Children()) engine::Object::DestroyImmediate(&child->GetGameObject());
    const int n = LevelsToClear();
    for (int k = 1; k < n; ++k) {
        engine::GameObject* mark = ui::CreateUiObject("Step" + std::to_string(k), &holder->GetTransform());
        ui::RectTransform& rect = ui::RectOf(*mark);
        rect.SetSizeDelta(step.size);
        // Marks are placed from the holder's centre and only between the ends. With width 1024 and
        // n = 4 they stand at -256, 0 and 256.
        rect.SetAnchoredPosition({-width / 2.0f + static_cast<float>(k) * width / static_cast<float>(n), 0.0f});
        mark->AddComponent<ui::Image>()->SetLook(step);
    }
}

int BasketballProgress::StepCount() const {
    ui::RectTransform* holder = stepPlaceholder.Get();
    return holder ? static_cast<int>(holder->GetTransform().Children().size()) : 0;
}

void BasketballProgress::MoveToNewPos() {
    if (!isActive) return;
    ui::RectTransform* icon = animalImage.Get();
    const int n = LevelsToClear();
    if (icon == nullptr || n <= 0) return;
    startPos = icon->AnchoredPosition();
    // One step is the bar's width divided by the levels to clear, so n finished moves cover
    // exactly the width by which the trophy was shifted.
    endPos = startPos + Vector2{width / static_cast<float>(n), 0.0f};
    moveTimer = 0.0f;
    state = 1;
}

void BasketballProgress::Update() {
    if (state != 1) return;
    moveTimer += engine::Time::DeltaTime();
    if (ui::RectTransform* icon = animalImage.Get()) {
        // The clamp keeps a long last frame from carrying the icon past endPos.
        const float t = engine::Mathf::Clamp01(moveTimer);
        icon->SetAnchoredPosition(startPos + (endPos - startPos) * t);
    }
    if (moveTimer >= moveTime) {
        moveTimer = 0.0f;
        state = 0;
    }
}

void BasketballProgress::Restart() {
    if (ui::RectTransform* icon = animalImage.Get()) icon->SetAnchoredPosition(animalInitialPos);
    if (ui::Image* image = trophyImage.Get()) ui::RectOf(image->GetGameObject()).SetAnchoredPosition(trophyInitialPos);
    // Stops a slide in progress; otherwise the next Update would pull the icon away from its
    // starting place.
    state = 0;
    InitTrophy();
}

// --- reward ---------------------------------------------------------------------------------

void BasketballReward::Awake() {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) spriteScale = sprite->GetTransform().LocalScale();
    if (engine::SpriteRenderer* glow = glowRenderer.Get()) {
        glowScale = glow->GetTransform().LocalScale();
        glowPosition = glow->GetTransform().LocalPosition();
    }
}

void BasketballReward::InitReward(const LevelData& level) {
    coinValue = level.coinValue;
    rewardType = level.rewardType;
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    engine::SpriteRenderer* glow = glowRenderer.Get();
    // The same objects serve every reward type, so the scene's scale and glow place are restored
    // first; without this a coin shown after a star would keep the star's size and glow.
    if (sprite) sprite->GetTransform().SetLocalScale(spriteScale);
    if (glow) {
        glow->GetTransform().SetLocalScale(glowScale);
        glow->GetTransform().SetLocalPosition(glowPosition);
    }
    switch (rewardType) {
        case RewardType::Star:
            if (sprite) {
                sprite->GetTransform().SetLocalScale(starScale);
                sprite->SetLook(starSprite);
            }
            if (glow) {
                glow->GetTransform().SetLocalScale(starGlowScale);
                // Sets x and y outright and keeps only the scene's z, so the glow's depth does not
                // change.
                glow->GetTransform().SetLocalPosition({0.0f, STAR_GLOW_POSITION_Y_OFFSET, glowPosition.z});
            }
            break;
        case RewardType::Gift:
            if (sprite) sprite->SetLook(giftSprite);
            break;
        case RewardType::Coin:
            if (sprite) sprite->SetLook(coinSprite);
            break;
    }
}
