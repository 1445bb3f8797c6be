/*
 * Turns chunk descriptions from JSON into templates, and templates into game objects that scroll.
 * Load reads and parses a template, the builders in ChunkObjects create the objects with plain
 * rectangles of the right size, and GroundChunkObject::Init then swaps in the stage's pictures and
 * asks the manager for collectibles. Positions in a template are relative to the chunk's root, and
 * the ground strip is centred on y 0, so its surface lies at half of EDGE_SIZE_Y. Tags and trigger
 * flags on the colliders carry the meaning of each part over to the vehicle code.
 */
#include "game/minigames/runner/track/ChunkObjects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/minigames/runner/data/RunnerAssets.h"
#include "game/minigames/runner/data/RunnerRandom.h"
#include "game/minigames/runner/ride/Vehicles.h"
#include "game/minigames/runner/track/ChunkManager.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

// Sorting orders of the runner's world, back to front.
constexpr int ORDER_BACKGROUND = -40;
// CreateBackground counts its layers up from ORDER_BACKGROUND, so a chunk with more than 40 layers
// would reach this order.
constexpr int ORDER_GROUND = 0;
// One above the ground, so an edge covers the end of the strip beneath it.
constexpr int ORDER_EDGE = 1;
constexpr int ORDER_OBSTACLE = 2;
// In front of everything else built here, so the mask covers the place where two stages meet.
constexpr int ORDER_MASK = 12;

constexpr float GAP_HOLE_DEPTH = 3.0f;
constexpr float GAP_HOLE_TOP_BELOW_GROUND = 0.3f;

std::vector<ChunkPicture> Pictures(const json& list, std::string_view path) {
    std::vector<ChunkPicture> pictures;
    // Anything but an array counts as an empty list. The chosen value is a temporary that the loop
    // keeps alive until it ends.
    for (const auto& part : list.is_array() ? list : json::array()) {
        ChunkPicture picture;
        picture.position = PrefabLayout::Vec3(part, "position");
        std::string why;
        auto look = part.contains("look") ? engine::PlaceholderLook::FromJson(part["look"], &why) : std::nullopt;
        if (!look) {
            // A picture without a usable look is logged and left out, and the others are kept. The
            // reason is empty when the key is absent, so the message then ends without one.
            engine::Log::Error("Runner: a picture of \"" + std::string(path) + "\" has no look" + (why.empty() ? "" : ": " + why));
            continue;
        }
        picture.look = *look;
        pictures.push_back(picture);
    }
    return pictures;
}

// A negative defaultY asks for a box standing on the ground: one 1.2 high gets y = EDGE_SIZE_Y / 2
// + 0.6. A "y" in the JSON always wins, even a negative one.
ChunkTemplate::Box BoxOf(const json& part, float defaultY) {
    ChunkTemplate::Box box;
    box.size = PrefabLayout::Vec(part, "size", {1.0f, 1.0f});
    const float bottom = GroundChunkObject::EDGE_SIZE_Y * 0.5f;
    box.position = {PrefabLayout::Number(part, "x", 0.0f), PrefabLayout::Number(part, "y", defaultY < 0.0f ? bottom + box.size.y * 0.5f : defaultY)};
    return box;
}

engine::SpriteRenderer* Picture(GameObject& go, const engine::PlaceholderLook& look, int order) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return sprite;
}

engine::BoxCollider2D* Box(GameObject& go, Vector2 size, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// Places the object relative to its parent at z 0; without a tag argument the tag isn't touched.
GameObject* Child(const std::string& name, engine::Transform& parent, Vector2 at, const char* tag = nullptr) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
    if (tag) go->SetTag(tag);
    return go;
}

// A picture of the stage's look at the renderer's present size (sprite changes keep the drawing size).
void Show(engine::SpriteRenderer* sprite, const engine::PlaceholderLook& look) {
    if (sprite == nullptr) return;
    // The size is read before SetLook replaces the look, and it goes into a copy because the
    // stage's look is shared by many renderers.
    const Vector2 size = sprite->Size();
    engine::PlaceholderLook sized = look;
    sized.size = size;
    sprite->SetLook(sized);
}

}  // namespace

