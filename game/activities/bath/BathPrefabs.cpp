/*
 * Turns the bath's layout JSON into live object trees: Register ties prefab names to builder
 * functions, and a builder fills the root it is given and wires the component fields. The tub's
 * builder passes one ToyBathtub through a chain of helpers that leave pointers on it for the next:
 * colour controller first, then followers and face paint, then tools, then the tray. Optional
 * numbers and vectors fall back to a default given at the call or to the component's own value.
 * The tub and the tray item share layout keys for the bubble layer and shampoo colours, so
 * changing one of those keys affects both.
 */
#include "game/activities/bath/BathPrefabs.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "game/activities/bath/ToyBathtub.h"
#include "game/toys/base/TrayItemParts.h"
#include "game/activities/bath/effects/BathBubbles.h"
#include "game/activities/bath/effects/BathFacePaintController.h"
#include "game/activities/bath/effects/ShampooSplats.h"
#include "game/activities/bath/tools/BathPinwheel.h"
#include "game/activities/bath/tools/BathShowerHead.h"
#include "game/activities/bath/water/BathBGController.h"
#include "game/activities/bath/water/BathtubColorController.h"
#include "game/activities/bath/water/StaticBubble.h"
#include "game/framework/animation/AnimationAssetJson.h"
#include "game/framework/backgrounds/GradientComponentManager.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/activities/bath/BathItem.h"
#include "game/activities/bath/BubbleSpawner.h"

using engine::GameObject;
using PrefabLayout::Look;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec;
using PrefabLayout::Vec3;

namespace BathPrefabs {

namespace {

using namespace Activity::Bathtub;

// Hands on the reference from LoadOnce without copying. The builders hold references into this
// document while they run, so it must stay in place and unchanged under them.
const nlohmann::json& Layout() {
    const nlohmann::json& layout = PrefabLayout::LoadOnce(BATHTUB_DATA);
    return layout;
}

// The checks depend on their order: contains() guards the const operator[], which must not be
// given a missing key, and is_string() guards get(), which would throw on a number. Text that
// FromHtml can't parse also ends in the fallback, so the caller gets a usable colour either way.
engine::Color ColorOf(const nlohmann::json& json, const char* key, engine::Color fallback) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return fallback;
    return engine::Color::FromHtml(json[key].get<std::string>()).value_or(fallback);
}

// Returns the object rather than the renderer, because BuildWater adds a gradient component to two
// of these pictures. The layout position is local to the parent.
GameObject* Picture(const char* name, engine::Transform& parent, const nlohmann::json& part, int order) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(Vec3(part, "position"));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(Look(part, "look"));
    sprite->SetSortingOrder(order);
    return go;
}

// The box is a trigger, so it reports overlaps without pushing bodies away. The object's own
// position is not set; the layout shifts the area through the collider's offset. With neither key
// present it is a 1 by 1 box centred on the object.
engine::BoxCollider2D* Area(const char* name, engine::Transform& parent, const nlohmann::json& part, int layer) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetOffset(Vec(part, "offset", {0.0f, 0.0f}));
    box->SetSize(Vec(part, "size", {1.0f, 1.0f}));
    box->SetIsTrigger(true);
    return box;
}

// Common base for most of the bath's effects: looping, and silent until something calls Play.
// Callers change what differs through the returned pointer. Those that pass a rate of 0 want a
// one-shot effect, so they add a burst and turn looping off. At speed 0.8 and a lifetime of 0.5 to
// 0.9 seconds a particle covers about 0.4 to 0.72 units.
engine::ParticleSystem* Particles(const char* name, engine::Transform& parent, engine::Color color, float size, float rate) {
    auto* particles = GameObject::Create(name, &parent)->AddComponent<engine::ParticleSystem>();
    particles->Main().playOnAwake = false;
    particles->Main().loop = true;
    particles->Main().startLifetime = {0.5f, 0.9f};
    particles->Main().startSpeed = 0.8f;
    particles->Main().startSize = size;
    particles->Main().startColor = color;
    particles->Emission().rateOverTime = rate;
    particles->Shape().radius = 0.3f;
    particles->ParticleLook().shape = engine::Shape::Ellipse;
    return particles;
}

// --- the tray's item ---------------------------------------------------------------------------

