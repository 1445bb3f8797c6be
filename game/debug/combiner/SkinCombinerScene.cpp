/*
 * Builds the skin combiner scene from a layout file: a camera, five creatures, two captions, five
 * buttons and a grid of slot toggles. BuildSkinCombiner creates the tool component first and hands
 * it the creatures and captions, because the buttons call methods on it and the toggles are made
 * from its result creature's slots. The toggles are then stored in the tool, which reads them when
 * Combine is clicked. Layout values that are left out fall back to the defaults given beside the
 * reads.
 */
#include "game/debug/combiner/SkinCombinerScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/debug/combiner/CustomAnimal.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using json = nlohmann::json;

constexpr const char* LAYOUT = "data/debug/SkinCombiner";

// The position and scale come from the layout part. Previews, result and donors share one skeleton
// asset and start as an idle bear, which keeps their slots comparable for Combine.
engine::SkeletonAnimation* Creature(const char* name, const json& part, bool visible) {
    GameObject* go = GameObject::Create(name);
    const engine::Vector2 at = PrefabLayout::Vec(part, "position", {});
    const float scale = PrefabLayout::Number(part, "scale", 1.0f);
    go->GetTransform().SetPosition({at.x, at.y, 0.0f});
    go->GetTransform().SetLocalScale({scale, scale, scale});
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(CustomAnimal::SKELETON);
    skeleton->SetInitialSkinName("bear");
    skeleton->SetAnimationName("idle");
    skeleton->SetLoop(true);
    // The asset, skin and animation are set before this call, so the skeleton is set up with them.
    // SlotToggles later needs the skeleton to exist.
    skeleton->Initialize(false);
    skeleton->SetVisible(visible);
    return skeleton;
}

// One toggle per slot of the creature, named after the slot, in a grid.
void SlotToggles(CustomAnimal& tool, engine::Transform& canvas, const json& grid) {
    engine::Skeleton* skeleton = tool.skeletonAnimation ? tool.skeletonAnimation->GetSkeleton() : nullptr;
    if (!skeleton) return;
    const engine::Vector2 origin = PrefabLayout::Vec(grid, "origin", {});
    const engine::Vector2 size = PrefabLayout::Vec(grid, "size", {100, 34});
    const engine::Vector2 gap = PrefabLayout::Vec(grid, "gap", {6, 6});
    // At least one column, since the count is used below as a divisor and 0 from the layout would
    // divide by zero.
    const int columns = std::max(1, static_cast<int>(PrefabLayout::Number(grid, "columns", 4)));
    const engine::PlaceholderLook on = PrefabLayout::Look(grid, "on");
    // A layout without an off look reuses the on look.
    const engine::PlaceholderLook off = PrefabLayout::Look(grid, "off", on);
    const json offPart = grid.value("off", json::object());
    int i = 0;
    for (const engine::Slot& slot : skeleton->Slots()) {
        // Fills rows from left to right, going downwards. With the default size, gap and 4
        // columns, slot 5 falls in column 1 of row 1: x is the origin plus 106, y the origin minus
        // 40.
        const engine::Vector2 at{origin.x + static_cast<float>(i % columns) * (size.x + gap.x),
                                 origin.y - static_cast<float>(i / columns) * (size.y + gap.y)};
        json part = {{"position", {at.x, at.y}}, {"size", {size.x, size.y}}, {"text", slot.Name()},
                     {"fontSize", PrefabLayout::Number(grid, "fontSize", 16)}, {"color", "#263238"},
                     {"look", offPart}};
        // The object's name must stay the slot's name, because Combine takes it from the toggle's
        // object to build its filter.
        GameObject* go = PrefabLayout::UiPart(slot.Name(), canvas, part, true);
        auto* image = go->GetComponent<ui::Image>();
        auto* toggle = go->AddComponent<ui::Toggle>();
        toggle->SetIsOnWithoutNotify(false);
        // The looks are captured by value, as the locals they come from are gone by the time a
        // toggle is clicked.
        toggle->onValueChanged += [image, on, off](bool value) {
            if (image) image->SetLook(value ? on : off);
        };
        tool.slotFilterToggle.emplace_back(toggle);
        ++i;
    }
}

}  // namespace

void BuildSkinCombiner(engine::Scene&) {
    engine::BuildScope scope;
    const json layout = PrefabLayout::Load(LAYOUT);
    const json& cameraPart = PrefabLayout::Part(layout, "camera");
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0.0f, PrefabLayout::Number(cameraPart, "y", 0.0f), -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(PrefabLayout::Number(cameraPart, "size", 6.0f));
    camera->SetBackgroundColor(engine::Color::FromHtml(cameraPart.value("background", "#DDE6EE")).value_or(engine::Color::White()));

    auto* tool = GameObject::Create("CustomAnimal")->AddComponent<CustomAnimal>();
    tool->baseAnimal = Creature("BaseAnimal", PrefabLayout::Part(layout, "base"), true);
    tool->combineAnimal = Creature("CombineAnimal", PrefabLayout::Part(layout, "combine"), true);
    tool->skeletonAnimation = Creature("ResultAnimal", PrefabLayout::Part(layout, "result"), true);
    // The donors use the layout parts of the two previews but are hidden, so they need no entries
    // of their own.
    tool->donorA = Creature("DonorA", PrefabLayout::Part(layout, "base"), false);
    tool->donorB = Creature("DonorB", PrefabLayout::Part(layout, "combine"), false);

    GameObject* canvasObject = ui::CreateUiObject("SkinCombinerUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();
    tool->baseAnimalText = PrefabLayout::UiPart("BaseAnimalText", canvas, PrefabLayout::Part(layout, "baseText"))
                               ->GetComponent<ui::Text>();
    tool->combineAnimalText =
        PrefabLayout::UiPart("CombineAnimalText", canvas, PrefabLayout::Part(layout, "combineText"))->GetComponent<ui::Text>();

    // Handlers keep this reference rather than a plain pointer, so a click does nothing once the
    // tool is gone.
    const engine::Ref<CustomAnimal> ref(tool);
    // A name here serves both as the object's name and as the key in the layout's buttons part, so
    // renaming one means changing the layout data too.
    const std::vector<std::pair<const char*, void (CustomAnimal::*)()>> buttons = {
        {"NextBaseAnimal", &CustomAnimal::NextBaseAnimal}, {"NextCombineAnimal", &CustomAnimal::NextCombineAnimal},
        {"ChangeBaseAnimal", &CustomAnimal::ChangeBaseAnimal}, {"Combine", &CustomAnimal::Combine},
        {"Reset", &CustomAnimal::Reset}};
    const json& buttonParts = PrefabLayout::Part(layout, "buttons");
    for (const auto& [name, operation] : buttons) {
        GameObject* go = PrefabLayout::UiPart(name, canvas, PrefabLayout::Part(buttonParts, name), true);
        go->AddComponent<ui::Button>()->onClick += [ref, op = operation] {
            if (CustomAnimal* t = ref.Get()) (t->*op)();
        };
    }
    // Comes after the result creature is assigned, since the grid has one toggle for each of its
    // slots; without a skeleton no toggles are made.
    SlotToggles(*tool, canvas, PrefabLayout::Part(layout, "toggles"));
}
