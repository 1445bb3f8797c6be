/*
 * Turns the party's JSON into prefabs and live scene objects. Registration stores builder
 * functions under names, and those builders read the data when a prefab is instantiated.
 * BuildRoomParty works on the live party: it registers the prefabs, copies places and tuning
 * values onto the party, creates the helper controllers on or below the party's object and stores
 * a reference to each on the party. The car names tie the two halves together, because the train
 * receives only names and instantiates them later. A tuning number that the data omits falls back
 * to a default.
 */
#include "game/world/birthday/BirthdayPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/birthday/BalloonRiders.h"
#include "game/world/birthday/BirthdayCake.h"
#include "game/world/birthday/BirthdayCandy.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/birthday/BirthdayTrain.h"
#include "game/world/birthday/PartyBalloons.h"
#include "game/world/creatures/CelebrationHatsManager.h"
#include "game/framework/pooling/ParticlesController.h"
#include "game/world/creatures/particles/CelebrationParticlesController.h"
#include "game/world/rooms/RoomEffects.h"

using engine::GameObject;
using engine::Vector3;
using PrefabLayout::Number;
using PrefabLayout::Part;

namespace {

constexpr const char* DATA = "data/birthday/Party";
constexpr const char* CONFETTI = "Confetti";
constexpr int HAT_SPARKLES_POOL = 4;  // a guest's and the birthday creature's hats at once

// The builders call this again each time they run, so the JSON is not passed into them or held by
// them.
const nlohmann::json& Data() {
    const nlohmann::json& data = PrefabLayout::LoadOnce(DATA);
    return data;
}

// Vec3 looks its value up by key, so a bare value such as [1, 2, 0] is wrapped in a one-key object
// first. LookOf does the same for looks.
Vector3 Point(const nlohmann::json& value) { return PrefabLayout::Vec3({{"p", value}}, "p"); }
// Keeps the order of the data, which matters because callers pair these points with other lists by
// index. A missing key gives an empty list.
std::vector<Vector3> Points(const nlohmann::json& part, const char* key) {
    std::vector<Vector3> points;
    for (const auto& value : part.value(key, nlohmann::json::array())) points.push_back(Point(value));
    return points;
}
engine::PlaceholderLook LookOf(const nlohmann::json& value) { return PrefabLayout::Look({{"look", value}}, "look"); }
std::vector<engine::PlaceholderLook> Looks(const nlohmann::json& part, const char* key) {
    std::vector<engine::PlaceholderLook> looks;
    for (const auto& value : part.value(key, nlohmann::json::array())) looks.push_back(LookOf(value));
    return looks;
}

// The position is local to the parent, so a sprite hung under another sprite is placed relative to
// it and travels with it.
GameObject* Sprite(const std::string& name, engine::Transform* parent, const nlohmann::json& look, const Vector3& at, int order = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(at);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(LookOf(look));
    sprite->SetSortingOrder(order);
    return go;
}

// Each list shares the single "track" of the animations section. Entries that are not strings are
// skipped and a missing key gives an empty list, so callers can receive fewer animations than the
// data has entries.
BirthdayCake::Anims Anims(const char* key) {
    const nlohmann::json& animations = Part(Data(), "animations");
    const int track = animations.value("track", 0);
    BirthdayCake::Anims list;
    for (const auto& name : animations.value(key, nlohmann::json::array())) {
        if (name.is_string()) list.emplace_back(SpineAni(AnimationReferenceAsset::Named(name.get<std::string>()), track));
    }
    return list;
}

// The base sits on the root itself and the other layers are children with rising sorting orders:
// slices 2, candle holder 3, candle 4. Without that order the candle could vanish behind the
// slices.
void BuildCake(GameObject& root) {
    const nlohmann::json& cake = Part(Data(), "cake");
    root.AddComponent<engine::SpriteRenderer>()->SetLook(LookOf(cake.value("base", nlohmann::json::object())));
    const auto offsets = Points(cake, "sliceOffsets");
    int i = 0;
    for (const auto& slice : cake.value("slices", nlohmann::json::array())) {
        // Slices and offsets are paired by index. With three slices and two offsets, Slice2 has no
        // partner and stays at the cake's origin.
        const Vector3 at = i < static_cast<int>(offsets.size()) ? offsets[static_cast<std::size_t>(i)] : Vector3{};
        Sprite("Slice" + std::to_string(i), &root.GetTransform(), slice, at, 2);
        ++i;
    }
    GameObject* holder = Sprite("CandleHolder", &root.GetTransform(), cake.value("candleHolder", nlohmann::json::object()),
                                Point(cake.value("candleHolderOffset", nlohmann::json::array())), 3);
    // The candle is a child of the holder, so candleOffset is measured from the holder and not
    // from the cake.
    Sprite("Candle", &holder->GetTransform(), cake.value("candle", nlohmann::json::object()),
           Point(cake.value("candleOffset", nlohmann::json::array())), 4);
}

// Shared by the locomotive and the cars, which differ only in their look. Seat, rope start and
// rope connection are separate child transforms, so the data can move each one without touching
// the train's movement code.
void BuildTrainPart(GameObject& root, const nlohmann::json& look) {
    const nlohmann::json& train = Part(Data(), "train");
    root.AddComponent<engine::SpriteRenderer>()->SetLook(LookOf(look));
    auto* part = root.AddComponent<BirthdayTrainPart>();
    GameObject* seat = GameObject::Create("Seat", &root.GetTransform());
    seat->GetTransform().SetLocalPosition(Point(train.value("seat", nlohmann::json::array())));
    part->seatTransform = &seat->GetTransform();
    GameObject* rope = GameObject::Create("Rope", &root.GetTransform());
    rope->GetTransform().SetLocalPosition(Point(train.value("rope", nlohmann::json::array())));
    auto* line = rope->AddComponent<engine::LineRenderer>();
    // BirthdayTrainPart::UpdateRopePos writes points as offsets from the rope's own position. In
    // world space those offsets would draw the rope near the world's origin.
    line->SetUseWorldSpace(false);
    const float ropeWidth = Number(train, "ropeWidth", 0.06f);
    line->SetStartWidth(ropeWidth);
    line->SetEndWidth(ropeWidth);
    // There are two fallbacks here: a missing key uses the brown given in this line, while a text
    // that cannot be read as a colour gives grey.
    const engine::Color ropeColor = engine::Color::FromHtml(train.value("ropeColor", std::string("#8D6E63"))).value_or(engine::Color::Gray());
    line->SetStartColor(ropeColor);
    line->SetEndColor(ropeColor);
    part->rope = line;
    GameObject* connection = GameObject::Create("RopeConnection", &root.GetTransform());
    connection->GetTransform().SetLocalPosition(Point(train.value("ropeConnection", nlohmann::json::array())));
    part->ropeConnection = &connection->GetTransform();
}

// Balloon and skeleton both hang under the pivot, so turning or shifting the pivot moves them as
// one while the root keeps its own position.
void BuildRider(GameObject& root) {
    const nlohmann::json& riders = Part(Data(), "riders");
    auto* rider = root.AddComponent<BalloonRider>();
    GameObject* pivot = GameObject::Create("Pivot", &root.GetTransform());
    rider->pivot = &pivot->GetTransform();
    Sprite("Balloon", &pivot->GetTransform(), riders.value("balloon", nlohmann::json::object()), {0.0f, 3.0f, 0.05f});
    GameObject* body = GameObject::Create("Skeleton", &pivot->GetTransform());
    auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    rider->skeletonAnimation = skeleton;
    // The component's current value is passed as the fallback, so a key missing from the data
    // leaves the default of BalloonRider as it was.
    rider->minDuration = Number(riders, "minDuration", rider->minDuration);
    rider->maxDuration = Number(riders, "maxDuration", rider->maxDuration);
}

// Every group receives a balloon at every place, so the total is groups times places: the fallback
// of 4 groups with 5 places makes 20 balloons. They are all created here, up front, and not when
// the party starts.
void BuildBalloonGroups(BalloonGroupManager& manager) {
    const nlohmann::json& balloons = Part(Data(), "balloons");
    manager.yOffset = Number(balloons, "yOffset", manager.yOffset);
    manager.moveSpeed = Number(balloons, "moveSpeed", manager.moveSpeed);
    manager.balloonGroup.BaloonSprites = Looks(balloons, "sprites");
    const auto places = Points(balloons, "places");
    const int groups = balloons.value("groups", 4);
    for (int g = 0; g < groups; ++g) {
        GameObject* anchor = GameObject::Create("BalloonGroup" + std::to_string(g), &manager.GetTransform());
        BalloonGroupWrapper group;
        group.groupAnchor = &anchor->GetTransform();
        group.positionOffset = PrefabLayout::Vec(balloons, "positionOffset", {0.0f, 4.0f});
        for (std::size_t b = 0; b < places.size(); ++b) {
            GameObject* go = GameObject::Create("PartyBalloon", &anchor->GetTransform());
            go->GetTransform().SetLocalPosition(places[b]);
            auto* balloon = go->AddComponent<BirthdayBalloon>();
            balloon->balloonRenderer = go->AddComponent<engine::SpriteRenderer>();
            balloon->balloonRenderer->SetSortingOrder(6);
            // The string is drawn at order 5, one below its balloon's 6, so its upper end is
            // hidden behind the balloon. As a child of the balloon it follows along.
            GameObject* string = Sprite("String", &go->GetTransform(), balloons.value("string", nlohmann::json::object()), {0.0f, -0.85f, 0.01f}, 5);
            balloon->stringRenderer = string->GetComponent<engine::SpriteRenderer>();
            balloon->confettiEffect = RoomEffects::AddEffect(*go, CONFETTI);
            auto* area = go->AddComponent<engine::CircleCollider2D>();
            area->SetRadius(0.4f);
            balloon->circleCollider = area;
            // The collider belongs to the balloon's object, and this link names the balloon as the
            // thing that is touched.
            go->AddComponent<Collideable>()->touchable = balloon;
            group.balloons.emplace_back(balloon);
        }
        // The whole group stays hidden until its anchor is activated. Switching the anchor covers
        // all its balloons, so they need no switching one by one.
        anchor->SetActive(false);
        manager.balloonGroup.balloonGroups.push_back(std::move(group));
    }
}

}  // namespace