void BuildBathItem(GameObject& root) {
    const nlohmann::json& tray = Part(Layout(), "tray");
    const nlohmann::json& part = Part(tray, "item");
    root.SetLayer(TRAY_LAYER);
    // The tag is taken from StaticBubble's constant, so the item and the foam shapes' class can't
    // drift apart on its spelling.
    root.SetTag(StaticBubble::BATH_ITEM_TAG);
    auto* item = root.AddComponent<BathItem>();
    item->defaultScale = Number(tray, "itemScale", item->defaultScale);
    item->col2D = root.AddComponent<engine::CircleCollider2D>();
    item->col2D->SetRadius(Number(part, "colliderRadius", 0.45f));
    // The picture sits on a child while the collider stays on the root, so scaling or moving the
    // picture leaves the touch area as it is.
    GameObject* sprite = GameObject::Create("Picture", &root.GetTransform());
    item->spriteRenderer = sprite->AddComponent<engine::SpriteRenderer>();
    item->spriteRenderer->SetSortingOrder(10);

    GameObject* bubbles = GameObject::Create("Bubbles", &root.GetTransform());
    auto* particles = bubbles->AddComponent<engine::ParticleSystem>();
    particles->Main().playOnAwake = false;
    particles->Main().loop = true;
    particles->Main().startLifetime = {0.6f, 1.0f};
    particles->Main().startSpeed = 1.2f;
    particles->Emission().rateOverTime = 8.0f;
    particles->Main().startSize = 0.18f;
    particles->Shape().radius = 0.3f;
    item->bubbleSpawner = bubbles->AddComponent<BubbleSpawner>();
    item->bubbleSpawner->particles = particles;
    item->bubbleSpawner->bubbleSprite = Look(part, "bubbles");
    item->bubbleSpawner->item = item;
    // The spawner measures the item's own collider to decide which bubble areas are covered, so
    // col2D has to exist before this line.
    item->bubbleSpawner->spawnArea = item->col2D;
    // BuildFollowers reads the same key with the same default of 13 for the layer of the bubble
    // areas. If the two differed, the spawner's overlap query would look on the wrong layer and
    // find none of them.
    item->bubbleSpawner->bubbleAreaLayer = static_cast<int>(Number(Layout(), "bubbleAreaLayer", 13.0f));
    // A missing or non-array list counts as 0 groups, which leaves groupTemplates empty and makes
    // SpawnStep return early. The names must be built exactly as in Register: three groups give
    // BathBubbleGroup0 to BathBubbleGroup2.
    const std::size_t groups = Part(Layout(), "bubbleGroups").is_array() ? Part(Layout(), "bubbleGroups").size() : 0;
    for (std::size_t i = 0; i < groups; ++i) item->bubbleSpawner->groupTemplates.push_back(BUBBLE_GROUP_PREFAB + std::to_string(i));

    GameObject* holder = GameObject::Create("ShampooParticles", &root.GetTransform());
    item->particleHolderTransform = &holder->GetTransform();
    const nlohmann::json& colors = Part(Part(Layout(), "splats"), "colors");
    for (ShampooType type : {ShampooType::Penguin, ShampooType::Purple, ShampooType::Green}) {
        engine::Color colour = engine::Color::White();
        // The conditional yields a copy of the array or an empty one, and the range-for keeps that
        // temporary alive for the whole loop. A missing list therefore just means no passes.
        for (const auto& entry : colors.is_array() ? colors : nlohmann::json::array()) {
            // There is no break, so when two entries name the same shampoo the last readable
            // colour wins: ColorOf falls back to the colour found so far. A shampoo without an
            // entry stays white.
            if (asset_json::Enum(entry, "shampooType", ShampooType::None, BATHTUB_DATA) == type) colour = ColorOf(entry, "color", colour);
        }
        // The name goes through a std::string to get a null-terminated text, and that temporary
        // lives until the call ends. With the 0.6 second lifetime set below, 12 particles a second
        // keep about 7 drops in the air.
        auto* shampoo = Particles(std::string(EnumName(type)).c_str(), holder->GetTransform(), colour, 0.14f, 12.0f);
        shampoo->Main().startLifetime = 0.6f;
        shampoo->Main().startSpeed = 1.2f;
        shampoo->Main().gravityModifier = 0.2f;
        item->shampooParticleData.push_back({shampoo, type});
    }
    item->buyParticles = GameObject::Create("BuyParticles", &root.GetTransform())->AddComponent<engine::ParticleSystem>();
    item->buyParticles->Main().playOnAwake = false;
    item->buyParticles->Main().loop = false;
    item->buyParticles->Main().duration = 0.3f;
    // The burst at time 0 releases ten particles at once when the system is played. At speed 1.5
    // for 0.3 to 0.5 seconds they fly about 0.45 to 0.75 units.
    item->buyParticles->Emission().bursts.push_back({0.0f, 10});
    item->buyParticles->Main().startLifetime = {0.3f, 0.5f};
    item->buyParticles->Main().startSpeed = 1.5f;
    item->buyParticles->Main().startSize = 0.12f;
    item->buyParticles->Main().startColor = engine::Color::FromHtml("#FFD54F").value_or(engine::Color::Yellow());
    item->buyParticles->Shape().radius = 0.2f;

    // The click handler holds a Ref and tests it before use, so a press that arrives after the
    // item is gone does nothing. Both buy buttons share this one handler.
    engine::Ref<BathItem> owner(item);
    const auto buy = [owner] {
        if (owner) owner->TryBuy();
    };
    item->coinsBuyButton = TrayItemParts::BuyButton("Coins", root.GetTransform(), Part(part, "coins"), TRAY_LAYER, buy);
    // The price hangs under the coin button and so moves with it, while the amount label below
    // hangs under the root. Both take their style from the "count" part; only the amount uses its
    // offset.
    item->priceText = TrayItemParts::Label("Price", item->coinsBuyButton->GetTransform(), Part(part, "count"), {0.0f, 0.0f});
    item->adWatchButton = TrayItemParts::BuyButton("Ad", root.GetTransform(), Part(part, "ad"), TRAY_LAYER, buy);
    item->amountText =
        TrayItemParts::Label("Count", root.GetTransform(), Part(part, "count"), Vec(Part(part, "count"), "offset", {0.35f, -0.45f}));
}

