// ClothesGiftAnimation: shows a pack of cloth rewards. The screen dims, one gift box per
// reward pops up, a tap on a box reveals its item's icon with a turning glow behind it,
// each revealed icon shrinks away, and once all are gone the screen clears, the caller is
// told and the presentation removes itself. It only shows the rewards; it unlocks nothing.
//
//   gift->Init(pack, [] { ... });   // input is off until the presentation is gone
//
// Box i reveals picture i (reward i of the pack) and glow i.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/data/RewardsData.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class ClothesGiftAnimation : public engine::Behaviour {
public:
    engine::ui::Image* fade = nullptr;
    std::vector<engine::ui::Image*> gifts;
    std::vector<engine::Ref<engine::ui::Button>> giftBoxes;  // a box may go before the animation
    std::vector<engine::Transform*> giftGlows;
    float fadeTime = 0.5f;
    float showTime = 0.5f;
    float moveTime = 0.5f;

    void Init(const ClothPackReward& reward, std::function<void()> callback);
    // The icon of the cloth at "Clothes/<type>/<name>"; none (logged) when it is missing.
    static std::optional<engine::PlaceholderLook> LoadRewardSprite(const ClothReward& reward);
    int NotMovedCounter() const { return notMovedCounter_; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Show();
    engine::Routine FadeTowards(engine::Color target);
    void Reveal(std::size_t index);

    std::function<void()> onEnd_;
    engine::Color fadeColor_;
    int notMovedCounter_ = 0;
    std::vector<bool> revealed_;
};