// --- descriptions -------------------------------------------------------------------------------

std::shared_ptr<const ChunkTemplate> ChunkTemplate::FromJson(const json& json, std::string_view path, std::string* error) {
    // Being something other than an object is the one failure reported through error; absent keys
    // give empty lists and default values. The parameter hides the type's name, yet json::array()
    // still means the type, since lookup before :: skips variables.
    if (!json.is_object()) {
        if (error) *error = "\"" + std::string(path) + "\" is not an object";
        return nullptr;
    }
    auto chunk = std::make_shared<ChunkTemplate>();
    chunk->path = std::string(path);
    for (const auto& part : json.value("layers", json::array())) {
        Layer layer;
        layer.parallax = PrefabLayout::Number(part, "parallax", 0.0f);
        layer.x = PrefabLayout::Number(part, "x", 0.0f);
        layer.pictures = Pictures(part.value("pictures", json::array()), path);
        chunk->layers.push_back(std::move(layer));
    }
    // Both keys hold spans of the same form, so one loop reads them and the key picks the list.
    for (const char* key : {"ground", "gaps"}) {
        for (const auto& part : json.value(key, json::array())) {
            Span span{PrefabLayout::Number(part, "x", 0.0f), PrefabLayout::Number(part, "width", 1.0f)};
            (std::string_view(key) == "ground" ? chunk->ground : chunk->gaps).push_back(span);
        }
    }
    for (const auto& part : json.value("edges", json::array())) {
        // Direction 1 marks a left edge and other values a right one, as InitRenderers reads them.
        chunk->edges.push_back({PrefabLayout::Number(part, "x", 0.0f), part.value("direction", 1), part.value("isConnection", true)});
    }
    for (const auto& part : json.value("obstacles", json::array())) chunk->obstacles.push_back(BoxOf(part, -1.0f));
    // Without its own "y" a duck bar also rests on the ground, so one meant to hang higher has to
    // state its height.
    for (const auto& part : json.value("duckBars", json::array())) chunk->duckBars.push_back(BoxOf(part, -1.0f));
    // The finish is a single object in the JSON but is kept as a list, so CreateGround treats it
    // like the other boxes.
    if (json.contains("finish")) chunk->finish.push_back(BoxOf(json["finish"], -1.0f));
    for (const auto& part : json.value("spawnPoints", json::array())) {
        chunk->spawnPoints.push_back({PrefabLayout::Vec3(part, "position"), part.value("powerups", false)});
    }
    chunk->pictures = Pictures(json.value("pictures", json::array()), path);
    chunk->duckBarLook = PrefabLayout::Look(json, "duckBarLook", {.shape = engine::Shape::RoundedRectangle, .color = engine::Color(0.55f, 0.35f, 0.2f, 1.0f)});
    chunk->finishLook = PrefabLayout::Look(json, "finishLook", {.shape = engine::Shape::Rectangle, .color = engine::Color(1.0f, 1.0f, 1.0f, 0.8f)});
    return chunk;
}

std::shared_ptr<const ChunkTemplate> ChunkTemplate::Load(std::string_view path, std::string* error) {
    // An empty path is told apart from a missing resource, so the message shows whether the
    // chunk's data or the file is at fault.
    if (path.empty()) {
        if (error) *error = "no chunkTemplateLoadPath";
        return nullptr;
    }
    auto json = engine::Resources::LoadJson(path);
    if (!json) {
        if (error) *error = "\"" + std::string(path) + "\" is missing";
        return nullptr;
    }
    return FromJson(*json, path, error);
}

// --- movable objects ----------------------------------------------------------------------------

void BaseMovableObject::Move(float amount) {
    engine::Transform& t = GetTransform();
    Vector3 at = t.Position();
    at.x += amount;
    t.SetPosition(at);
}