// --- bubbles and splats ------------------------------------------------------------------------

void BuildBubbleGroup(GameObject& root, const nlohmann::json& group) {
    // The look is read once and given to each bubble of the group, so entries carry only a place
    // and a size.
    const engine::PlaceholderLook look = Look(Layout(), "bubbleLook");
    int n = 0;
    for (const auto& entry : group.value("bubbles", nlohmann::json::array())) {
        // An entry is [x, y, size]. Shorter ones are skipped before n is raised, so the child
        // names stay without gaps: with the second of three entries malformed, the result is
        // Bubble0 and Bubble1.
        if (!entry.is_array() || entry.size() < 3) continue;
        GameObject* go = GameObject::Create("Bubble" + std::to_string(n++), &root.GetTransform());
        go->GetTransform().SetLocalPosition({entry[0].get<float>(), entry[1].get<float>(), -0.02f});
        const float size = entry[2].get<float>();
        // The third number scales x and y alike and leaves z at 1, so [0.1, 0.2, 0.5] gives a
        // half-size bubble at (0.1, 0.2).
        go->GetTransform().SetLocalScale({size, size, 1.0f});
        auto* bubble = go->AddComponent<Bubble>();
        bubble->sr = go->AddComponent<engine::SpriteRenderer>();
        bubble->sr->SetLook(look);
        bubble->sr->SetSortingOrder(6);
    }
}

// The renderer is created without a look. The parsed looks are gathered in splatSprites instead,
// from which one can be given to a splat later.
void BuildSplat(GameObject& root) {
    const nlohmann::json& part = Part(Layout(), "splats");
    auto* splat = root.AddComponent<BathSplat>();
    splat->spriteRenderer = root.AddComponent<engine::SpriteRenderer>();
    splat->spriteRenderer->SetSortingOrder(5);
    for (const auto& look : part.value("sprites", nlohmann::json::array())) {
        // A look that can't be parsed is dropped, so splatSprites may be shorter than the layout's
        // list and positions in the two need not match.
        if (auto parsed = engine::PlaceholderLook::FromJson(look)) splat->splatSprites.push_back(*parsed);
    }
    splat->scaleRange = Vec(part, "scaleRange", splat->scaleRange);
}

// --- the tub -----------------------------------------------------------------------------------

std::vector<BubbleArea*> BubbleAreas(GameObject& follower, const nlohmann::json& positions, engine::Vector2 size, int layer) {
    std::vector<BubbleArea*> areas;
    int n = 0;
    for (const auto& at : positions.is_array() ? positions : nlohmann::json::array()) {
        // Positions need at least x and y; shorter entries are skipped and get no area. The areas
        // are children of the follower, so they travel with whatever it follows.
        if (!at.is_array() || at.size() < 2) continue;
        GameObject* go = GameObject::Create("BubbleArea" + std::to_string(n++), &follower.GetTransform());
        go->SetLayer(layer);
        go->GetTransform().SetLocalPosition({at[0].get<float>(), at[1].get<float>(), -0.05f});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        areas.push_back(go->AddComponent<BubbleArea>());
    }
    return areas;
}

// The follower starts inactive and without a bone; the bone names are kept on the tub as faceBone
// and bodyBone. Children can still be added while it is off, which BuildFollowers relies on.
GameObject* Follower(const char* name, engine::Transform& parent) {
    GameObject* go = GameObject::Create(name, &parent);
    go->AddComponent<engine::BoneFollower>();
    go->SetActive(false);
    return go;
}

