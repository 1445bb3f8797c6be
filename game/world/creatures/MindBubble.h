// MindBubble: the thought bubble over an egg, newborn or adult. It pops up with an icon
// (hunger, love, grow-up, an emoji, a creature's face or any picture), pulses while it
// asks for a tap (grow-up), hides by itself after a while for feeding and chatting
// bubbles, and hands taps on to its owner.
//
//   bubble->Show(MindBubbleState::BabyEat, 0);     // stays until the owner hides it
//   bubble->ShowRandomEmoji(2.5f);                 // hides itself after 2.5 s
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

enum class MindBubbleState : int {
    BabyEat = 0, AdultEat = 1, Poop = 2, Growup = 3, Love = 4, Heart = 5, Happy = 6, Hungry = 7, AdmiringDrawing = 8,
};
enum class MindBubbleType : int { Feed = 0, AdultFeed = 1, GrowUp = 2, Communicate = 3 };
enum class MindBubbleDisplayState : int { Hide = 0, Show = 1 };

class MindBubble : public Touchable {
public:
    static constexpr float CONST_MAX_SIZE = 100.0f;
    // Pictures are placeholder looks; a look's size in world units counts as this many
    // pixels per unit when a picture is fitted to a size.
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    // Scene data.
    std::vector<engine::PlaceholderLook> icons;  // by MindBubbleState
    std::vector<engine::PlaceholderLook> communicateIcons;
    std::vector<engine::PlaceholderLook> bibbleIcons;
    engine::Ref<engine::SpriteRenderer> iconPlaceholder;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    float displayTime = 8.0f;
    float smoothTime = 0.2f;
    float maxScale = 2.0f;
    float pulsateScale = 0.25f;
    float pulsateFrequency = 4.0f;
    float offset = 0.0f;
    bool ignoreSpriteSize = false;
    // Who receives taps: the egg or newborn, then any other touchable.
    engine::Ref<Touchable> animalBaby;
    engine::Ref<Touchable> parenTouchable;
    engine::Ref<engine::Behaviour> animal;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    void Show(MindBubbleState state, float customTime);
    void ShowRandomEmoji(float customTime);
    void ShowCustomIcon(const engine::PlaceholderLook& picture, float customSize, float customTime);
    void ShowAnimalIcon(int index, float customTime);
    void SetBubbleType(MindBubbleState state);
    void Hide();
    bool IsShowing() const { return displayState == MindBubbleDisplayState::Show; }
    bool CanGrowUp() const { return bubleType == MindBubbleType::GrowUp; }
    void SetParrentTouchable(Touchable* touchable) { parenTouchable = touchable; }
    float Offset() const { return offset; }

    MindBubbleType Type() const { return bubleType; }
    MindBubbleState State() const { return state_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Display(const engine::PlaceholderLook* picture, float size, float customTime);

    MindBubbleType bubleType = MindBubbleType::Feed;
    MindBubbleState state_ = MindBubbleState::BabyEat;
    MindBubbleDisplayState displayState = MindBubbleDisplayState::Hide;
    float displayTimer = 0.0f;
    float customTime_ = 0.0f;
    float scale_ = 0.0f;
    float velocity_ = 0.0f;
};

// A thought bubble (the rooms' bubble look and icons, from the main room's layout) under
// `owner`, hidden.
MindBubble* BuildMindBubble(engine::Transform& owner);
