/*
 * Turns a JSON layout into the toy's tree of game objects and wires the pieces to each other and
 * to the maker. The build goes from the skeleton to the parts that follow its bones, then to the
 * fruits and the mix table. Two links run through it: the skeleton, which has to exist before a
 * part can follow a bone, and the jar's tag, which is handed to each fruit as its target. Unknown
 * colour names and malformed bubble looks are logged and the build goes on.
 */
#include "game/toys/kitchen/SmoothieMakerPrefab.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/EnumNames.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/kitchen/ToySmoothieMaker.h"

namespace {

// Creates a child of `parent` at the entry's "position". The renderer is optional: an entry
// without "look" gives a bare transform, and `sprite` is then left as the caller had it.
engine::GameObject* Part(const char* name, engine::Transform& parent, const nlohmann::json& part,
                         engine::SpriteRenderer** sprite = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(PrefabLayout::Vec3(part, "position"));
    if (part.contains("look")) {
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetLook(PrefabLayout::Look(part, "look"));
        if (sprite) *sprite = renderer;
    }
    return object;
}

// A failed lookup leaves the field at its default: an unknown "colorName" is logged, an unreadable
// "colorValue" passes in silence.
SmoothieFruitColorData ColorData(const nlohmann::json& entry) {
    SmoothieFruitColorData data;
    const std::string name = entry.value("colorName", std::string());
    if (auto parsed = ParseEnum<SmoothieFruitColor>(name)) {
        data.colorName = *parsed;
    } else {
        engine::Log::Warning(std::string("SmoothieMaker: unknown fruit colour '") + name + "' in '" + SMOOTHIE_MAKER_DATA + "'");
    }
    if (auto color = engine::Color::FromHtml(entry.value("colorValue", std::string()))) data.colorValue = *color;
    return data;
}

// Makes an object touchable: a box of `size`, the touchable component T, and a Collideable that
// points at that component. The new T comes back so that the caller can fill in its own fields.
template <typename T>
T* AddTouchable(engine::GameObject& object, engine::Vector2 size) {
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    auto* touchable = object.AddComponent<T>();
    object.AddComponent<Collideable>()->touchable = touchable;
    return touchable;
}

}  // namespace