// Runs at the end of BuildColorController because the gradients start from the default water
// colour, which is there only once the colour database has been loaded.
void BuildWater(GameObject& root, ToyBathtub& tub, BathtubColorController& colors) {
    const nlohmann::json& layout = Layout();
    GameObject* back = Picture("WaterBack", root.GetTransform(), Part(layout, "waterBack"), 0);
    GameObject* front = Picture("WaterFront", root.GetTransform(), Part(layout, "waterFront"), -1);
    tub.waterForeground = front->GetComponent<engine::SpriteRenderer>();
    GameObject* rim = Picture("TubFront", root.GetTransform(), Part(layout, "front"), ToyBathtub::UNEQUIPPED_FRONT_ORDER);
    tub.tubFront = rim->GetComponent<engine::SpriteRenderer>();
    for (GameObject* layer : {back, front}) {
        auto* gradient = layer->AddComponent<GradientComponentManager>();
        // The gradient component needs the renderer that Picture has just added to the same
        // object. The controller then gets one pointer for the back layer and one for the front,
        // so it can colour them separately.
        gradient->mat = layer->GetComponent<engine::SpriteRenderer>();
        gradient->gradient = colors.bathtubColorDatabase.defaultWaterColor;
        (layer == back ? colors.backgroundGradient : colors.foregroundGradient) = gradient;
    }
    // Both areas are on IGNORE_RAYCAST_LAYER and not on TRAY_LAYER, the layer that the room
    // camera's event ray caster reaches.
    tub.bathBombCollider = Area("BathBombArea", root.GetTransform(), Part(layout, "bathBombCollider"), engine::layers::IGNORE_RAYCAST_LAYER);
    tub.waterCollider = Area("WaterArea", root.GetTransform(), Part(layout, "waterCollider"), engine::layers::IGNORE_RAYCAST_LAYER);
}

