// ToySmoothieMaker: the second room's blender with a button, a cup and a row of fruits.
// A creature that comes in stands at the cup. With an empty blender the fruits pop up; the
// player drags fruits into the blender and presses the button (or, after a while without
// touches, or on a press with an empty blender, the toy picks fruits itself). The blend
// takes a colour decided by the fruits and fills the blender: every visit pours one cup
// from it, the creature drinks, laughs and jumps out, so one blend serves three visits.
// Fill level ("SmoothieMakerFill") and colour ("SmoothieMakerColor") are saved.
//
//   Empty -> (blend) Full -> (drink) Medium -> (drink) Small -> (drink) Empty
//
// The toy's own moves are its skeleton's animations on three tracks (the blender, the cup,
// the button; the jar, the cup and the button follow its bones); their lengths time the
// visit. The fill shows as juice in the jar, tinted with the smoothie's colour, with
// bubbles rising in it; a stream of juice in that colour pours into the cup.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/DraggableToyPart.h"
#include "game/toys/base/ToyBase.h"

enum class SmoothieFruitColor : int { Red = 0, Yellow = 1, Blue = 2, Pink = 3, Purple = 4, Green = 5, Orange = 6 };

template <>
struct EnumNames<SmoothieFruitColor> {
    using T = SmoothieFruitColor;
    static constexpr std::array<std::pair<T, std::string_view>, 7> entries{{
        {T::Red, "Red"}, {T::Yellow, "Yellow"}, {T::Blue, "Blue"}, {T::Pink, "Pink"},
        {T::Purple, "Purple"}, {T::Green, "Green"}, {T::Orange, "Orange"},
    }};
};

struct SmoothieFruitColorData {
    SmoothieFruitColor colorName = SmoothieFruitColor::Red;
    engine::Color colorValue = engine::Color::White();

    SmoothieFruitColor ColorName() const { return colorName; }
    const engine::Color& ColorValue() const { return colorValue; }
};

// The colours two fruit colours can make together.
struct SmoothieColorMix {
    SmoothieFruitColor primary = SmoothieFruitColor::Red;
    SmoothieFruitColor secondary = SmoothieFruitColor::Red;
    std::vector<SmoothieFruitColorData> results;

    SmoothieFruitColor Primary() const { return primary; }
    SmoothieFruitColor Secondary() const { return secondary; }
    const std::vector<SmoothieFruitColorData>& Results() const { return results; }
};

class SmoothieMakerFruit : public DraggableToyPart {
public:
    SmoothieFruitColorData fruitColor;

    const SmoothieFruitColorData& FruitColor() const { return fruitColor; }
    void Show(float delay, float alpha) override;
    void PlayPartPlacementSound() override;
};

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

class ToySmoothieMaker;

class SmoothieMakerButton : public Touchable {
public:
    engine::Ref<ToySmoothieMaker> smoothieMaker;

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
};

class ToySmoothieMaker : public ToyBase {
public:
    static constexpr float INGREDIENT_SHOW_DELAY = 0.075f;
    static constexpr int BLENDER_TRACK = 0;
    static constexpr int CUP_TRACK = 1;
    static constexpr int BUTTON_TRACK = 2;
    static constexpr float BUBBLE_INTENSITY_LOW = 1.0f;
    static constexpr float BUBBLE_INTENSITY_MED = 2.0f;
    static constexpr float BUBBLE_INTENSITY_HIGH = 3.0f;
    static constexpr float BUBBLE_INTENSITY_WORKING = 4.0f;
    static constexpr float AUTO_BLEND_DELAY = 1.5f;
    static constexpr float BLEND_START_DELAY = 0.4f;
    static constexpr float LEAVE_DELAY = 2.0f;
    static constexpr engine::Color ADDITIONAL_TINT{1.0f, 1.0f, 1.0f, 0.75f};

    // --- template ------------------------------------------------------------------------
    std::vector<engine::SpriteRenderer*> aditionalRenderers;  // the jar: translucent white
    std::vector<engine::SpriteRenderer*> tintableRenderers;   // the juice and the cup's drink
    engine::Transform* juice = nullptr;                       // the juice in the jar, scaled by the fill
    engine::Transform* blenderBottom = nullptr;
    DraggableToyPartTarget* ingredientTarget = nullptr;
    std::vector<SmoothieMakerFruit*> ingredients;
    float autoUseAfterInactivityTime = 6.0f;
    std::vector<SmoothieColorMix> colorMixes;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::ParticleSystem* juiceParticles = nullptr;   // the stream into the cup
    engine::ParticleSystem* bubbleParticles = nullptr;  // bubbles rising in the jar
    std::vector<engine::PlaceholderLook> bubbleMaterials;  // one is chosen for the bubbles at set-up
    AnimationReference buttonClick, buttonRelease;                            // button track
    AnimationReference cupEmpty, cupFilling, cupFull, cupUsing;                // cup track
    AnimationReference makerEmpty, makerFull, makerUsing01, makerUsing02, makerUsing03, makerBlending;  // blender track
    // Lengths of the clips when the skeleton lacks them, in seconds.
    float makerBlendingLength = 2.0f;
    float cupFillingLength = 1.0f;
    float cupUsingLength = 1.5f;
    float dragDepthOffset = -0.3f;  // a dragged fruit's depth, before the toy

    // --- run time ------------------------------------------------------------------------
    SmoothieMakerFill fillAmount = SmoothieMakerFill::Empty;
    bool autoBlendStart = false;
    float bubbleRate = 0.0f;  // bubbles a second now shown in the jar (0: none)

    bool IsWorking() const { return isWorking_; }

    // The smoothie's colour from the fruits in the blender, in list order: one fruit or one
    // colour gives that colour; two colours the mix table's entry for the pair (either
    // order), else opaque black; three colours any entry of the table; otherwise black.
    static engine::Color MixColor(const std::vector<SmoothieFruitColorData>& fruits,
                                  const std::vector<SmoothieColorMix>& mixes);

    bool CameraMovementAllowed() const override { return state == ToyState::Empty; }
    bool TransferTouch() const override { return state == ToyState::Equipped; }
    void Init() override;
    bool AnimalCanBeRemovedManually() const override { return !isWorking_ && !autoBlendStart; }
    bool CanInteractWithParts() const override { return !isWorking_; }
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndRemove() override;
    void Update() override;
    void TryForceRemove() override;

    void StartBlending();
    void PlayButtonClick();
    void AutoAddIngredients(bool force);
    void SetColor();
    void SetInitialFill();
    void ShowIngredients();
    void HideIngredients();
    void PourJuice();
    void PlayBlendingAnimations();
    void PlayAnimalDrinkAnimations();
    void ReduceFillAmount();
    void RemoveAnimalOnDrinkEnd();
    void PlayBubbleParticles(float emissionRate);
    void SetParticleColor(const engine::Color& color);
    static void SetRendererColor(const engine::Color& color, const std::vector<engine::SpriteRenderer*>& renderers);

private:
    void ShowJuiceLevel(SmoothieMakerFill level);
    // Sets (or, with `add`, appends) an animation on a track of the toy's skeleton; the entry,
    // or null without a skeleton or the animation.
    std::shared_ptr<engine::TrackEntry> Play(int track, const AnimationReference& animation, bool loop, bool add = false,
                                             float delay = 0.0f);
    // The animation's length in the skeleton, else the fallback.
    float Length(const AnimationReference& animation, float fallback) const;
    void Later(float seconds, std::function<void()> step);
    void CancelLater();
    engine::Routine After(float seconds, std::function<void()> step);

    bool isWorking_ = false;
    std::vector<engine::RoutineHandle> pending_;
};
