// The builders of the simple toys, all values from each toy's layout asset: the seesaw's
// stand, its rocking board with a seat at each end, and its glow; the ride toys (the
// rocking crocodile's rocking body, the tiger, the slide with the point that carries the
// creature down, the baby walker); the octopus, the trampoline with its mat and the
// butterfly lamp with its lid, pole, glows and butterflies; the toilet's stalls with a seat
// and a door each; the play toys (the microphone's notes, the building blocks' buildings,
// the changing station's cover, the sand pit's dust; the easel's board and stool).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/simple/PlayToys.h"
#include "game/toys/simple/RideToys.h"
#include "game/toys/simple/TeaTablePrefab.h"
#include "game/framework/animation/AnimationAssetJson.h"
#include "game/toys/simple/ToiletToy.h"
#include "game/toys/simple/ToyButterflyLamp.h"
#include "game/toys/simple/ToyOctopus.h"
#include "game/toys/simple/ToyTrampoline.h"
#include "game/toys/simple/ToySeesaw.h"
#include "game/world/rooms/ScaleByZ.h"

namespace {

constexpr const char* SEESAW_PREFAB = "Seesaw";
constexpr const char* SEESAW_DATA = "data/toys/Seesaw";

void BuildSeesaw(engine::GameObject& root, ToySeesaw& seesaw, const nlohmann::json& layout) {
    BuildItemBody(root, seesaw, layout);
    engine::GameObject* pivot = engine::GameObject::Create("Board", &root.GetTransform());
    pivot->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "pivot", {0.0f, 0.9f, -0.02f}));
    pivot->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "board"));
    seesaw.pivotTransform = &pivot->GetTransform();

    engine::GameObject* glow = engine::GameObject::Create("SunShine", &root.GetTransform());
    glow->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "glowPosition", {0.0f, 1.2f, 0.05f}));
    auto* glowSprite = glow->AddComponent<engine::SpriteRenderer>();
    glowSprite->SetLook(PrefabLayout::Look(layout, "glow"));
    glowSprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    seesaw.sunShineSprite = glowSprite;

    seesaw.rotationLimit = PrefabLayout::Number(layout, "rotationLimit", seesaw.rotationLimit);
    seesaw.speedMultiplier = PrefabLayout::Number(layout, "speedMultiplier", seesaw.speedMultiplier);
    seesaw.jumpHeight = PrefabLayout::Number(layout, "jumpHeight", seesaw.jumpHeight);
    if (const auto it = layout.find("trickRotations"); it != layout.end() && it->is_array()) {
        seesaw.trickRotations.clear();
        for (const auto& angle : *it) {
            if (angle.is_number()) seesaw.trickRotations.push_back(angle.get<float>());
        }
    }
    // The seats sit on the board and rock with it.
    std::size_t index = 0;
    for (const nlohmann::json& entry : layout.value("seats", nlohmann::json::array())) {
        if (index >= seesaw.seats.size()) break;
        engine::GameObject* seatObject = engine::GameObject::Create("Seat" + std::to_string(index), &pivot->GetTransform());
        seatObject->AddComponent<SeesawSeat>();
        seatObject->GetTransform().SetLocalPosition(PrefabLayout::Vec3(entry, "position", {}));
        auto* seat = seatObject->AddComponent<ToySeesawBase>();
        seat->side = entry.value("side", index == 0 ? -1 : 1);
        seat->toySnapPosition = &seatObject->GetTransform();
        seat->timeInToy = PrefabLayout::Number(layout, "timeInToy", seat->timeInToy);
        auto* area = seatObject->AddComponent<engine::BoxCollider2D>();
        const nlohmann::json& touch = PrefabLayout::Part(entry, "touchCollider");
        area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.4f}));
        area->SetSize(PrefabLayout::Vec(touch, "size", {1.0f, 1.0f}));
        auto* collideable = seatObject->AddComponent<Collideable>();
        collideable->touchable = seat;
        seat->collideable = collideable;
        seat->hoverFeedback = seatObject->AddComponent<HoverFeedback>();
        ScaleByZ::ForHover(seesaw.GetGameObject(), *seat->hoverFeedback);  // a hovered seat swells the seesaw
        seat->colidableColl = area;
        seat->seesaw = &seesaw;
        seesaw.seats[index++] = seat;
    }
}