// Must run before BuildFollowers and BuildTools: the first writes the face paint controller into
// the object made here, and the second copies its pointer into the shower head.
void BuildColorController(GameObject& root, ToyBathtub& tub) {
    const nlohmann::json& layout = Layout();
    const nlohmann::json& part = Part(layout, "colorController");
    GameObject* go = GameObject::Create("BathtubColorController", &root.GetTransform());
    go->GetTransform().SetLocalPosition(Vec3(part, "position", {0.0f, 2.3f, -0.3f}));
    auto* colors = go->AddComponent<BathtubColorController>();
    tub.bathtubColorController = colors;
    // Loaded before the rest because the splash loop walks its entries and BuildWater takes its
    // default gradient. If loading fails the database has no entries, so no splashes are made.
    colors->bathtubColorDatabase = BathtubColorDatabase::Load();
    colors->targetPosition = Vec3(part, "targetPosition", colors->targetPosition);
    colors->backgroundColorChangeTime = Number(part, "backgroundColorChangeTime", colors->backgroundColorChangeTime);
    colors->bathItemAnimationDuration = Number(part, "bathItemAnimationDuration", colors->bathItemAnimationDuration);
    colors->bathItemMovementFrequency = Number(part, "bathItemMovementFrequency", colors->bathItemMovementFrequency);
    colors->bathItemMovementAmplitude = Number(part, "bathItemMovementAmplitude", colors->bathItemMovementAmplitude);
    colors->foamParticleZ = Number(part, "foamParticleZ", colors->foamParticleZ);
    colors->bathItemParticles = Particles("BombParticles", go->GetTransform(), engine::Color::White(), 0.12f, 20.0f);

    // The splash of each paint when a bomb lands.
    for (const BathtubColorEntry& entry : colors->bathtubColorDatabase.bathtubColorEntries) {
        // The splash takes the colour at the far end of the paint's gradient. It gets no steady
        // rate, only the burst of 16 below, and at speed 2.5 the particles cover about 1.25 to
        // 2.25 units. The system is stored next to its paint, so it can be looked up by type.
        auto* splash = Particles("Splash", root.GetTransform(), entry.gradient.Evaluate(1.0f), 0.16f, 0.0f);
        splash->GetTransform().SetLocalPosition({0.0f, 1.0f, -0.3f});
        splash->Main().loop = false;
        splash->Main().duration = 0.4f;
        splash->Main().startSpeed = 2.5f;
        splash->Emission().bursts.push_back({0.0f, 16});
        colors->bathtubParticleData.push_back({entry.waterPaint, splash});
    }

    GameObject* foam = GameObject::Create("FoamParticles", &root.GetTransform());
    colors->foamParticleTransform = &foam->GetTransform();
    for (const auto& entry : Part(layout, "foamParticles").is_array() ? Part(layout, "foamParticles") : nlohmann::json::array()) {
        // Each layout entry becomes a set of its own with one particle system, even if the same
        // foam type appears twice. The sponge sets below are built the same way.
        FoamParticleData set{asset_json::Enum(entry, "foamType", FoamType::None, BATHTUB_DATA), {}};
        set.particleSystems.push_back(Particles("Foam", foam->GetTransform(), ColorOf(entry, "color", engine::Color::White()), 0.2f, 14.0f));
        colors->foamParticleData.push_back(std::move(set));
    }
    GameObject* sponge = GameObject::Create("SpongeParticles", &root.GetTransform());
    colors->spongeParticleTransform = &sponge->GetTransform();
    for (const auto& entry : Part(layout, "spongeParticles").is_array() ? Part(layout, "spongeParticles") : nlohmann::json::array()) {
        SpongeParticleData set{asset_json::Enum(entry, "spongeType", SpongeType::None, BATHTUB_DATA), {}};
        set.particleSystems.push_back(Particles("Sponge", sponge->GetTransform(), ColorOf(entry, "color", engine::Color::White()), 0.16f, 12.0f));
        colors->spongeParticleData.push_back(std::move(set));
    }

    // The background picture a bomb brings, with its paint's particles.
    const nlohmann::json& bgPart = Part(layout, "background");
    GameObject* bg = GameObject::Create("BathBackground", &root.GetTransform());
    bg->GetTransform().SetLocalPosition(Vec3(bgPart, "position", {0.0f, 2.4f, 0.4f}));
    auto* bgController = bg->AddComponent<BathBGController>();
    bgController->sr = bg->AddComponent<engine::SpriteRenderer>();
    bgController->sr->SetSortingOrder(0);
    bgController->backgroundBGParticles = Particles("BackgroundParticles", bg->GetTransform(), engine::Color::White(), 0.2f, 6.0f);
    // Widens the emission area from the helper's 0.3 to 2.0, so the particles are spread over the
    // background instead of rising from one spot.
    bgController->backgroundBGParticles->Shape().radius = 2.0f;
    for (const auto& entry : Part(bgPart, "particles").is_array() ? Part(bgPart, "particles") : nlohmann::json::array()) {
        bgController->backgroundParticleData.push_back(
            {asset_json::Enum(entry, "waterPaintType", WaterPaintType::None, BATHTUB_DATA), Look(entry, "sprite")});
    }
    colors->bgController = bgController;

    // The floating foam shapes.
    for (const auto& entry : Part(layout, "foamShapes").is_array() ? Part(layout, "foamShapes") : nlohmann::json::array()) {
        GameObject* shapeGo = GameObject::Create("FoamShape", &root.GetTransform());
        shapeGo->GetTransform().SetLocalPosition(Vec3(entry, "position"));
        auto* shape = shapeGo->AddComponent<StaticBubble>();
        shape->toy = &tub;
        shape->foamType = asset_json::Enum(entry, "foamType", FoamType::None, BATHTUB_DATA);
        GameObject* holder = GameObject::Create("Holder", &shapeGo->GetTransform());
        auto* picture = holder->AddComponent<engine::SpriteRenderer>();
        picture->SetLook(Look(entry, "look"));
        picture->SetSortingOrder(3);
        // The picture starts at zero scale and is therefore invisible until the holder is scaled
        // up. The collider is on the parent, so it has its full size from the start.
        holder->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        shape->spriteHolderGO = holder;
        auto* box = shapeGo->AddComponent<engine::BoxCollider2D>();
        box->SetSize(Look(entry, "look").size);
        box->SetIsTrigger(true);
        shape->collider2D = box;
        shape->rigidbody2D = shapeGo->AddComponent<engine::Rigidbody2D>();
        // A kinematic body is not moved by gravity or by collisions, so the shape stays where the
        // layout or a script puts it.
        shape->rigidbody2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
        shapeGo->SetLayer(engine::layers::IGNORE_RAYCAST_LAYER);
        colors->staticBubbles.push_back(shape);
    }
    BuildWater(root, tub, *colors);
}