// The Has checks keep the first registration of a name, so the function can run again for another
// party. The names registered here must exist before anything instantiates them.
void RegisterBirthdayPrefabs() {
    RoomEffects::Register();
    BirthdayCandy::RegisterPrefab();
    if (!engine::Prefabs::Has("PartyCake")) engine::Prefabs::Register("PartyCake", BuildCake);
    if (!engine::Prefabs::Has("PartyLocomotive")) {
        engine::Prefabs::Register("PartyLocomotive", [](GameObject& root) {
            BuildTrainPart(root, Part(Data(), "train").value("locomotive", nlohmann::json::object()));
        });
    }
    // The index makes the name: three cars give PartyCar0, PartyCar1 and PartyCar2. BuildRoomParty
    // forms the same names from the same list, so the two loops have to change together.
    const nlohmann::json cars = Part(Data(), "train").value("cars", nlohmann::json::array());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const std::string name = "PartyCar" + std::to_string(i);
        if (!engine::Prefabs::Has(name)) {
            // The look is captured by value because the cars list is a local that is gone when
            // this function returns, while the builder runs later.
            engine::Prefabs::Register(name, [look = cars[i]](GameObject& root) { BuildTrainPart(root, look); });
        }
    }
    if (!engine::Prefabs::Has("PartyTrainBalloons")) {
        engine::Prefabs::Register("PartyTrainBalloons", [](GameObject& root) {
            // The look is left empty on purpose of the split: SpawnEmptyTrain picks one from
            // trainBalloonSprites for each bunch it instantiates.
            Sprite("Bunch", &root.GetTransform(), nlohmann::json::object(), {0.0f, 0.6f, 0.02f}, 1);
        });
    }
    if (!engine::Prefabs::Has("BalloonRider")) engine::Prefabs::Register("BalloonRider", BuildRider);
}