// The offset shifts the test from the centre to the right edge: with offset 5 and limit -17.8125 a
// chunk at x -24 has passed (-19), while one at -22 has not (-17).
bool BaseMovableObject::HasMovedPastPositionX(float x) const { return GetTransform().Position().x + despawnOffset < x; }

void BaseMovableObject::Despawn() { engine::Object::Destroy(&GetGameObject()); }

// Works on the local position, so the shift comes on top of the movement of the chunk's root.
void ChunkLayer::MoveLayer(float amount) const {
    engine::Transform* parent = layerParent.Get();
    if (parent == nullptr) return;
    Vector3 at = parent->LocalPosition();
    at.x += amount;
    parent->SetLocalPosition(at);
}

void BackgroundChunkObject::Move(float amount) {
    BaseMovableObject::Move(amount);
    // The layer is pushed back by a share of the root's step: for a step of -0.2 and parallax 0.5
    // it gains 0.1 locally and so moves -0.1 in the world. Parallax 0 follows the ground, and 1
    // stands still.
    for (const ChunkLayer& layer : chunkLayers) layer.MoveLayer(-layer.ParalaxAmount() * amount);
}

void BackgroundChunkObject::Despawn() {
    // The layers point at child transforms that go with the root, so they are dropped first and a
    // late Move finds none.
    chunkLayers.clear();
    BaseMovableObject::Despawn();
}

// Gives the largest local x of the layers, which is the x from the template plus the drift added
// by Move. It starts from 0, so layers shifted left don't count.
float BackgroundChunkObject::GetBiggestLayerOffset() const {
    float biggest = 0.0f;
    for (const ChunkLayer& layer : chunkLayers) {
        if (engine::Transform* parent = layer.LayerParent()) biggest = std::max(biggest, parent->LocalPosition().x);
    }
    return biggest;
}

float BackgroundChunkObject::GetBiggestParalax() const {
    float biggest = 0.0f;
    for (const ChunkLayer& layer : chunkLayers) biggest = std::max(biggest, layer.ParalaxAmount());
    return biggest;
}

void GroundChunkObject::Init(ChunkManager& manager, bool connectsWithPrevious, bool connectsWithNext) {
    // Without a stage the plain rectangles stay. Spawning is still requested, and the manager
    // decides whether it is time for collectibles.
    if (const RunnerStage* stage = manager.CurrentStage()) InitRenderers(connectsWithPrevious, connectsWithNext, *stage);
    manager.SpawnCollectibles(spawnPoints, GetTransform());
}

void GroundChunkObject::InitRenderers(bool connectsWithPrevious, bool connectsWithNext, const RunnerStage& stage) {
    for (auto& ground : groundRenderers) Show(ground.Get(), stage.groundSprites[0]);
    for (auto& obstacle : obstacleRenderers) {
        // With no sprites in the stage the obstacles keep their plain look and nothing is drawn
        // from the random stream. Otherwise each obstacle picks its own picture.
        if (stage.obstacleSprites.empty()) break;
        Show(obstacle.Get(), stage.obstacleSprites[static_cast<std::size_t>(RunnerRandom::Stream().Range(0, static_cast<int>(stage.obstacleSprites.size())))]);
    }
    for (auto& gap : gapRenderers) {
        if (stage.gapSprites.empty()) break;
        Show(gap.Get(), stage.gapSprites[static_cast<std::size_t>(RunnerRandom::Stream().Range(0, static_cast<int>(stage.gapSprites.size())))]);
    }
    for (EdgeRenderer& edge : edgeRenderers) {
        const bool left = edge.direction == 1;
        // A joined edge uses the middle sprite, so the strip runs on without a visible end. An
        // edge with isConnection false, such as one beside a gap, shows end sprite 1 on the left
        // or 2 on the right whatever the neighbours are.
        const bool joined = edge.isConnection && ((left && connectsWithPrevious) || (!left && connectsWithNext));
        Show(edge.spriteRenderer.Get(), stage.groundSprites[joined ? 0 : (left ? 1 : 2)]);
    }
}