// Needs the colour controller to exist, since its pointer on the tub is followed without a null
// check near the end. Leaves the face paint controller on the tub for the shower head to pick up.
void BuildFollowers(GameObject& root, ToyBathtub& tub) {
    const nlohmann::json& layout = Layout();
    const int layer = static_cast<int>(Number(layout, "bubbleAreaLayer", 13.0f));
    const engine::Vector2 size = Vec(layout, "bubbleAreaSize", {0.3f, 0.3f});
    tub.faceBone = layout.value("faceBone", tub.faceBone);
    tub.bodyBone = layout.value("bodyBone", tub.bodyBone);
    tub.faceBubblesFollower = Follower("FaceBubblesFollower", root.GetTransform());
    tub.bodyBubblesFollower = Follower("BodyBubblesFollower", root.GetTransform());
    // The areas of both followers end up in the one list, face areas first. With 4 valid face
    // positions and 6 body positions, indices 0 to 3 are face and 4 to 9 are body.
    for (auto* follower : {tub.faceBubblesFollower, tub.bodyBubblesFollower}) {
        const bool face = follower == tub.faceBubblesFollower;
        for (BubbleArea* area : BubbleAreas(*follower, Part(layout, face ? "faceBubbleAreas" : "bodyBubbleAreas"), size, layer)) {
            tub.faceFollowerBubbleAreas.push_back(area);
        }
    }

    // The face shampoo layer rides on the face follower.
    const nlohmann::json& shampoo = Part(layout, "faceShampoo");
    // The controller is placed under the root, not under the follower, which starts inactive. Only
    // the pictures it drives hang on the face follower.
    GameObject* faceGo = GameObject::Create("BathFacePaint", &root.GetTransform());
    auto* face = faceGo->AddComponent<BathFacePaintController>();
    for (const auto& entry : Part(shampoo, "entries").is_array() ? Part(shampoo, "entries") : nlohmann::json::array()) {
        FaceShampooData data;
        data.shampooType = asset_json::Enum(entry, "shampooType", ShampooType::None, BATHTUB_DATA);
        data.endColor = ColorOf(entry, "endColor", engine::Color::White());
        data.maxAlpha = Number(entry, "maxAlpha", 1.0f);
        GameObject* holder = GameObject::Create("FaceShampoo" + std::string(EnumName(data.shampooType)), &tub.faceBubblesFollower->GetTransform());
        holder->GetTransform().SetLocalPosition(Vec3(shampoo, "position"));
        GameObject* picture = GameObject::Create("Picture", &holder->GetTransform());
        auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(Look(shampoo, "look"));
        // The picture starts fully transparent. The colour and the alpha limit it can reach are
        // kept in the data entry, not on the sprite.
        sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        sprite->SetSortingOrder(5);
        data.faceShampooHolders.push_back(&holder->GetTransform());
        face->faceShampooData.push_back(std::move(data));
    }
    tub.bathFacePaintController = face;
    tub.bathtubColorController->bathFacePaintController = face;

    const nlohmann::json& splats = Part(layout, "splats");
    GameObject* splatGo = GameObject::Create("ShampooSplats", &root.GetTransform());
    auto* splatter = splatGo->AddComponent<ShampooSplatsController>();
    splatter->splatTemplate = SPLAT_PREFAB;
    splatter->splatSpawnInterval = Number(splats, "interval", splatter->splatSpawnInterval);
    // The bounds read "offset" and "size" directly from the "splats" part, next to the interval
    // and the colours.
    splatter->splatBounds = Area("SplatBounds", splatGo->GetTransform(), splats, engine::layers::IGNORE_RAYCAST_LAYER);
    // BuildBathItem reads this same list for the shampoo drops, which keeps drops and splats in
    // matching colours. Here entries with the same shampoo type are all kept, whereas the item
    // ends up with a single colour.
    for (const auto& entry : Part(splats, "colors").is_array() ? Part(splats, "colors") : nlohmann::json::array()) {
        splatter->shampooSplatColorData.push_back(
            {asset_json::Enum(entry, "shampooType", ShampooType::None, BATHTUB_DATA), ColorOf(entry, "color", engine::Color::White())});
    }
    tub.shampooSplatsController = splatter;
}