// A child with its own look at a point of the layout.
engine::GameObject* AddPart(engine::Transform& parent, const char* name, const nlohmann::json& layout, const char* lookKey,
                         const char* positionKey, const engine::Vector3& fallback) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, positionKey, fallback));
    if (layout.contains(lookKey)) part->AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, lookKey));
    return part;
}

void BuildRockingHorse(engine::GameObject& root, ToyRockingHorse& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    // The body rocks about its rocker's middle and carries the rider's seat.
    engine::GameObject* body = AddPart(root.GetTransform(), "RockingBody", layout, "body", "pivot", {0.0f, 0.1f, -0.02f});
    toy.pivotTransform = &body->GetTransform();
    if (toy.toySnapPosition) toy.toySnapPosition->SetParent(toy.pivotTransform, true);
    toy.rotationMultiplier = PrefabLayout::Number(layout, "rotationMultiplier", toy.rotationMultiplier);
    toy.speedMultiplier = PrefabLayout::Number(layout, "speedMultiplier", toy.speedMultiplier);
}

void BuildTiger(engine::GameObject& root, ToyTiger& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    toy.timeInToySelf = PrefabLayout::Number(layout, "timeInToySelf", toy.timeInToySelf);
    toy.timeInToyDragged = PrefabLayout::Number(layout, "timeInToyDragged", toy.timeInToyDragged);
}

