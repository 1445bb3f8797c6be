// CustomAnimal: the skin combiner, a developer's tool for trying out mixed creatures.
// A base creature and a combine creature are picked from the eighteen creature skins;
// the slots whose toggles are on come from the combine creature, every other slot from
// the base creature, and Combine dresses the result creature in that mix.
//
// The scene "SkinCombiner" (opened by the deep link babies://deeplink/open?sceneName=
// SkinCombiner) holds it, its buttons and one toggle per body slot, named after the slot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/EnumNames.h"

namespace engine {
class SkeletonAnimation;
class Skin;
namespace ui {
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

enum class AnimalSkin : int {
    bunny = 0, cat = 1, cheetah = 2, cow = 3, deer = 4, dragon = 5, elephant = 6, hamster = 7, horse = 8,
    panda = 9, platypus = 10, puppy = 11, sheep = 12, unicorn = 13, zebra = 14, bear = 15, boar = 16, unicat = 17,
};

template <>
struct EnumNames<AnimalSkin> {
    using A = AnimalSkin;
    static constexpr std::array<std::pair<A, std::string_view>, 18> entries{{
        {A::bunny, "bunny"}, {A::cat, "cat"}, {A::cheetah, "cheetah"}, {A::cow, "cow"}, {A::deer, "deer"},
        {A::dragon, "dragon"}, {A::elephant, "elephant"}, {A::hamster, "hamster"}, {A::horse, "horse"},
        {A::panda, "panda"}, {A::platypus, "platypus"}, {A::puppy, "puppy"}, {A::sheep, "sheep"},
        {A::unicorn, "unicorn"}, {A::zebra, "zebra"}, {A::bear, "bear"}, {A::boar, "boar"}, {A::unicat, "unicat"},
    }};
};

class CustomAnimal : public engine::Behaviour {
public:
    static constexpr const char* SKELETON = "skeletons/skin_combiner";

    engine::Ref<engine::ui::Text> baseAnimalText;
    engine::Ref<engine::ui::Text> combineAnimalText;
    std::vector<engine::Ref<engine::ui::Toggle>> slotFilterToggle;
    std::vector<std::string> slotFilter;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SkeletonAnimation> baseAnimal;
    engine::Ref<engine::SkeletonAnimation> combineAnimal;
    engine::Ref<engine::SkeletonAnimation> donorA;
    engine::Ref<engine::SkeletonAnimation> donorB;
    std::shared_ptr<engine::Skin> generatedSkin;
    int baseAnimalNum = 0;
    int combineAnimalNum = 0;

    void NextBaseAnimal();
    void NextCombineAnimal();
    void ChangeBaseAnimal();
    void Combine();
    void Reset();

    static std::string GetAnimalKindByIndex(int index);

private:
    // The skin donor A wore when generatedSkin was copied from it.
    std::shared_ptr<engine::Skin> generatedFrom_;
};