// Copies the colour and face paint controllers from the tub, so both must have been built already.
// The shower head comes before the pinwheel because the pinwheel is given a pointer to it.
void BuildTools(GameObject& root, ToyBathtub& tub) {
    const nlohmann::json& layout = Layout();
    const nlohmann::json& showerPart = Part(layout, "showerHead");
    GameObject* showerGo = GameObject::Create("BathShowerHead", &root.GetTransform());
    showerGo->SetLayer(TRAY_LAYER);
    showerGo->GetTransform().SetLocalPosition(Vec3(showerPart, "position", {1.9f, 3.2f, -0.3f}));
    auto* shower = showerGo->AddComponent<BathShowerHead>();
    GameObject* head = GameObject::Create("Pivot", &showerGo->GetTransform());
    auto* headSprite = head->AddComponent<engine::SpriteRenderer>();
    headSprite->SetLook(Look(showerPart, "look"));
    headSprite->SetSortingOrder(8);
    // The click box is on the shower head's root and has the size of the picture, which hangs on
    // the pivot child. Turning the pivot therefore leaves the click box in place.
    showerGo->AddComponent<engine::BoxCollider2D>()->SetSize(Look(showerPart, "look").size);
    shower->pivot = &head->GetTransform();
    shower->bathtub = &tub;
    shower->colorController = tub.bathtubColorController;
    shower->facePaintController = tub.bathFacePaintController;
    shower->washOffAnimationTime = Number(showerPart, "washOffAnimationTime", shower->washOffAnimationTime);
    // Walks over the addresses of the two fields, so one body creates both water systems and
    // stores each in its own field. Gravity of 1 makes the drops fall, unlike the helper's default
    // effect.
    for (auto** water : {&shower->waterParticles, &shower->waterParticles2}) {
        *water = Particles("Water", showerGo->GetTransform(), engine::Color::FromHtml("#81D4FA").value_or(engine::Color::Blue()), 0.1f, 30.0f);
        (*water)->Main().gravityModifier = 1.0f;
        (*water)->Shape().radius = 0.15f;
    }
    shower->clickParticles = Particles("Click", showerGo->GetTransform(), engine::Color::White(), 0.1f, 0.0f);
    shower->clickParticles->Main().loop = false;
    shower->clickParticles->Emission().bursts.push_back({0.0f, 8});
    tub.bathShowerHead = shower;

    const nlohmann::json& pinPart = Part(layout, "pinwheel");
    GameObject* pinGo = GameObject::Create("BathPinwheel", &root.GetTransform());
    pinGo->SetLayer(TRAY_LAYER);
    pinGo->GetTransform().SetLocalPosition(Vec3(pinPart, "position", {-2.2f, 2.4f, -0.3f}));
    auto* pinwheel = pinGo->AddComponent<BathPinwheel>();
    GameObject* blades = GameObject::Create("Blades", &pinGo->GetTransform());
    auto* bladesSprite = blades->AddComponent<engine::SpriteRenderer>();
    bladesSprite->SetLook(Look(pinPart, "look"));
    bladesSprite->SetSortingOrder(8);
    // The stick is a child of the blades, so it follows their movement. Order 7 against 8 draws it
    // behind them.
    auto* stick = GameObject::Create("Stick", &blades->GetTransform())->AddComponent<engine::SpriteRenderer>();
    stick->SetLook(Look(pinPart, "stick"));
    stick->SetSortingOrder(7);
    auto* area = pinGo->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(Number(pinPart, "colliderRadius", 0.4f));
    pinwheel->pivot = blades;
    pinwheel->collider2D = area;
    pinwheel->bathTransform = &root.GetTransform();
    pinwheel->bathtub = &tub;
    pinwheel->showerHead = shower;
    pinwheel->closestDistanceToTarget = Number(pinPart, "closestDistanceToTarget", pinwheel->closestDistanceToTarget);
    // The loop copies each tuple, but slot is a pointer to the pinwheel's field, so the assignment
    // still reaches the pinwheel. Both tuples must deduce to the same type for the braced list to
    // compile, so the two fields need the same pointer type. By default the points lie at (-1, 1)
    // and (1, 1).
    for (auto [name, x, slot] : {std::tuple{"WindLeft", Number(pinPart, "left", -1.0f), &pinwheel->leftBabyAnimTransform},
                                 std::tuple{"WindRight", Number(pinPart, "right", 1.0f), &pinwheel->rightBabyAnimTransform}}) {
        GameObject* point = GameObject::Create(name, &root.GetTransform());
        point->GetTransform().SetLocalPosition({x, 1.0f, 0.0f});
        *slot = &point->GetTransform();
    }
    GameObject* aim = GameObject::Create("WindTarget", &root.GetTransform());
    const engine::Vector2 target = Vec(pinPart, "target", {0.0f, 1.2f});
    aim->GetTransform().SetLocalPosition({target.x, target.y, 0.0f});
    pinwheel->target = &aim->GetTransform();
    auto* sparkles = Particles("Sparkles", blades->GetTransform(), engine::Color::FromHtml("#FFF59D").value_or(engine::Color::Yellow()), 0.1f, 16.0f);
    pinwheel->particleSystems.push_back(sparkles);
    // The shower head and the pinwheel point at each other, so this half of the link can only be
    // set once both exist.
    shower->pinwheel = pinwheel;
    tub.bathPinwheel = pinwheel;
}