void BuildSlide(engine::GameObject& root, ToySlide& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    // The snap point hangs from a pivot that the slide carries from its top to its end.
    engine::GameObject* pivot = AddPart(root.GetTransform(), "SnapPivot", layout, "seat", "slideTop", {-0.8f, 1.6f, 0.0f});
    toy.toySnapPivot = &pivot->GetTransform();
    if (toy.toySnapPosition) {
        toy.toySnapPosition->SetParent(toy.toySnapPivot, false);
        toy.toySnapPosition->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    toy.slideEndLocalPosition = PrefabLayout::Vec3(layout, "slideEnd", {1.2f, 0.0f, 0.0f});
    toy.slideFor = PrefabLayout::Number(layout, "slideFor", toy.slideFor);
}

void BuildWalker(engine::GameObject& root, ToyWalker& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    AddPart(root.GetTransform(), "Wheels", layout, "wheels", "wheelsPosition", {0.0f, 0.1f, -0.02f});
    toy.walkingSpeed = PrefabLayout::Number(layout, "walkingSpeed", toy.walkingSpeed);
    toy.minActionTime = PrefabLayout::Number(layout, "minActionTime", toy.minActionTime);
    toy.maxActionTime = PrefabLayout::Number(layout, "maxActionTime", toy.maxActionTime);
    toy.walkRange = PrefabLayout::Number(layout, "walkRange", toy.walkRange);
    for (auto [clip, key] : {std::pair{&toy.rollingLoopClip, "rollingLoopClip"}, std::pair{&toy.playingLoopClip, "playingLoopClip"}}) {
        if (const std::string name = layout.value(key, std::string()); !name.empty()) *clip = engine::AudioClip::Load(name);
    }
}

void BuildOctopus(engine::GameObject& root, ToyOctopus& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    toy.skeletonAnimation = PrefabLayout::SkeletonPart("OctopusSkeleton", root.GetTransform(), PrefabLayout::Part(layout, "skeleton"));
    toy.idleAnim = ToyAnimation(layout, "idleAnim");
    toy.jumpOnAnim = ToyAnimation(layout, "jumpOnAnim");
    toy.jumpOffAnim = ToyAnimation(layout, "jumpOffAnim");
    toy.jumpTarget = PrefabLayout::Number(layout, "jumpTarget", toy.jumpTarget);
}

void BuildTrampoline(engine::GameObject& root, ToyTrampoline& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    toy.skeletonAnimation = PrefabLayout::SkeletonPart("TrampolineSkeleton", root.GetTransform(), PrefabLayout::Part(layout, "skeleton"));
    toy.jumpAnim = ToyAnimation(layout, "jumpAnim");
    toy.jumpStartAnim = ToyAnimation(layout, "jumpStartAnim");
    toy.jumpEndAnim = ToyAnimation(layout, "jumpEndAnim");
    toy.idleAnim = ToyAnimation(layout, "idleAnim");
    toy.jumpCount = static_cast<int>(PrefabLayout::Number(layout, "jumpCount", static_cast<float>(toy.jumpCount)));
    toy.trampolineJumpSpeed = PrefabLayout::Number(layout, "trampolineJumpSpeed", toy.trampolineJumpSpeed);
    toy.trampolineJumpHeight = PrefabLayout::Number(layout, "trampolineJumpHeight", toy.trampolineJumpHeight);
    toy.bonusJumpHeight = PrefabLayout::Number(layout, "bonusJumpHeight", toy.bonusJumpHeight);
    if (layout.value("prevBonusAction", std::string()) == "Rotate180") {
        toy.prevBonusAction = ToyTrampoline::BonusAction::Rotate180;
    }
}

void BuildButterflyLamp(engine::GameObject& root, ToyButterflyLamp& lamp, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, lamp, layout);
    engine::Transform& base = root.GetTransform();
    lamp.groundGlow = AddPart(base, "GroundGlow", layout, "groundGlow", "groundGlowPosition", {0.0f, 0.05f, 0.02f})
                          ->GetComponent<engine::SpriteRenderer>();
    lamp.hatchPole = &AddPart(base, "HatchPole", layout, "pole", "polePosition", {0.0f, 1.1f, -0.01f})->GetTransform();
    lamp.hatch = &AddPart(base, "Hatch", layout, "hatch", "hatchPosition", {0.0f, 1.3f, -0.02f})->GetTransform();
    lamp.lampGlow = AddPart(base, "LampGlow", layout, "lampGlow", "lampGlowPosition", {0.0f, 1.2f, -0.03f})
                        ->GetComponent<engine::SpriteRenderer>();
    // Each butterfly pair: a system fluttering inside the lamp and one flying around it.
    int index = 0;
    for (const nlohmann::json& pair : layout.value("butterflies", nlohmann::json::array())) {
        const std::string name = "Butterflies" + std::to_string(index++);
        lamp.insideButterflies.push_back(PrefabLayout::ParticlePart(name + "In", base, PrefabLayout::Part(pair, "inside")));
        lamp.outsideButterflies.push_back(PrefabLayout::ParticlePart(name + "Out", base, PrefabLayout::Part(pair, "outside")));
    }
    const animation_json::Reader read{"data/toys/ButterflyLamp"};
    lamp.touchLeft = read.Ani(layout, "touchLeft");
    lamp.touchRight = read.Ani(layout, "touchRight");
    lamp.frontHappy = read.Ani(layout, "frontHappy");
    lamp.hatchStretchY = PrefabLayout::Number(layout, "hatchStretchY", lamp.hatchStretchY);
    lamp.animationTime = PrefabLayout::Number(layout, "animationTime", lamp.animationTime);
    lamp.hatchMove = PrefabLayout::Number(layout, "hatchMove", lamp.hatchMove);
    lamp.hatchStartYPos = lamp.hatch->LocalPosition().y;
}

