// Bubble and BubbleArea: the soap bubbles a foam or a sponge leaves on the creature. Bubble
// areas ride on the creature's face and body (on objects that follow its bones); an area
// takes one group of bubbles copied from a template, and a later foam or sponge only pops
// its hidden bubbles back in (in its own bubble picture when the kind changes). Shower
// water pops them; the end of the bath hides them all.
//
//   area->SpawnBubbles(engine::Color::White(), "BathBubbleGroup0", BubbleTypes::Blue);   // a prefab name
//   area->ResetBubbles(foamBubblePicture, BubbleTypes::Pink);
//   area->ClearBubbles();
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/activities/bath/BathItemData.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Activity::Bathtub {

class BubbleArea;

class Bubble : public engine::Behaviour {
public:
    static constexpr float POP_IN_TIME = 0.2f;
    static constexpr float POP_IN_EXTRA_MIN = 0.1f;
    static constexpr float POP_IN_EXTRA_MAX = 0.15f;

    engine::SpriteRenderer* sr = nullptr;
    engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
    BubbleArea* bubbleArea = nullptr;

    bool IsShown() const;
    void SetColor(const engine::Color& color);
    void SetSprite(const engine::PlaceholderLook& look);
    // From nothing to its authored size in 0.2 s plus a little at random.
    void PopIn();
    // Shower water: hidden at once.
    void Pop();
    void Show(bool on);
};

class BubbleArea : public engine::Behaviour {
public:
    static constexpr const char* LAYER_BUBBLE_AREA = "BubbleArea";

    bool isOccupied = false;
    engine::Ref<engine::GameObject> bubbleGo;
    std::vector<engine::Ref<Bubble>> bubbles;
    BubbleTypes bubbleType = BubbleTypes::None;
    bool upscaled = false;

    // A copy of the group under the area; each child's Bubble pops in with the colour.
    void SpawnBubbles(const engine::Color& color, const std::string& groupTemplate, BubbleTypes type);
    void ResetBubbles(const engine::PlaceholderLook& sprite, BubbleTypes type);
    void ClearBubbles();
    // Shower water over the area: every shown bubble pops.
    void PopAll();
    int ShownCount() const;
};

}  // namespace Activity::Bathtub
