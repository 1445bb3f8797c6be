// The builders of the objects the player plays with directly, from their layout assets:
// the ball ("Toys/Ball", the main room's jumper toy: its body, its bouncy collider and its
// picture), the ball pit ("BallPit": the tub, its walls and bottom, and its balls) and the
// instrument ("Instrument": a frame with one tappable key per note). The main room's scene
// places the pit and the instrument.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/lerp/LerpScale.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/simple/ToyBall.h"

using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec3;

namespace {

// Keys absent from the layout keep the engine's default values. One "friction" number serves both
// the moving and the resting case. With Maximum the larger bounciness of the two touching bodies
// counts: a ball of 0.8 on a floor of 0.1 bounces with 0.8, so the floor needs no bouncy material
// of its own.
engine::PhysicMaterial MaterialOf(const nlohmann::json& part) {
    engine::PhysicMaterial material;
    material.dynamicFriction = Number(part, "friction", material.dynamicFriction);
    material.staticFriction = material.dynamicFriction;
    material.bounciness = Number(part, "bounciness", material.bounciness);
    material.bounceCombine = engine::PhysicMaterialCombine::Maximum;
    return material;
}

// Shared by the toy ball and the pit's balls, each passing its own part of the layout. Rotation is
// frozen, so the picture stays upright and the collider's raised centre stays straight above the
// origin; ToyBall shifts along the body's up direction and relies on that.
engine::Rigidbody* Body(engine::GameObject& object, const nlohmann::json& layout) {
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->SetMass(Number(layout, "mass", 1.0f));
    body->SetDrag(Number(layout, "drag", 0.0f));
    body->SetSleepThreshold(Number(layout, "sleepThreshold", engine::Rigidbody::DEFAULT_SLEEP_THRESHOLD));
    body->SetFreezeRotation(true);
    return body;
}

// Fills in a ToyBall that is already on `root`. The offset is worked out first, because the
// picture, the collider and the touch area are all placed by it and must agree.
void BuildBall(engine::GameObject& root, ToyBall& ball, const nlohmann::json& layout) {
    const float radius = Number(layout, "radius", 0.4f);
    ball.offset = layout.value("offset", true);
    // With the default radius of 0.4 and no "offsetY", the middle sits 0.4 above the origin, so
    // the ball's lowest point is the origin itself. Without the offset the height is 0 and the
    // origin is the middle.
    ball.offsetY = ball.offset ? Number(layout, "offsetY", radius) : 0.0f;
    ball.impulse = Number(layout, "impulse", ball.impulse);
    ball.maxThrowVelocity = Number(layout, "maxThrowVelocity", ball.maxThrowVelocity);
    ball.pMat = MaterialOf(Part(layout, "material"));

    engine::GameObject* picture = PrefabLayout::SpritePart("BallPicture", root.GetTransform(), layout);
    picture->GetTransform().SetLocalPosition({0.0f, ball.offsetY, 0.0f});
    // Kept so that a drag can move the picture together with the collider's centre.
    ball.pivotTransform = &picture->GetTransform();

    ball.rb = Body(root, layout);
    ball.sphereCollider = root.AddComponent<engine::SphereCollider>();
    ball.sphereCollider->SetRadius(radius);
    ball.sphereCollider->SetCenter({0.0f, ball.offsetY, 0.0f});
    // The ball keeps its own copy in pMat as well, because a drag takes the material off the
    // collider and the release puts it back.
    ball.sphereCollider->SetMaterial(ball.pMat);

    // The touch area covers the picture (the ball's middle, above its origin).
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetOffset({0.0f, ball.offsetY});
    // The default is the box around the ball: 0.8 by 0.8 for a radius of 0.4.
    area->SetSize(PrefabLayout::Vec(layout, "touchSize", {2.0f * radius, 2.0f * radius}));
    auto* collideable = root.AddComponent<Collideable>();
    // The link goes both ways: the touch area reports to the ball, and the ball can find its area.
    collideable->touchable = &ball;
    ball.collideable = collideable;
}

// The pit's balls, walls and bottom touch only one another: creatures walking past, a
// thrown creature and the room's floor pass through the tub as if it were painted.
constexpr int PIT_LAYER = 14;

// A static box of the layout's "center" and "size" on a child of `parent`.
void Wall(engine::Transform& parent, const std::string& name, const nlohmann::json& part) {
    engine::GameObject* wall = engine::GameObject::Create(name, &parent);
    wall->SetLayer(PIT_LAYER);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetCenter(Vec3(part, "center", {}));
    box->SetSize(Vec3(part, "size", {0.2f, 1.0f, 2.0f}));
}

// Sets up the pictures, the centre point and the layer rules before the balls, since each ball is
// handed the centre and the list of looks as it is made.
void BuildBallPit(engine::GameObject& root, const nlohmann::json& layout) {
    engine::Transform& base = root.GetTransform();
    PrefabLayout::SpritePart("PitBack", base, Part(layout, "back"));
    PrefabLayout::SpritePart("PitFront", base, Part(layout, "front"));
    engine::GameObject* centre = engine::GameObject::Create("PitCentre", &base);
    // Balls measure their distance from this point and are put back relative to it. With the
    // default z of -0.75, the return offset of (x, 1, 0.75) lands at z 0 of the pit, one unit
    // above its origin.
    centre->GetTransform().SetLocalPosition(Vec3(layout, "centre", {0.0f, 0.0f, -0.75f}));
    // Of the 32 layers only PIT_LAYER is skipped, which leaves pit parts colliding with each
    // other. The rule belongs to the physics as a whole, not to this pit, so building a second pit
    // sets the same pairs again.
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != PIT_LAYER) engine::Physics::IgnoreLayerCollision(PIT_LAYER, layer);
    }
    Wall(base, "PitWallLeft", Part(layout, "wallLeft"));
    Wall(base, "PitWallRight", Part(layout, "wallRight"));
    Wall(base, "PitBottom", Part(layout, "bottom"));

    std::vector<engine::PlaceholderLook> looks;
    for (const nlohmann::json& look : layout.value("ballLooks", nlohmann::json::array())) {
        // Look reads a named key of an object, while the list holds bare values; each is wrapped
        // in a one-key object first. The positions below are wrapped for Vec3 in the same way.
        looks.push_back(PrefabLayout::Look({{"look", look}}, "look"));
    }
    const nlohmann::json& balls = Part(layout, "balls");
    const float radius = Number(balls, "radius", 0.18f);
    const engine::PhysicMaterial material = MaterialOf(balls);
    int index = 0;
    for (const nlohmann::json& at : balls.value("positions", nlohmann::json::array())) {
        // Names count up in layout order: PitBall0, PitBall1 and so on.
        engine::GameObject* object = engine::GameObject::Create("PitBall" + std::to_string(index++), &base);
        object->SetLayer(PIT_LAYER);
        object->GetTransform().SetLocalPosition(PrefabLayout::Vec3({{"p", at}}, "p", {}));
        auto* ball = object->AddComponent<BallPitBall>();
        ball->mr = object->AddComponent<engine::SpriteRenderer>();
        // Shown until the ball's Start draws one from `mats`. With an empty list no look is set
        // here, and Start leaves it so.
        if (!looks.empty()) ball->mr->SetLook(looks.front());
        ball->mats = looks;
        ball->pit = &centre->GetTransform();
        // Mass, drag and sleep threshold come from the "balls" part, so they are the same for each
        // ball. The constraints set next include the rotation freeze again, so it isn't lost.
        ball->rb = Body(*object, balls);
        // The pit's balls move across and up only, so they stay in the tub's depth.
        ball->rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionZ);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetMaterial(material);
    }
}