void BuildToilet(engine::GameObject& root, ToiletToy& toilet, const nlohmann::json& layout) {
    BuildItemBody(root, toilet, layout);
    BuildSeats(root, toilet, layout, "data/toys/Toilet");
    // Each stall's door is a skeleton of its own, in front of its seat.
    int index = 0;
    for (const nlohmann::json& stall : layout.value("seats", nlohmann::json::array())) {
        const std::string name = "ToiletDoor" + std::to_string(index++);
        toilet.skeletonAnim.push_back(PrefabLayout::SkeletonPart(name, root.GetTransform(), PrefabLayout::Part(stall, "door")));
        const nlohmann::json& door = PrefabLayout::Part(stall, "door");
        toilet.openAnims.push_back(ToyAnimation(door, "openAnim"));
        toilet.closeAnims.push_back(ToyAnimation(door, "closeAnim"));
        toilet.openIdleAnims.push_back(ToyAnimation(door, "openIdleAnim"));
        toilet.closeIdleAnims.push_back(ToyAnimation(door, "closeIdleAnim"));
    }
    const animation_json::Reader read{"data/toys/Toilet"};
    toilet.sitAnim = read.Ani(layout, "sitAnim");
    toilet.faceAnims = read.AniList(layout, "faceAnims");
}

// Children with their own looks, one per entry of the layout's list `key`.
std::vector<engine::GameObject*> AddParts(engine::Transform& parent, const char* prefix, const nlohmann::json& layout,
                                          const char* key) {
    std::vector<engine::GameObject*> parts;
    for (const nlohmann::json& entry : layout.value(key, nlohmann::json::array())) {
        const std::string name = prefix + std::to_string(parts.size());
        parts.push_back(AddPart(parent, name.c_str(), entry, "look", "position", {0.0f, 1.0f, -0.02f}));
    }
    return parts;
}

void BuildMicrophone(engine::GameObject& root, ToyMicrophone& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    toy.notes = AddParts(root.GetTransform(), "Note", layout, "notes");
}

void BuildBuildingBlocks(engine::GameObject& root, ToyBuildingBlocks& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    toy.builds = AddParts(root.GetTransform(), "Building", layout, "buildings");
    toy.buildTime = PrefabLayout::Number(layout, "buildTime", toy.buildTime);
    const animation_json::Reader read{"data/toys/BuildingBlocks"};
    toy.buildAnims = read.AniList(layout, "buildAnims");
    toy.celebrateAnim = read.Ani(layout, "celebrateAnim");
    toy.celebrateFaceAnims = read.AniList(layout, "celebrateFaceAnims");
}

void BuildChangingStation(engine::GameObject& root, ToyChangingStation& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    // The curtain on the station's skeleton, in front of the creature.
    toy.animList.skeleton = PrefabLayout::SkeletonPart("StationSkeleton", root.GetTransform(), PrefabLayout::Part(layout, "skeleton"));
    toy.animList.Idle = ToyAnimation(layout, "idleAnim");
    toy.animList.ActionStart = ToyAnimation(layout, "actionStartAnim");
    toy.animList.Action = ToyAnimation(layout, "actionAnim");
    toy.animList.ActionEnd = ToyAnimation(layout, "actionEndAnim");
    toy.babyAnim = animation_json::Reader{"data/toys/ChangingStation"}.Ani(layout, "babyAnim");
}

void BuildSandPit(engine::GameObject& root, ToySandPit& toy, const nlohmann::json& layout) {
    BuildPlaceholderToy(root, toy, layout);
    toy.dust = AddPart(root.GetTransform(), "SandDust", layout, "dust", "dustPosition", {0.0f, 0.8f, -0.05f});
    toy.jumpTargetX = PrefabLayout::Number(layout, "jumpTargetX", toy.jumpTargetX);
    const animation_json::Reader read{"data/toys/SandPit"};
    toy.idle = read.AniList(layout, "idle");
    toy.sandAppear = read.Ani(layout, "sandAppear");
    toy.sandDissapear = read.Ani(layout, "sandDissapear");
}