// Needs tub.activityCenterPos to hold its final value, because the tray's place is worked out from
// it once, here.
void BuildTray(GameObject& root, ToyBathtub& tub) {
    const nlohmann::json& trayPart = Part(Layout(), "tray");
    GameObject* trayObject = GameObject::Create("BathTray", &root.GetTransform());
    const engine::Vector3 offset = Vec3(trayPart, "offset", {0.0f, 3.0f, -0.5f});
    // Only x and y are relative to the activity centre; z comes from the offset alone. A centre of
    // (1, 0.5) with the default offset puts the tray at (1, 3.5, -0.5).
    trayObject->GetTransform().SetLocalPosition({tub.activityCenterPos.x + offset.x, tub.activityCenterPos.y + offset.y, offset.z});
    auto* tray = trayObject->AddComponent<BathItemManager>();
    tray->itemTemplate = BATH_ITEM_PREFAB;
    tray->animateTime = Number(trayPart, "animateTime", tray->animateTime);
    // BuildBathItem reads the same key for the item's defaultScale. Without the key the tray uses
    // 0.8 while the item keeps its own default, so the two agree for certain only when the layout
    // sets it.
    const float itemScale = Number(trayPart, "itemScale", 0.8f);
    tray->itemScale = {itemScale, itemScale, itemScale};
    for (const auto& slot : trayPart.value("slots", nlohmann::json::array())) {
        // Vec3 looks a value up by key, but a slot is a bare list element, so it is wrapped in a
        // one-key object first. The order of the slots becomes the order of itemPositions.
        tray->itemPositions.push_back(Vec3(nlohmann::json{{"p", slot}}, "p"));
    }
    TrayItemParts::PageButtons(trayObject->GetTransform(), Part(trayPart, "pageButtons"), TRAY_LAYER, *tray);
    // The drag parent is a sibling of the tray, not its child, so what is placed under it doesn't
    // move or switch off with the tray.
    GameObject* dragParent = GameObject::Create("BathDragParent", &root.GetTransform());
    tray->dragParentTransform = &dragParent->GetTransform();
    // Switched off only after its buttons and slots are in place; the tub keeps the pointer,
    // through which it can be switched on.
    trayObject->SetActive(false);
    tub.bathItemManager = tray;
    tub.data = BathItemData::LoadAll("data/bath/BathItems");
}

// The order of steps matters: the tub's own fields are set first because the tray reads the
// activity centre, and the four helpers at the end use pointers left by the ones before them.
void BuildBathtub(GameObject& root) {
    const nlohmann::json& layout = Layout();
    auto* tub = root.AddComponent<ToyBathtub>();
    // Runs before the bath's fields are read, so the values below win if both set the same one.
    BuildPlaceholderToy(root, *tub, layout);
    tub->activityCenterPos = Vec(layout, "activityCenterPos", tub->activityCenterPos);
    tub->activityXBounds = Vec(layout, "activityXBounds", tub->activityXBounds);
    tub->zoomAmount = Number(layout, "zoomAmount", tub->zoomAmount);
    tub->zoomAspectRatio = Number(layout, "zoomAspectRatio", tub->zoomAspectRatio);
    tub->analyticsKey = layout.value("analyticsKey", std::string("Bath"));

    const animation_json::Reader read{BATHTUB_DATA};
    tub->specialAnimation = read.Ani(layout, "specialAnimation");
    // These two animations are given their own track constants, while the other animations are
    // read through the reader. Each track stays tied to its key: animation1 to WIND_TRACK_1,
    // animation2 to WIND_TRACK_2.
    tub->animation1 = SpineAni(AnimationReferenceAsset::Named(layout.value("animation1", std::string())), ToyBathtub::WIND_TRACK_1);
    tub->animation2 = SpineAni(AnimationReferenceAsset::Named(layout.value("animation2", std::string())), ToyBathtub::WIND_TRACK_2);
    tub->idleAnims = read.AniList(layout, "idleAnims");
    tub->reactionAnims = read.AniList(layout, "reactionAnims");

    BuildColorController(root, *tub);
    BuildFollowers(root, *tub);
    BuildTools(root, *tub);
    BuildTray(root, *tub);
}

}  // namespace

// A name that is already registered is left alone, so a second call changes nothing and an earlier
// builder under the same name is kept.
void Register() {
    if (!engine::Prefabs::Has(BATH_ITEM_PREFAB)) engine::Prefabs::Register(BATH_ITEM_PREFAB, BuildBathItem);
    if (!engine::Prefabs::Has(SPLAT_PREFAB)) engine::Prefabs::Register(SPLAT_PREFAB, BuildSplat);
    const nlohmann::json& groups = Part(Layout(), "bubbleGroups");
    for (std::size_t i = 0; groups.is_array() && i < groups.size(); ++i) {
        const std::string name = BUBBLE_GROUP_PREFAB + std::to_string(i);
        // The group is copied, and copied again into the lambda, so the builder can run long after
        // this loop without a reference into the layout.
        const nlohmann::json group = groups[i];
        if (!engine::Prefabs::Has(name)) engine::Prefabs::Register(name, [group](GameObject& root) { BuildBubbleGroup(root, group); });
    }
    if (!engine::Prefabs::Has(BATHTUB_PREFAB)) engine::Prefabs::Register(BATHTUB_PREFAB, BuildBathtub);
}

}  // namespace BathPrefabs
