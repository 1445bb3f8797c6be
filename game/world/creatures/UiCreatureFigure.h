// UiCreatureFigure: a creature, or its egg, drawn on a UI screen: a UI skeleton of the shared
// creature skeleton (engine::SkeletonGraphic) dressed as a kind and playing what the screen
// asks. Pickers, shop buttons, result popups and panels all show their creatures this way.
//
//   UiCreatureFigure* figure = UiCreatureFigure::Create("Figure", slot->GetTransform(), 150.0f);
//   figure->ShowCustomSkin(BabyTypes::farmer, UiCreatureFigure::PICKER_SKIN);  // with its outfit
//   figure->StartBodyAnimation({"wave", "nod"});         // one at a time, at random, on track 3
//   figure->ShowPickerPortrait(BabyTypes::goth, animations, {"wave", "nod"});  // all of the above
//   figure->ShowRoomLook(BabyTypes::farmer);              // as in the room: worn clothes too
//   figure->ShowEgg(BabyTypes::farmer);                   // the kind's own egg
//   figure->PlayLoop(0, "youWon");
//   figure->SetColor({1, 1, 1, 0.5f});
//
// The skeleton's origin (the creature's feet, the egg's bottom) sits at the object's origin;
// a skeleton unit is `pixelsPerUnit` canvas units. Touches pass through unless the screen
// turns them on (Graphic()->SetRaycastTarget(true)). Each figure carries a
// SkeletonGraphicCustomMaterialSetter for screens that draw some of its parts otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class SkeletonGraphic;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

class AnimalAnimationsData;

class UiCreatureFigure : public engine::Behaviour {
public:
    static constexpr const char* CREATURE_SKELETON = "skeletons/creature";
    static constexpr const char* EGG_SKELETON = "skeletons/creature_egg";
    // The custom skin the pickers and the mini-games share for a kind.
    static constexpr const char* PICKER_SKIN = "jumperSkin";
    static constexpr int SPECIAL_TRACK = 0;
    static constexpr int BODY_TRACK = 3;

    static UiCreatureFigure* Create(const std::string& name, engine::Transform& parent, float pixelsPerUnit);
    // The kind's own egg standing in `picture`'s rectangle, as tall as it and gently rocking,
    // in place of the picture's look (which stops drawing); later calls reuse the figure.
    static UiCreatureFigure* ShowEggIn(engine::ui::Image& picture, BabyTypes kind);
    static constexpr const char* EGG_IN_PICTURE = "EggFigure";
    static constexpr const char* EGG_IDLE = "eggWait";
    // The egg skin of a kind ("K egg"): what every egg of the kind looks like.
    static std::string EggSkinName(BabyTypes kind);

    engine::SkeletonGraphic* Graphic() const;
    BabyTypes Kind() const { return kind_; }
    bool ShowsEgg() const { return egg_; }

    // The kind's custom skin (made as `skinName` when none is cached, from the kind's own
    // skin, not its room look) with its default outfit, in the setup pose.
    void ShowCustomSkin(BabyTypes kind, std::string_view skinName);
    // The kind's default skin: its own skin with its default outfit, shared by every
    // skeleton that shows the kind so.
    void ShowDefaultSkin(BabyTypes kind);
    // The kind as it looks in the room: a fresh copy of its customization skin (worn clothes
    // and make-up) when it has one, else as ShowCustomSkin.
    void ShowRoomLook(BabyTypes kind, std::string_view skinName = PICKER_SKIN);
    // The kind's egg, on the egg skeleton.
    void ShowEgg(BabyTypes kind);

    // Loops `animation` on `track`; a name the skeleton lacks is skipped (the pose stays).
    void PlayLoop(int track, std::string_view animation);
    // The kinds with a signature move (goth, alien) loop it on the special track.
    void PlaySpecialLoop(const AnimalAnimationsData* animations);
    // Plays a uniformly drawn name once on the body track, and another whenever one ends.
    void StartBodyAnimation(std::vector<std::string> names);
    void StopAnimations();
    // A picker's portrait: the kind in the picker skin with its outfit, its signature move
    // looping (goth, alien) and body animations one after another.
    void ShowPickerPortrait(BabyTypes kind, const AnimalAnimationsData* animations, std::vector<std::string> bodyNames);

    // Multiplies every part's colour (the carousel's tints, half alpha for a missing kind).
    void SetColor(const engine::Color& color);
    engine::Color GetColor() const;

private:
    // Puts the figure on `skeleton` (initialising it afresh when it changes); false when the
    // figure has no usable skeleton.
    bool UseSkeleton(const char* skeleton);
    // Applies the animation state and puts the slots in the setup pose.
    void Refresh();
    void NextBodyAnimation();

    engine::Ref<engine::SkeletonGraphic> graphic_;
    BabyTypes kind_ = BabyTypes::None;
    bool egg_ = false;
    std::vector<std::string> bodyAnimationNames_;
};