// Each entry of "notes" becomes one key with its own picture, clip and touch area, while the pulse
// settings are read from the top of the layout and shared.
void BuildInstrument(engine::GameObject& root, const nlohmann::json& layout) {
    engine::Transform& base = root.GetTransform();
    PrefabLayout::SpritePart("InstrumentFrame", base, Part(layout, "frame"));
    int index = 0;
    for (const nlohmann::json& key : layout.value("notes", nlohmann::json::array())) {
        engine::GameObject* object = PrefabLayout::SpritePart("InstrumentNote" + std::to_string(index++), base, key);
        auto* note = object->AddComponent<InstrumentNote>();
        const std::string clip = key.value("clip", std::string());
        // A key without a clip keeps a null clipNote: it still puffs and pulses when tapped, but
        // makes no sound.
        if (!clip.empty()) note->clipNote = engine::AudioClip::Load(clip);
        note->lerpScale = object->AddComponent<LerpScale>();
        // A missing setting falls back to the value the new component came with.
        note->lerpScale->pulsateSpeed = Number(layout, "pulsateSpeed", note->lerpScale->pulsateSpeed);
        note->lerpScale->scaleIncrease = Number(layout, "scaleIncrease", note->lerpScale->scaleIncrease);
        auto* area = object->AddComponent<engine::BoxCollider2D>();
        // Taken from the same "look" as the picture, so the area to tap follows the drawn size.
        area->SetSize(PrefabLayout::Look(key, "look").size);
        note->myCollider = area;
        object->AddComponent<Collideable>()->touchable = note;
    }
}

}  // namespace

// Each name is registered only if it is not taken yet, so calling this again changes nothing. The
// layouts are loaded inside the builders, when an object is built, not at registration.
void RegisterTouchObjectPrefabs() {
    if (!engine::Prefabs::Has("Toys/Ball")) {
        engine::Prefabs::Register("Toys/Ball", [](engine::GameObject& root) {
            auto* ball = root.AddComponent<ToyBall>();
            BuildBall(root, *ball, PrefabLayout::Load("data/toys/Ball"));
        });
    }
    if (!engine::Prefabs::Has(BALL_PIT_PREFAB)) {
        engine::Prefabs::Register(BALL_PIT_PREFAB,
                                  [](engine::GameObject& root) { BuildBallPit(root, PrefabLayout::Load("data/toys/BallPit")); });
    }
    if (!engine::Prefabs::Has(INSTRUMENT_PREFAB)) {
        engine::Prefabs::Register(INSTRUMENT_PREFAB, [](engine::GameObject& root) {
            BuildInstrument(root, PrefabLayout::Load("data/toys/Instrument"));
        });
    }
}
