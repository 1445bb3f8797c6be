/*
 * Assembles the shell bed from its JSON layout and hands each finished part to the MermaidBed
 * component by pointer. The creature kind is resolved first, because the price and the egg's look
 * come from its record. Tag, pillow and trigger are left inactive, for the bed to switch on as its
 * state advances. Registration makes the builder available under the prefab name.
 */
#include "game/toys/machines/mermaidbed/MermaidBedPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "game/framework/EnumNames.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/machines/mermaidbed/MermaidBed.h"

namespace {

void BuildMermaidBed(engine::GameObject& root) {
    const nlohmann::json layout = PrefabLayout::Load(MERMAID_BED_DATA);
    engine::Transform& at = root.GetTransform();
    auto* bed = root.AddComponent<MermaidBed>();
    bed->bedType = BedType::Shell;
    BuildItemBody(root, *bed, layout);

    const std::string kindName = layout.value("animalType", std::string("mermaid"));
    const auto kind = ParseEnum<BabyTypes>(kindName);
    // An unknown kind is logged but does not stop the build: the bed is still assembled, with the
    // default spawn data and no egg look from a record.
    if (!kind) engine::Log::Error("MermaidBed: unknown creature kind '" + kindName + "' in '" + MERMAID_BED_DATA + "'");
    const AnimalSpawnData* record = kind ? AnimalsSpawnDataset::Game().Find(*kind) : nullptr;
    if (record) bed->mermaidSpawnData = *record;
    // Set apart from the record, so a valid kind that the dataset lacks still reaches the bed.
    if (kind) bed->mermaidSpawnData.animalType = *kind;
    // A price in the layout overrides the record's; without one the record's stays. The value
    // passes through a float and the cast drops any fraction, so 250.9 becomes 250.
    bed->mermaidSpawnData.price = static_cast<int>(PrefabLayout::Number(layout, "price", static_cast<float>(bed->mermaidSpawnData.price)));

    bed->shellLid = &PrefabLayout::SpritePart("ShellLid", at, PrefabLayout::Part(layout, "lid"))->GetTransform();
    bed->openAngle = PrefabLayout::Number(layout, "openAngle", bed->openAngle);
    bed->openLength = PrefabLayout::Number(layout, "openLength", bed->openLength);

    bed->eggShadow = PrefabLayout::SpritePart("MermaidEggShadow", at, PrefabLayout::Part(layout, "eggShadow"))->GetComponent<engine::SpriteRenderer>();
    // A colour that cannot be parsed leaves the component's default in place.
    if (auto color = engine::Color::FromHtml(layout.value("eggShadowColor", std::string()))) bed->eggShadowColor = *color;
    const nlohmann::json& eggPart = PrefabLayout::Part(layout, "egg");
    engine::GameObject* egg = PrefabLayout::SpritePart("MermaidEgg", at, eggPart);
    bed->egg = egg;
    bed->eggSprite = egg->AddComponent<engine::SpriteRenderer>();
    if (record) bed->eggSprite->SetLook(record->egg);
    const float eggScale = PrefabLayout::Number(eggPart, "scale", 0.008f);
    egg->GetTransform().SetLocalScale({eggScale, eggScale, eggScale});
    // The bounce tween goes to an absolute scale, so it has to be derived from the egg's own size.
    // At 0.008 the squashed egg is 0.0096 wide and 0.0064 high; the member's default of 1.2 by 0.9
    // would blow it up enormously.
    bed->bouncingEggScale = {eggScale * 1.2f, eggScale * 0.9f, 0.0f};

    const nlohmann::json& tagPart = PrefabLayout::Part(layout, "priceTag");
    engine::GameObject* tag = PrefabLayout::SpritePart("MermaidPriceTag", at, tagPart);
    bed->priceTag = tag->GetComponent<engine::SpriteRenderer>();
    engine::GameObject* label = engine::GameObject::Create("MermaidPrice", &tag->GetTransform());
    // The small depth offset keeps the price off the tag's own plane, where the two could fight
    // over drawing order. As a child of the tag, the label also follows its growing, pulsing and
    // hiding.
    label->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    auto* text = label->AddComponent<engine::WorldText>();
    text->SetFontSize(PrefabLayout::Number(tagPart, "fontSize", 0.13f));
    text->SetSize({0.5f, 0.28f});
    text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    if (auto color = engine::Color::FromHtml(tagPart.value("textColor", std::string("#5A3E00")))) text->SetColor(*color);
    bed->priceText = text;
    tag->SetActive(false);

    bed->pillow = PrefabLayout::SpritePart("MermaidPillow", at, PrefabLayout::Part(layout, "pillow"));
    bed->pillow->SetActive(false);

    // The bed's walk-in volume, off until the shell is a bed.
    const nlohmann::json& trigger = PrefabLayout::Part(layout, "trigger");
    engine::GameObject* volume = engine::GameObject::Create("ShellTrigger", &at);
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(PrefabLayout::Vec3(trigger, "center", {0.0f, 0.5f, 0.0f}));
    box->SetSize(PrefabLayout::Vec3(trigger, "size", {2.2f, 1.0f, 1.2f}));
    // The detector sits on the trigger's object, not on the bed's, so it needs this link to know
    // which bed was entered.
    volume->AddComponent<CollisionDetector>()->bed = bed;
    bed->selfEquipCollider = volume;
    volume->SetActive(false);

    // From here each setting passes its current value as the fallback, so a key absent from the
    // layout keeps the class default.
    bed->shouldRemoveHat = layout.value("shouldRemoveHat", bed->shouldRemoveHat);
    bed->animalRotWhileSleeping = PrefabLayout::Number(layout, "animalRotWhileSleeping", bed->animalRotWhileSleeping);
    bed->disembarkZPos = PrefabLayout::Number(layout, "disembarkZPos", bed->disembarkZPos);
    bed->jumpHeight = PrefabLayout::Number(layout, "jumpHeight", bed->jumpHeight);
    // Each place adds one lying point and one timer, and animals is then sized to match, so one
    // index means the same place in all three lists. Two places give two entries in each; no
    // places leave all three without added entries.
    int index = 0;
    for (const nlohmann::json& place : layout.value("places", nlohmann::json::array())) {
        engine::GameObject* point = engine::GameObject::Create("LyingPoint" + std::to_string(index++), &at);
        point->GetTransform().SetLocalPosition(PrefabLayout::Vec3(place, "lyingPoint", {0.0f, 0.6f, 0.0f}));
        bed->animalPositions.push_back(&point->GetTransform());
        Timer* timer = TimerPrefab::Create(&at);
        if (timer != nullptr) {
            timer->GetTransform().SetLocalPosition(PrefabLayout::Vec3(place, "timerPosition", {0.0f, 2.0f, -0.1f}));
            timer->setParentOnAwake = false;
        }
        // Added even when no timer could be created. Skipping the entry would shift later timers
        // against their lying points.
        bed->timers.emplace_back(timer);
    }
    bed->animals.resize(bed->timers.size());
}

}  // namespace

void RegisterMermaidBedPrefab() {
    // The check makes repeated calls harmless: the first registration stays.
    if (!engine::Prefabs::Has(MERMAID_BED_PREFAB)) engine::Prefabs::Register(MERMAID_BED_PREFAB, BuildMermaidBed);
}
