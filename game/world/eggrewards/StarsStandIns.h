// Narrow stand-ins for the star collection's locked egg and its progress bar, until the
// star collection brings them: only what the egg rewards ask of them. The classes that
// replace them keep these names and members.
//
//   LockedEggController: a locked egg standing in the room at an egg place. It wears the
//   skin "<kind> egg", shows a count on its label and a lock icon, and raises OnTouched
//   when tapped.
//   StarsBar: the room's progress bar with an icon, a count and a click event.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tween.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class LockedEggController : public Touchable {
public:
    static constexpr const char* PREFAB = "LockedEgg";

    engine::Event<> OnTouched;
    engine::Ref<engine::SkeletonAnimation> eggSpine;
    engine::Ref<engine::SpriteRenderer> starLabel;
    engine::Ref<engine::SpriteRenderer> lockIcon;
    engine::Ref<engine::GameObject> appearEffect;

    BabyTypes AnimalType() const { return kind_; }
    int Stars() const { return stars_; }
    bool AppearEffectsShown() const { return appearShown_; }

    void SetAnimalType(BabyTypes kind);
    void SetLockIcon(const engine::PlaceholderLook& look, float scale);
    void SetStars(int count);
    void ShowAppearEffects();

    bool CameraMovementAllowed() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;

    // The "LockedEgg" prefab: the egg skeleton, its count label, lock icon and touch area.
    static void RegisterPrefab();

private:
    BabyTypes kind_ = BabyTypes::None;
    int stars_ = 0;
    bool appearShown_ = false;
};

class StarsBar : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> count;
    engine::Ref<engine::ui::Button> button;
    engine::Event<> OnBarClick;
    BabyTypes LockedAnimal = BabyTypes::None;

    int Count() const { return shownCount_; }
    bool IsShown() const { return shown_; }
    int FlashCount() const { return flashes_; }

    // Shows the count and pops the bar in from nothing over 0.5 s.
    void Show(int value, BabyTypes kind);
    // The new count and a pulse to 1.2 and back (0.25 s each way); the pulse is returned.
    engine::Tween ChangeStars(int value);
    // Two pulses while the bar is shown and still.
    void Flash();
    // Shrinks away over 0.5 s, then the bar's object goes inactive.
    void Hide();
    void SetIcon(const engine::PlaceholderLook& look);

    void Awake() override;

private:
    void WriteCount(int value);

    int shownCount_ = 0;
    bool shown_ = false;
    int flashes_ = 0;
};