// Collider and picture must get the same width, or the ground seen and the ground hit would
// differ. Both grow to either side of the centre, so the root has to stand in the middle of the
// stretch.
void DynamicGroundChunkObject::SetSize(float width) {
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(boxCollider.Get())) box->SetSize({width, box->Size().y});
    if (!groundRenderers.empty()) {
        if (engine::SpriteRenderer* sprite = groundRenderers.front().Get()) sprite->SetSize({width, EDGE_SIZE_Y});
    }
}

// --- builders -----------------------------------------------------------------------------------

namespace ChunkObjects {

BackgroundChunkObject* CreateBackground(const ChunkTemplate& chunk, const Vector3& position, engine::Transform* parent) {
    GameObject* root = GameObject::Create("BackgroundChunk", parent);
    root->GetTransform().SetPosition(position);
    auto* object = root->AddComponent<BackgroundChunkObject>();
    int order = ORDER_BACKGROUND;
    for (const ChunkTemplate::Layer& layer : chunk.layers) {
        // Each layer has its own holder, so MoveLayer can shift all its pictures by moving one
        // transform.
        GameObject* holder = Child("Layer", root->GetTransform(), {layer.x, 0.0f});
        for (const ChunkPicture& picture : layer.pictures) {
            GameObject* go = GameObject::Create("Picture", &holder->GetTransform());
            go->GetTransform().SetLocalPosition(picture.position);
            Picture(*go, picture.look, order);
        }
        object->chunkLayers.push_back({&holder->GetTransform(), layer.parallax});
        // Layers listed later in the template are drawn in front of earlier ones.
        ++order;
    }
    return object;
}

GroundChunkObject* CreateGround(const ChunkTemplate& chunk, const Vector3& position, engine::Transform* parent) {
    GameObject* root = GameObject::Create("GroundChunk", parent);
    root->GetTransform().SetPosition(position);
    auto* object = root->AddComponent<GroundChunkObject>();
    engine::Transform& at = root->GetTransform();
    const float h = GroundChunkObject::EDGE_SIZE_Y;
    // These rectangles matter for their size: when Init puts on the stage's pictures, Show keeps
    // the drawing size set here.
    const engine::PlaceholderLook plain{.shape = engine::Shape::Rectangle};
    for (const ChunkTemplate::Span& span : chunk.ground) {
        GameObject* go = Child("Ground", at, {span.x, 0.0f}, VehicleBase::GROUND_TAG);
        engine::PlaceholderLook look = plain;
        look.size = {span.width, h};
        object->groundRenderers.emplace_back(Picture(*go, look, ORDER_GROUND));
        Box(*go, {span.width, h}, false);
    }
    for (const ChunkTemplate::Edge& edge : chunk.edges) {
        // Edges are drawn but have no collider; the solid ground comes from the spans alone.
        GameObject* go = Child("Edge", at, {edge.x, 0.0f});
        engine::PlaceholderLook look = plain;
        look.size = {GroundChunkObject::EDGE_SIZE_X, h};
        object->edgeRenderers.push_back({Picture(*go, look, ORDER_EDGE), edge.isConnection, edge.direction});
    }
    for (const ChunkTemplate::Box& box : chunk.obstacles) {
        GameObject* go = Child("Obstacle", at, box.position, VehicleBase::OBSTACLE_TAG);
        engine::PlaceholderLook look = plain;
        look.size = box.size;
        object->obstacleRenderers.emplace_back(Picture(*go, look, ORDER_OBSTACLE));
        Box(*go, box.size, false);
    }
    for (const ChunkTemplate::Span& gap : chunk.gaps) {
        GameObject* picture = Child("GapPicture", at, {gap.x, 0.0f});
        engine::PlaceholderLook look = plain;
        look.size = {gap.width, h};
        object->gapRenderers.emplace_back(Picture(*picture, look, ORDER_GROUND));
        // The hole: its top lies a little below the ground, so a vehicle that drops in meets it.
        const float top = h * 0.5f - GAP_HOLE_TOP_BELOW_GROUND;
        // The centre lies half the depth below the top: 0.3 and then 1.5 under the surface.
        GameObject* hole = Child(VehicleBase::HOLE_NAME, at, {gap.x, top - GAP_HOLE_DEPTH * 0.5f}, VehicleBase::OBSTACLE_TAG);
        // Slightly narrower than the gap, so the hole stays 0.05 clear of the ground on each side:
        // a gap of 2 gives 1.9. The lower bound keeps a very narrow gap from getting a zero or
        // negative width.
        Box(*hole, {std::max(0.1f, gap.width - 0.1f), GAP_HOLE_DEPTH}, false);
    }
    for (const ChunkTemplate::Box& bar : chunk.duckBars) {
        GameObject* go = Child("DuckBar", at, bar.position, GroundVehicle::DUCK_TAG);
        engine::PlaceholderLook look = chunk.duckBarLook;
        look.size = bar.size;
        Picture(*go, look, ORDER_OBSTACLE);
        // A trigger, so the bar reports contact without blocking the vehicle. It isn't listed
        // among the obstacle renderers, so the stage's sprites don't replace its own look.
        Box(*go, bar.size, true);
    }
    for (const ChunkTemplate::Box& line : chunk.finish) {
        GameObject* go = Child("Finish", at, line.position, VehicleBase::FINISH_TAG);
        engine::PlaceholderLook look = chunk.finishLook;
        look.size = line.size;
        Picture(*go, look, ORDER_OBSTACLE);
        Box(*go, line.size, true);
    }
    for (const ChunkPicture& picture : chunk.pictures) {
        GameObject* go = GameObject::Create("Picture", &at);
        // Sets the whole position, including z, which Child would have fixed at 0.
        go->GetTransform().SetLocalPosition(picture.position);
        Picture(*go, picture.look, ORDER_EDGE);
    }
    // Just the points are copied here; coins and power-ups appear when Init hands them to the
    // manager.
    for (const ChunkTemplate::SpawnPoint& point : chunk.spawnPoints) object->spawnPoints.push_back({point.position, point.powerups});
    return object;
}

// Builds a strip one unit wide that SetSize stretches afterwards. It has no edges or spawn points,
// so Init gives it a picture but no collectibles.
DynamicGroundChunkObject* CreateDynamicGround(const Vector3& position, engine::Transform* parent) {
    GameObject* root = GameObject::Create("PlainGround", parent);
    root->GetTransform().SetPosition(position);
    auto* object = root->AddComponent<DynamicGroundChunkObject>();
    GameObject* go = Child("Ground", root->GetTransform(), {0.0f, 0.0f}, VehicleBase::GROUND_TAG);
    const engine::PlaceholderLook look{.shape = engine::Shape::Rectangle, .size = {1.0f, GroundChunkObject::EDGE_SIZE_Y}};
    object->groundRenderers.emplace_back(Picture(*go, look, ORDER_GROUND));
    // Keeping the collider here is what lets SetSize widen it later.
    object->boxCollider = Box(*go, {1.0f, GroundChunkObject::EDGE_SIZE_Y}, false);
    return object;
}

BaseMovableObject* CreateMask(const engine::PlaceholderLook& look, const Vector3& position, engine::Transform* parent) {
    GameObject* root = GameObject::Create("TransitionMask", parent);
    root->SetTag(VehicleBase::MASK_TAG);
    root->GetTransform().SetPosition(position);
    Picture(*root, look, ORDER_MASK);
    // The trigger covers half the picture's width, at least 0.5, so a mask 12 wide gets 6. The
    // height of 40 means a vehicle touches it whether it is on the ground or in the air.
    Box(*root, {std::max(0.5f, look.size.x * 0.5f), 40.0f}, true);
    return root->AddComponent<BaseMovableObject>();
}

}  // namespace ChunkObjects
