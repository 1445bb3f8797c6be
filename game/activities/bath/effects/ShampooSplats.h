// ShampooSplatsController and BathSplat: the coloured splats shampoo leaves around the tub
// while it is poured: one every splatSpawnInterval seconds at a random point of the splat
// box; each pops up, then fades and slides down and is gone.
//
//   splats->TrySpawningSplats(shampoo);     // each frame the shampoo works
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PlaceholderLook.h"
#include "game/activities/bath/BathItemData.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Activity::Bathtub {

struct ShampooSplatColorData {
    ShampooType shampooType = ShampooType::None;
    engine::Color splatColor = engine::Color::White();
};

class BathSplat : public engine::Behaviour {
public:
    std::vector<engine::PlaceholderLook> splatSprites;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Vector2 scaleRange{1.0f, 1.0f};
    float scaleAnimTime = 0.5f;
    float fadeAndMoveTime = 1.0f;
    float moveDownAmount = 0.3f;

    float FinalScale() const { return finalScale; }
    void Initialize(const engine::Color& color);

private:
    float finalScale = 1.0f;
    engine::Color finalColor;
};

class ShampooSplatsController : public engine::Behaviour {
public:
    std::string splatTemplate;  // prefab name of one splat (a BathSplat)
    float splatSpawnInterval = 0.8f;
    engine::BoxCollider2D* splatBounds = nullptr;
    std::vector<ShampooSplatColorData> shampooSplatColorData;

    float SplatSpawnTimer() const { return splatSpawnTimer; }
    void TrySpawningSplats(const BathItemData& item);

private:
    float splatSpawnTimer = 0.0f;
};

}  // namespace Activity::Bathtub