// The easel's board stands behind its stool; the stool is the toy the creatures sit on
// and takes the drops, so the board has no touch area of its own.
void BuildEasel(engine::GameObject& root, ToyEasel& easel, const nlohmann::json& layout) {
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "look"));
    const nlohmann::json& stool = PrefabLayout::Part(layout, "seat");
    engine::GameObject* seatObject = engine::GameObject::Create("EaselSeat", &root.GetTransform());
    seatObject->GetTransform().SetLocalPosition(PrefabLayout::Vec3(stool, "position", {0.9f, 0.0f, -0.3f}));
    auto* seat = seatObject->AddComponent<ToyEaselSeat>();
    BuildPlaceholderToy(*seatObject, *seat, stool);
    // The stool's picture squashes while it is sat on; the seat's own look stays empty.
    seatObject->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    engine::GameObject* picture = AddPart(seatObject->GetTransform(), "EaselStool", stool, "look", "picturePosition", {});
    seat->seatPicture = &picture->GetTransform();
    easel.seat = seat;
    easel.hoverFeedback = seat->hoverFeedback;
}

// Registers a toy under its item record's load path, built from its data asset.
template <typename Toy, typename Builder>
void RegisterToy(const char* loadPath, const char* data, Builder build) {
    if (engine::Prefabs::Has(loadPath)) return;
    engine::Prefabs::Register(loadPath, [data, build](engine::GameObject& root) {
        auto* toy = root.AddComponent<Toy>();
        build(root, *toy, PrefabLayout::Load(data));
    });
}

}  // namespace

void RegisterSimpleToyPrefabs() {
    RegisterTeaTablePrefab();
    RegisterTouchObjectPrefabs();
    RegisterToy<ToyEasel>("Toys/SpecialEasel", "data/toys/Easel", BuildEasel);
    RegisterToy<ToyRockingHorse>("Toys/RockingCrocodile", "data/toys/RockingCrocodile", BuildRockingHorse);
    RegisterToy<ToyTiger>("Toys/Tiger", "data/toys/Tiger", BuildTiger);
    RegisterToy<ToySlide>("Toys/Slide", "data/toys/Slide", BuildSlide);
    RegisterToy<ToyWalker>("Toys/Walker", "data/toys/Walker", BuildWalker);
    RegisterToy<ToyOctopus>("Toys/SecondOctopus", "data/toys/Octopus", BuildOctopus);
    RegisterToy<ToyTrampoline>("Toys/Trampoline", "data/toys/Trampoline", BuildTrampoline);
    RegisterToy<ToyButterflyLamp>("Toys/ButterflyLamp", "data/toys/ButterflyLamp", BuildButterflyLamp);
    RegisterToy<ToyMicrophone>("Toys/Karaoke", "data/toys/Microphone", BuildMicrophone);
    RegisterToy<ToyBuildingBlocks>("Toys/BuildingBlocks", "data/toys/BuildingBlocks", BuildBuildingBlocks);
    RegisterToy<ToyChangingStation>("Toys/ChangingStation", "data/toys/ChangingStation", BuildChangingStation);
    RegisterToy<ToySandPit>("Toys/SandPit", "data/toys/SandPit", BuildSandPit);
    // Both rooms' toilets are the same toy.
    RegisterToy<ToiletToy>("Toys/Toilet", "data/toys/Toilet", BuildToilet);
    RegisterToy<ToiletToy>("Toys/SecondToilet", "data/toys/Toilet", BuildToilet);
    // Under its own name and under the load path of the room's item record.
    for (const char* key : {SEESAW_PREFAB, "Toys/Seesaw"}) {
        if (engine::Prefabs::Has(key)) continue;
        engine::Prefabs::Register(key, [](engine::GameObject& root) {
            auto* seesaw = root.AddComponent<ToySeesaw>();
            BuildSeesaw(root, *seesaw, PrefabLayout::Load(SEESAW_DATA));
        });
    }
}