// Run this once for each party object. It creates new children and appends toy entries on every
// call, so a second call on the same party would double them.
void BuildRoomParty(BirthdayController& party) {
    // Registration has to come first, since the hat sparkles further down are instantiated by name
    // during this very call.
    RegisterBirthdayPrefabs();
    const nlohmann::json& data = Data();
    party.minParticipants = data.value("minParticipants", party.minParticipants);
    party.teleportThreshold = Number(data, "teleportThreshold", party.teleportThreshold);
    party.movementSpeed = Number(data, "movementSpeed", party.movementSpeed);
    // This replaces the whole list. If the key is missing the list ends up empty, and a party
    // without a place cannot start.
    party.predefinedCenterPositions = Points(data, "predefinedCenterPositions");
    const nlohmann::json& formation = Part(data, "formation");
    party.formationData.mainBabyPos = Point(formation.value("mainBabyPos", nlohmann::json::array()));
    party.formationData.cakePos = Point(formation.value("cakePos", nlohmann::json::array()));
    // The order of the spots counts: SpawnTrain gives its guests the spots that follow the first
    // walkingCount ones. There must be at least as many spots as guests or the party does not
    // start.
    party.formationData.participantPositions = Points(formation, "participantPositions");
    for (const auto& entry : data.value("interactiveItems", nlohmann::json::array())) {
        InteractiveSpawnableItemData item;
        item.loadPath = entry.value("loadPath", std::string());
        item.toyPosition = Point(entry.value("toyPosition", nlohmann::json::array()));
        item.spawnOffset = Point(entry.value("spawnOffset", nlohmann::json::array()));
        party.interactiveItemData.push_back(item);
    }

    engine::Transform& root = party.GetTransform();
    GameObject* toys = GameObject::Create("PartyToys", &root);
    party.interactiveItemParent = &toys->GetTransform();
    party.hatManager = party.GetGameObject().AddComponent<CelebrationHatsManager>();
    GameObject* effects = GameObject::Create("PartyParticles", &root);
    auto* particles = effects->AddComponent<CelebrationParticlesController>();
    particles->hatParticlesContainer = &effects->GetTransform();
    particles->hatParticlesPrefab = RoomEffects::HAT_SPARKLES;
    // The sparkles are made in advance and kept inactive. An instance that cannot be created is
    // skipped, so the pool may hold fewer than HAT_SPARKLES_POOL entries.
    for (int i = 0; i < HAT_SPARKLES_POOL; ++i) {
        GameObject* sparkles = engine::Prefabs::Instantiate(RoomEffects::HAT_SPARKLES, &effects->GetTransform());
        if (sparkles == nullptr) continue;
        sparkles->SetActive(false);
        particles->hatParticles.emplace_back(sparkles->GetComponent<ParticlesController>());
    }
    // The confetti is added only when the effect exists, which keeps null entries out of
    // cakeParticles.
    if (engine::ParticleSystem* confetti = RoomEffects::AddEffect(*effects, CONFETTI)) particles->cakeParticles.emplace_back(confetti);
    party.particleController = particles;

    auto* train = GameObject::Create("PartyTrain", &root)->AddComponent<BirthdayTrainController>();
    const nlohmann::json& trainData = Part(data, "train");
    train->speed = Number(trainData, "speed", train->speed);
    train->deltaDistance = Number(trainData, "deltaDistance", train->deltaDistance);
    train->trainSpawnY = Number(trainData, "trainSpawnY", train->trainSpawnY);
    train->trainSpawnOffsetX = Number(trainData, "trainSpawnOffsetX", train->trainSpawnOffsetX);
    train->trainBalloonsSpawnThreshold = Number(trainData, "trainBalloonsSpawnThreshold", train->trainBalloonsSpawnThreshold);
    train->trainBalloonSprites = Looks(trainData, "balloonSprites");
    // Names already in the list are dropped so that just the cars of the data are used. With no
    // cars the list stays empty, and the train then builds each of its parts from
    // leadTrainTemplate.
    train->cartTemplates.clear();
    for (std::size_t i = 0; i < trainData.value("cars", nlohmann::json::array()).size(); ++i) {
        train->cartTemplates.push_back("PartyCar" + std::to_string(i));
    }
    party.trainController = train;

    auto* cake = GameObject::Create("PartyCakeController", &root)->AddComponent<BirthdayCake>();
    const nlohmann::json& cakeData = Part(data, "cake");
    cake->startOffset = Point(cakeData.value("startOffset", nlohmann::json::array({-6, 0, 0})));
    cake->cakeMoveTime = Number(cakeData, "cakeMoveTime", cake->cakeMoveTime);
    cake->sliceFlyTime = Number(cakeData, "sliceFlyTime", cake->sliceFlyTime);
    cake->cakeScale = Number(cakeData, "cakeScale", cake->cakeScale);
    cake->balloonSequenceThreshold = Number(cakeData, "balloonSequenceThreshold", cake->balloonSequenceThreshold);
    cake->frontalAnimThreshold = Number(cakeData, "frontalAnimThreshold", cake->frontalAnimThreshold);
    const nlohmann::json& animations = Part(data, "animations");
    cake->blowCandlesAniSound =
        SpineAniSound(SpineAni(AnimationReferenceAsset::Named(animations.value("blow", std::string("blowOutCandles"))), animations.value("track", 0)));
    // The data has one list for each phase and not one for each side, so left, right and front
    // receive equal copies. Giving a side its own animations takes a separate key and a separate
    // assignment.
    cake->leftSingSound = cake->rightSingSound = cake->frontSingSound = Anims("sing");
    cake->leftCakeEatSound = cake->rightCakeEatSound = cake->frontCakeEatSound = Anims("eat");
    cake->leftPartySound = cake->rightPartySound = cake->frontPartySound = Anims("party");
    cake->leftBalloonSequence1 = cake->rightBalloonSequence1 = cake->frontBalloonSequence1 = Anims("balloons1");
    cake->leftBalloonSequence2 = cake->rightBalloonSequence2 = cake->frontBalloonSequence2 = Anims("balloons2");
    party.cakeController = cake;

    auto* balloons = GameObject::Create("PartyBalloons", &root)->AddComponent<BalloonGroupManager>();
    // The groups are filled in before the party gets its reference to the manager, so the party
    // never sees a manager without its balloons.
    BuildBalloonGroups(*balloons);
    party.balloonManager = balloons;

    auto* riders = GameObject::Create("BalloonRiders", &root)->AddComponent<BalloonRiderManager>();
    const nlohmann::json& riderData = Part(data, "riders");
    riders->spawnY = Number(riderData, "spawnY", riders->spawnY);
    riders->spawnXOffset = Number(riderData, "spawnXOffset", riders->spawnXOffset);
    riders->minAmount = riderData.value("minAmount", riders->minAmount);
    riders->maxAmount = riderData.value("maxAmount", riders->maxAmount);
    riders->spawnDelay = Number(riderData, "spawnDelay", riders->spawnDelay);
    // The riding animations are appended, so any that the manager already holds remain available
    // beside those from the data.
    for (const auto& anim : Anims("riding")) riders->ridingAnims.push_back(anim);
    party.riderManager = riders;
}