void BuildSmoothieMaker(engine::GameObject& root, ToySmoothieMaker& maker, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, maker, layout);
    engine::Transform& at = root.GetTransform();
    // The maker's present value is handed in as the fallback, so a key absent from the layout
    // keeps what the component already holds.
    maker.autoUseAfterInactivityTime = PrefabLayout::Number(layout, "autoUseAfterInactivityTime", maker.autoUseAfterInactivityTime);
    maker.makerBlendingLength = PrefabLayout::Number(layout, "makerBlendingLength", maker.makerBlendingLength);
    maker.cupFillingLength = PrefabLayout::Number(layout, "cupFillingLength", maker.cupFillingLength);
    maker.cupUsingLength = PrefabLayout::Number(layout, "cupUsingLength", maker.cupUsingLength);
    maker.dragDepthOffset = PrefabLayout::Number(layout, "dragDepthOffset", maker.dragDepthOffset);

    // The skeleton: the blender's base and lid, and the bones the jar, the cup and the
    // button follow.
    engine::SkeletonAnimation* skeleton = PrefabLayout::SkeletonPart("SmoothieMakerSkeleton", at, PrefabLayout::Part(layout, "skeleton"));
    maker.skeletonAnimation = skeleton;
    const nlohmann::json& clips = PrefabLayout::Part(layout, "animations");
    // Pairs of a field (as a pointer to member) and its key under "animations". A new clip needs a
    // field in the toy and one more pair here.
    for (auto [field, key] : std::initializer_list<std::pair<AnimationReference ToySmoothieMaker::*, const char*>>{
             {&ToySmoothieMaker::buttonClick, "buttonClick"}, {&ToySmoothieMaker::buttonRelease, "buttonRelease"},
             {&ToySmoothieMaker::cupEmpty, "cupEmpty"}, {&ToySmoothieMaker::cupFilling, "cupFilling"},
             {&ToySmoothieMaker::cupFull, "cupFull"}, {&ToySmoothieMaker::cupUsing, "cupUsing"},
             {&ToySmoothieMaker::makerEmpty, "makerEmpty"}, {&ToySmoothieMaker::makerFull, "makerFull"},
             {&ToySmoothieMaker::makerUsing01, "makerUsing01"}, {&ToySmoothieMaker::makerUsing02, "makerUsing02"},
             {&ToySmoothieMaker::makerUsing03, "makerUsing03"}, {&ToySmoothieMaker::makerBlending, "makerBlending"}}) {
        maker.*field = ToyAnimation(clips, key);
    }

    engine::SpriteRenderer* sprite = nullptr;
    engine::GameObject* cup = Part("SmoothieCup", at, PrefabLayout::Part(layout, "cup"), &sprite);
    if (sprite) maker.aditionalRenderers.push_back(sprite);
    PrefabLayout::FollowBone(*cup, skeleton, "cup");
    Part("SmoothieCupDrink", cup->GetTransform(), PrefabLayout::Part(layout, "cupDrink"), &sprite);
    if (sprite) maker.tintableRenderers.push_back(sprite);

    const nlohmann::json& buttonPart = PrefabLayout::Part(layout, "button");
    engine::GameObject* button = Part("SmoothieButton", at, buttonPart);
    PrefabLayout::FollowBone(*button, skeleton, "button", false);
    AddTouchable<SmoothieMakerButton>(*button, PrefabLayout::Vec(buttonPart, "size", {0.36f, 0.36f}))->smoothieMaker =
        engine::Ref<ToySmoothieMaker>(&maker);

    const nlohmann::json& blenderPart = PrefabLayout::Part(layout, "blender");
    // This one string goes on the jar as its tag and into each fruit as `targetTag`, so a changed
    // "tag" in the layout keeps the two in step.
    const std::string tag = blenderPart.value("tag", std::string("SmoothieBlender"));
    // The blender's jar: the target area of the fruits, with the juice inside.
    engine::GameObject* blender = Part("SmoothieBlender", at, blenderPart, &sprite);
    if (sprite) maker.aditionalRenderers.push_back(sprite);
    blender->SetTag(tag);
    PrefabLayout::FollowBone(*blender, skeleton, "jar");
    auto* area = blender->AddComponent<engine::BoxCollider2D>();
    // With the defaults the box is 0.9 high and its centre sits 0.45 up, so it covers 0 to 0.9
    // above the jar's origin.
    area->SetSize(PrefabLayout::Vec(blenderPart, "size", {0.6f, 0.9f}));
    area->SetOffset(PrefabLayout::Vec(blenderPart, "colliderOffset", {0.0f, 0.45f}));
    engine::GameObject* juice = Part("SmoothieJuice", blender->GetTransform(), PrefabLayout::Part(layout, "juice"), &sprite);
    maker.juice = &juice->GetTransform();
    if (sprite) maker.tintableRenderers.push_back(sprite);
    auto* target = blender->AddComponent<DraggableToyPartTarget>();
    maker.ingredientTarget = target;
    int slotIndex = 0;
    // Slots keep the order of the layout. An entry that isn't a list of three gets no position of
    // its own but still takes its place in the target's data.
    for (const nlohmann::json& slot : blenderPart.value("slots", nlohmann::json::array())) {
        engine::GameObject* point =
            engine::GameObject::Create("BlenderSlot" + std::to_string(slotIndex++), &blender->GetTransform());
        if (slot.is_array() && slot.size() == 3) {
            point->GetTransform().SetLocalPosition({slot[0].get<float>(), slot[1].get<float>(), slot[2].get<float>()});
        }
        target->data.push_back({&point->GetTransform(), {}});
    }
    maker.blenderBottom = &engine::GameObject::Create("BlenderBottom", &blender->GetTransform())->GetTransform();
    // Bubbles rise in the jar (one of the bubble looks, chosen at set-up); the juice pours
    // from the spout into the cup in the smoothie's colour.
    maker.bubbleParticles = PrefabLayout::ParticlePart("SmoothieBubbles", blender->GetTransform(), PrefabLayout::Part(layout, "bubbles"));
    // A look that can't be parsed is left out, so `bubbleMaterials` may be shorter than the list
    // in the layout, or empty.
    for (const nlohmann::json& look : PrefabLayout::Part(layout, "bubbles").value("looks", nlohmann::json::array())) {
        std::string error;
        if (auto parsed = engine::PlaceholderLook::FromJson(look, &error)) {
            maker.bubbleMaterials.push_back(*parsed);
        } else {
            engine::Log::Warning(std::string("SmoothieMaker: a bubble look is malformed in '") + SMOOTHIE_MAKER_DATA + "': " + error);
        }
    }
    maker.juiceParticles = PrefabLayout::ParticlePart("SmoothieJuiceStream", blender->GetTransform(), PrefabLayout::Part(layout, "juiceStream"));

    const nlohmann::json& row = PrefabLayout::Part(layout, "fruitRow");
    const engine::Vector3 start = PrefabLayout::Vec3(row, "start");
    const engine::Vector3 step = PrefabLayout::Vec3(row, "step", {0.5f, 0.0f, 0.0f});
    const engine::Vector2 fruitSize = PrefabLayout::Vec(layout, "fruitSize", {0.24f, 0.24f});
    int index = 0;
    // The fruits stand in a row from `start`: with the default step of 0.5 the third one (index 2)
    // is 1.0 further along x. They share one look and differ by the tint taken from their
    // "colorValue".
    for (const nlohmann::json& entry : layout.value("fruits", nlohmann::json::array())) {
        engine::GameObject* object = engine::GameObject::Create("SmoothieFruit" + std::to_string(index), &at);
        object->GetTransform().SetLocalPosition(start + step * static_cast<float>(index));
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetLook(PrefabLayout::Look(layout, "fruitLook"));
        auto* fruit = AddTouchable<SmoothieMakerFruit>(*object, fruitSize);
        fruit->fruitColor = ColorData(entry);
        renderer->SetColor(fruit->fruitColor.colorValue);
        fruit->spriteRenderer = renderer;
        // This is the box AddTouchable has just put on the object, so the lookup has to come after
        // that call.
        fruit->col = object->GetComponent<engine::BoxCollider2D>();
        fruit->toy = engine::Ref<ToyBase>(&maker);
        fruit->targetTag = tag;
        maker.ingredients.push_back(fruit);
        ++index;
    }
    // The two ingredients are plain names in the layout. Wrapping a name in a small object lets
    // ColorData parse it and warn about an unknown one; the colour value isn't used here. Results
    // are full entries with name and value.
    for (const nlohmann::json& entry : layout.value("colorMixes", nlohmann::json::array())) {
        SmoothieColorMix mix;
        mix.primary = ColorData({{"colorName", entry.value("primary", std::string())}}).colorName;
        mix.secondary = ColorData({{"colorName", entry.value("secondary", std::string())}}).colorName;
        for (const nlohmann::json& result : entry.value("results", nlohmann::json::array())) mix.results.push_back(ColorData(result));
        maker.colorMixes.push_back(std::move(mix));
    }
}

void RegisterSmoothieMakerPrefab() {
    // The layout is loaded when the lambda runs, not when the prefab is registered. The component
    // is added first because the build writes straight into it.
    engine::Prefabs::Register(SMOOTHIE_MAKER_PREFAB, [](engine::GameObject& root) {
        auto* maker = root.AddComponent<ToySmoothieMaker>();
        BuildSmoothieMaker(root, *maker, PrefabLayout::Load(SMOOTHIE_MAKER_DATA));
    });
}
