/*
 * Builds the basketball scene in code from three data files: the layout, the clothes and the
 * crowd. BuildBasketball creates the camera, the input router and the controller first, then
 * passes the controller by reference to builders that create objects and store pointers to them in
 * its fields. Order matters: the cannon takes the camera shake and curves made before it, the
 * crowd copies the finished player list, and the popup creature needs the canvas that BuildScreen
 * returns. Missing data is mostly answered with defaults or a logged error, so a controller field
 * may stay unset when its part is absent.
 */
#include "game/minigames/basketball/BasketballScene.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/Scenes.h"
#include "game/framework/camera/CameraShake.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/EngineSeams.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/lerp/LerpRotation.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/minigames/basketball/BasketballCannon.h"
#include "game/minigames/basketball/BasketballCheerleaders.h"
#include "game/minigames/basketball/BasketballGameController.h"
#include "game/minigames/basketball/BasketballProgress.h"
#include "game/framework/loading/LastingServices.h"
#include "game/world/rooms/PortalData.h"
#include "game/framework/data/RewardsData.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using MinigameScreen::AnchoredButton;
using MinigameScreen::CreatureSkeleton;
using MinigameScreen::ResultPopup;
using nlohmann::json;
using PrefabLayout::Number;
using PrefabLayout::Part;
using PrefabLayout::Vec3;

namespace {

constexpr const char* LAYOUT = "data/minigames/basketball/Basketball";
constexpr const char* CLOTHES = "data/minigames/basketball/BasketballClothesData";
constexpr const char* CROWD = "data/minigames/basketball/BasketballCrowd";
constexpr const char* TAG = "Basketball: ";

// PrefabLayout::Look expects an object and the key its look is stored under, while here the part
// itself is the look. Wrapping it in a temporary object under "look" joins the two forms.
engine::PlaceholderLook LookOf(const json& part) { return PrefabLayout::Look(json{{"look", part}}, "look"); }

// The court object `name` of the layout, logged when the data leaves it out.
const json* CourtPart(const json& parent, const char* name) {
    // On a value that is not an object, find returns end(), so running it before the is_object
    // test is harmless. A key that exists but holds, say, a number or an array is treated as
    // missing too.
    auto it = parent.find(name);
    if (!parent.is_object() || it == parent.end() || !it->is_object()) {
        engine::Log::Error(std::string(TAG) + "the court has no \"" + name + "\"");
        return nullptr;
    }
    // The pointer leads into the caller's json and owns nothing, so the parent must outlive every
    // use of it. BuildBasketball keeps `court` as a local for the whole build for this reason.
    return &*it;
}

// Creates an object at the part's local position, which is the world position when parent is null,
// with one uniform scale for the three axes. The part decides whether it is drawn: a part with
// neither "shape" nor "color" gives an object without a SpriteRenderer, so callers that fetch the
// renderer afterwards may get null.
GameObject* Sprite(const std::string& name, const json& part, engine::Transform* parent, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform().SetLocalPosition(Vec3(part, "position"));
    const float scale = Number(part, "scale", 1.0f);
    go->GetTransform().SetLocalScale({scale, scale, scale});
    if (part.contains("shape") || part.contains("color")) {
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->SetLook(LookOf(part));
        sprite->SetSortingOrder(order);
    }
    return go;
}

// Adds a 3D box with a unit size and a centred position as fallbacks. With trigger set, the box
// reports overlaps and lets bodies pass through; without it, the box is solid. The ring and the
// cannon use the first kind, the board, ground and walls the second.
engine::BoxCollider* Box(GameObject& go, const json& part, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetSize(Vec3(part, "colliderSize", {1, 1, 1}));
    box->SetCenter(Vec3(part, "colliderCenter"));
    box->SetIsTrigger(trigger);
    return box;
}

// Starts from the engine's default material and passes each default back as the fallback, so the
// data needs to list just the values it changes. The combine mode changes for the exact text
// "Maximum"; other text leaves the default without a log entry.
engine::PhysicMaterial Material(const json& part) {
    engine::PhysicMaterial material;
    material.dynamicFriction = Number(part, "dynamicFriction", material.dynamicFriction);
    material.staticFriction = Number(part, "staticFriction", material.staticFriction);
    material.bounciness = Number(part, "bounciness", material.bounciness);
    if (part.is_object() && part.value("bounceCombine", std::string()) == "Maximum") {
        material.bounceCombine = engine::PhysicMaterialCombine::Maximum;
    }
    return material;
}

// An animation of the creature skeleton by name, on the track its table gives; a name the
// skeleton does not have is logged and left unset (nothing plays).
SpineAni Ani(const engine::SkeletonData* data, const json& part, const char* key, AnimationTrack track) {
    // A missing key, a part that is not an object and a value that is not text all end up as the
    // empty name, which gives an unset animation without a log entry.
    const std::string name = part.is_object() && part.contains(key) && part[key].is_string() ? part[key].get<std::string>() : "";
    if (name.empty()) return {};
    // The name can be checked only when skeleton data is at hand. With null data it is accepted
    // unchecked, so a set SpineAni does not prove that the animation exists.
    if (data != nullptr && !data->FindAnimation(name)) {
        engine::Log::Error(std::string(TAG) + "the creature skeleton has no animation \"" + name + "\"");
        return {};
    }
    return SpineAni(AnimationReferenceAsset::Named(name), static_cast<int>(track));
}

// Serves lists whose entries are bare names instead of keyed values. The entry is wrapped under a
// throwaway key so that Ani applies the same type check, lookup and logging.
SpineAni Named(const engine::SkeletonData* data, const json& name, AnimationTrack track) {
    return Ani(data, json{{"n", name}}, "n", track);
}

// Returns a borrowed pointer to data that the skeleton holds, or null when the skeleton or its
// data is absent, which Ani accepts.
const engine::SkeletonData* DataOf(const engine::SkeletonComponent* skeleton) {
    return skeleton && skeleton->GetSkeletonData() ? skeleton->GetSkeletonData().get() : nullptr;
}

void RegisterEffects(const json& effects) {
    if (!effects.is_object()) return;
    for (const auto& [name, part] : effects.items()) {
        // Prefab names are shared by the whole program and outlast this scene. Skipping a known
        // name lets the scene be built again without a second registration, and it also means that
        // the first registration of a name wins.
        if (engine::Prefabs::Has(name)) continue;
        // The part is captured by value because the factory runs later, when an effect is spawned,
        // and by then the json loaded for the build is gone.
        engine::Prefabs::Register(name, [part](GameObject& root) {
            auto* sprite = root.AddComponent<engine::SpriteRenderer>();
            sprite->SetLook(LookOf(part));
            // Order 20 draws effects above the court sprites, whose orders in this builder run
            // from -10 to 9.
            sprite->SetSortingOrder(20);
            // An effect removes itself after its "seconds", so whoever spawns it does not have to
            // track it. Without the value it lives 0.4 seconds.
            engine::Object::Destroy(&root, Number(part, "seconds", 0.4f));
        });
    }
}

// --- the court ------------------------------------------------------------------------------

void BuildBasket(BasketballGameController& game, const json& court) {
    // Each early return in this method leaves the later controller fields unset. Without
    // "BasketLarge", for example, basketFrame is set but basketLarge and reward are not.
    const json* basket = CourtPart(court, "basket");
    if (basket == nullptr) return;
    GameObject* root = GameObject::Create("Basket");
    root->GetTransform().SetPosition(Vec3(*basket, "rootPosition"));
    if (basket->contains("post")) Sprite("Post", (*basket)["post"], &root->GetTransform(), 1);
    // The post hangs on the root while the ring hangs on this frame, so moving basketFrame carries
    // the ring, net, board, rims and reward along and leaves the post standing.
    GameObject* frame = GameObject::Create("BasketFrame", &root->GetTransform());
    game.basketFrame = &frame->GetTransform();

    const json* large = CourtPart(*basket, "BasketLarge");
    if (large == nullptr) return;
    GameObject* ring = Sprite("BasketLarge", *large, &frame->GetTransform(), 6);
    // The ring's box is a trigger, so a player passes through it and the pass can be detected. The
    // solid parts are the board and the rim spheres below.
    Box(*ring, *large, true);
    game.basketLarge = &ring->GetTransform();
    // Sorting orders within the basket run from back to front: post 1, board 2, reward glow 3,
    // reward picture 4, net 5, ring and rims 6.
    if (basket->contains("net")) Sprite("Net", (*basket)["net"], &ring->GetTransform(), 5);
    if (const json* board = CourtPart(*basket, "Board")) Box(*Sprite("Board", *board, &ring->GetTransform(), 2), *board, false);
    // The rim is a list of small solid spheres, one per entry, which leaves the space between them
    // open for a shot. An entry without a radius gets 0.07.
    for (const auto& rim : basket->value("Rim", json::array())) {
        GameObject* edge = Sprite("Rim", rim, &ring->GetTransform(), 6);
        edge->AddComponent<engine::SphereCollider>()->SetRadius(Number(rim, "radius", 0.07f));
    }
    // CourtPart accepts objects only and "Rim" is a list, so its absence is logged here by hand.
    if (!basket->contains("Rim")) engine::Log::Error(std::string(TAG) + "the court has no \"Rim\"");

    const json* prize = CourtPart(*basket, "Reward");
    if (prize == nullptr) return;
    // The reward is a child of the ring and therefore keeps its place in the basket while the
    // basket moves. Its trigger sphere sits on this object, and the glow and the picture are
    // separate children, so the picture's scale affects neither the trigger nor the glow.
    GameObject* rewardObject = GameObject::Create("Reward", &ring->GetTransform());
    rewardObject->GetTransform().SetLocalPosition(Vec3(*prize, "position"));
    auto* trigger = rewardObject->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(Number(*prize, "radius", 0.3f));
    trigger->SetIsTrigger(true);
    const json glowPart = prize->value("glow", json::object());
    GameObject* glow = Sprite("Glow", glowPart, &rewardObject->GetTransform(), 3);
    GameObject* picture = GameObject::Create("Picture", &rewardObject->GetTransform());
    const float scale = Number(*prize, "scale", 1.0f);
    picture->GetTransform().SetLocalScale({scale, scale, scale});
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->SetSortingOrder(4);
    auto* reward = rewardObject->AddComponent<BasketballReward>();
    reward->spriteRenderer = sprite;
    // This is null when the data gives the glow neither a shape nor a color, because Sprite then
    // adds no renderer.
    reward->glowRenderer = glow->GetComponent<engine::SpriteRenderer>();
    reward->coinSprite = LookOf(prize->value("coin", json::object()));
    reward->giftSprite = LookOf(prize->value("gift", json::object()));
    reward->starSprite = LookOf(prize->value("star", json::object()));
    // The picture begins with the coin look, and the object starts inactive, so it is neither
    // drawn nor touched until something activates it.
    sprite->SetLook(reward->coinSprite);
    rewardObject->SetActive(false);
    game.reward = reward;
}

// Builds the cannon as a fixed base with a turning pivot that carries the barrel and the muzzle.
// Returns null when the layout has no "Cannon", and game.cannon then stays unset. `curves` may be
// null, since the caller passes null when the curve prefab is not registered.
BasketballCannon* BuildCannon(BasketballGameController& game, const json& court, const json& layout, CameraShake* shake,
                              GameObject* curves) {
    const json* part = CourtPart(court, "Cannon");
    if (part == nullptr) return nullptr;
    GameObject* base = Sprite("Cannon", *part, nullptr, 7);
    // The base carries two colliders for two systems: this 3D trigger belongs to the physics of
    // the players, and the 2D box below takes touches, which Collideable passes on to the cannon.
    // Their sizes come from separate keys and can be tuned apart.
    Box(*base, *part, true);
    auto* touchArea = base->AddComponent<engine::BoxCollider2D>();
    touchArea->SetSize(PrefabLayout::Vec(*part, "touchSize", {2.0f, 2.0f}));
    touchArea->SetOffset(PrefabLayout::Vec(*part, "touchOffset", {0.0f, 0.5f}));
    auto* cannon = base->AddComponent<BasketballCannon>();
    base->AddComponent<Collideable>()->touchable = cannon;

    GameObject* pivot = GameObject::Create("Pivot", &base->GetTransform());
    pivot->GetTransform().SetLocalPosition(Vec3(part->value("barrelPivot", json::object()), "position"));
    // The pivot starts at the cannon's rest angle about z. Barrel and muzzle are its children, so
    // turning this one transform aims both, and the snap position at the muzzle follows the aim.
    pivot->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, BasketballCannon::REST_ANGLE});
    Sprite("Barrel", part->value("barrel", json::object()), &pivot->GetTransform(), 8);
    GameObject* muzzle = GameObject::Create("Muzzle", &pivot->GetTransform());
    muzzle->GetTransform().SetLocalPosition(Vec3(part->value("muzzle", json::object()), "position", {0, 1, 0}));
    auto* swing = pivot->AddComponent<LerpRotation>();
    swing->animationCurvePrefab = curves;
    swing->curve = AnimationCurves::Spring;

    const json dots = court.value("dots", json::object());
    // The trajectory is a root object and not a child of the pivot, so the dots do not turn with
    // the barrel.
    GameObject* trajectory = GameObject::Create("Trajectory");
    const int count = static_cast<int>(Number(dots, "count", 20));
    for (int i = 0; i < count; ++i) {
        GameObject* dot = Sprite("Dot" + std::to_string(i), dots, &trajectory->GetTransform(), 9);
        // Sprite has just placed the dot at the "position" of the shared dots part. Clearing it
        // starts all dots at the trajectory's origin.
        dot->GetTransform().SetLocalPosition({});
        cannon->trajectoryPoints.emplace_back(&dot->GetTransform());
    }
    cannon->toySnapPosition = &muzzle->GetTransform();
    cannon->pivotRotTransform = &pivot->GetTransform();
    cannon->trajectoryObj = trajectory;
    cannon->lerp = swing;
    cannon->cameraShake = shake;
    cannon->cannonShotFX = "BasketballShot";
    cannon->shootFx = "BasketballPoof";
    const std::string control = layout.value("controlType", std::string("UserRotateCannon"));
    // An unknown name is logged and the cannon keeps the control type it was constructed with.
    if (auto type = ParseEnum<ControllType>(control)) cannon->controlType = *type;
    else engine::Log::Error(std::string(TAG) + "unknown controlType \"" + control + "\"");
    game.cannon = cannon;
    return cannon;
}

// Creates the players, each with a body, a collider, a skeleton, its animation list and a shadow,
// and adds them to game.players in creation order. All start on the same spot; the waiting places
// are read separately at the end.
void BuildPlayers(BasketballGameController& game, const json& court) {
    const json part = court.value("players", json::object());
    const json materials = court.value("materials", json::object());
    const json animations = court.value("animations", json::object());
    const int count = static_cast<int>(Number(part, "count", 3));
    const float radius = Number(part, "radius", 0.3f);
    const json shadowPart = part.value("shadow", json::object());
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Player" + std::to_string(i + 1));
        go->GetTransform().SetPosition(Vec3(part, "start", {-5.0f, -0.52f, -0.019f}));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(Number(part, "mass", 1.0f));
        // Kinematic and without gravity, a player stays where code puts it. Physics moves it only
        // once these two settings are changed.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        // Raising the centre by the radius puts the bottom of the sphere at the object's origin,
        // where the creature's feet are. With radius 0.3 the sphere reaches from local height 0 to
        // 0.6.
        sphere->SetCenter({0.0f, radius, 0.0f});
        engine::SkeletonAnimation* skeleton = CreatureSkeleton(*go, Number(part, "bodyScale", 0.42f));
        const engine::SkeletonData* data = DataOf(skeleton);

        auto* list = go->AddComponent<BasketballPlayerAnimationList>();
        list->skeleton = skeleton;
        list->idle = Ani(data, animations, "idle", AnimationTrack::Movement);
        list->neutral = Ani(data, animations, "neutral", AnimationTrack::Emotion);
        list->inAir = Ani(data, animations, "inAir", AnimationTrack::Movement);
        list->walkLeft = Ani(data, animations, "walkLeft", AnimationTrack::Movement);
        list->walkRight = Ani(data, animations, "walkRight", AnimationTrack::Movement);
        for (const auto& name : animations.value("playerEmotionAnimations", json::array())) {
            SpineAni ani = Named(data, name, AnimationTrack::Emotion);
            // Names the skeleton lacks have been logged by Ani and are dropped here, so the list
            // holds only set animations. It can end up empty.
            if (ani.IsSet()) list->playerEmotionAnimations.push_back(ani);
        }

        // The shadow is a root object that is given the player's transform to follow. As a child
        // it would inherit the player's rotation and scale.
        GameObject* shadowObject = Sprite("Shadow" + std::to_string(i + 1), shadowPart, nullptr, 0);
        // Replaces the position Sprite has set: the height comes from "y", or -0.55 without it,
        // and x starts at 0.
        shadowObject->GetTransform().SetPosition({0.0f, Number(shadowPart, "y", -0.55f), 0.0f});
        auto* shadow = shadowObject->AddComponent<BasketballAnimalShadow>();
        shadow->transformToFollow = &go->GetTransform();

        auto* player = go->AddComponent<BasketballPlayer>();
        player->skeleton = skeleton;
        player->rb = body;
        player->myCollider = sphere;
        // Both materials are prepared up front so the player can switch between behaving as a ball
        // and as an animal without going back to the data.
        player->ball = Material(materials.value("ball", json::object()));
        player->animal = Material(materials.value("animal", json::object()));
        player->poofFX = "BasketballPoof";
        player->animList = list;
        player->shadow = shadow;
        game.players.emplace_back(player);
    }
    // A spot is a bare coordinate value and Vec3 reads a keyed one, hence the wrapper object. The
    // order of the list is kept.
    for (const auto& spot : court.value("spots", json::array())) game.waitingSpots.push_back(Vec3(json{{"p", spot}}, "p"));
}

// Builds the audience, which is the cheerleaders and an optional referee, from its own data file.
// It must run after BuildPlayers, because game.players is copied into the audience here and
// players added later would not appear in that copy.
void BuildCrowd(const BasketballGameController& game) {
    const json crowd = PrefabLayout::Load(CROWD);
    const json cheer = crowd.value("cheerleaderAnimations", json::object());
    int position = 0;
    auto* audience = GameObject::Create("Crowd")->AddComponent<BasketballCrowd>();
    audience->players = game.players;
    for (const auto& spot : crowd.value("cheerleaders", json::array())) {
        GameObject* go = GameObject::Create("Cheerleader" + std::to_string(position + 1));
        go->GetTransform().SetPosition(Vec3(spot, "position"));
        engine::SkeletonAnimation* skeleton = CreatureSkeleton(*go, Number(spot, "scale", 0.34f));
        auto* figure = go->AddComponent<BasketballCheerleader>();
        // Positions count from 0 in data order while the object names count from 1, so
        // "Cheerleader1" has position 0.
        figure->position = position++;
        skeleton->SetInitialSkinName(figure->GetSkin());
        // The skin name is set before this call so that the forced initialization builds the
        // skeleton with it. The check that follows reads the resulting skin, and a missing one is
        // logged while the figure is still set up.
        skeleton->Initialize(true);
        if (!skeleton->GetSkeleton() || !skeleton->GetSkeleton()->GetSkin()) {
            engine::Log::Error(std::string(TAG) + "the creature skeleton has no skin \"" + figure->GetSkin() + "\"");
        }
        const engine::SkeletonData* data = DataOf(skeleton);
        auto* list = go->AddComponent<BasketballCheerleaderAnimationList>();
        list->skeleton = skeleton;
        list->idle = Ani(data, cheer, "idle", AnimationTrack::Movement);
        list->neutral = Ani(data, cheer, "neutral", AnimationTrack::Emotion);
        // Shared reader for the three cheerleader lists. An entry is kept if its animation is set;
        // one with a missing or unknown animation is left out, so the lists can be shorter than
        // the data.
        auto read = [&](const char* key, std::vector<CheerleaderSpineAnimation>& into) {
            for (const auto& entry : cheer.value(key, json::array())) {
                CheerleaderSpineAnimation animation{entry.value("name", std::string()),
                                                    Ani(data, entry, "animation", AnimationTrack::Emotion),
                                                    entry.value("isLooping", false), entry.value("hasSound", false)};
                if (animation.animation.IsSet()) into.push_back(animation);
            }
        };
        read("idleAnimations", list->idleAnimations);
        read("cheerleaderHappyAnimations", list->cheerleaderHappyAnimations);
        read("cheerleaderSadAnimations", list->cheerleaderSadAnimations);
        list->walkLeftAnimation = Ani(data, cheer, "walkLeftAnimation", AnimationTrack::Movement);
        list->walkRightAnimation = Ani(data, cheer, "walkRightAnimation", AnimationTrack::Movement);
        list->specialThrowAnimation = Ani(data, cheer, "specialThrowAnimation", AnimationTrack::Emotion);
        figure->skeleton = skeleton;
        figure->animList = list;
        audience->cheerleaders.emplace_back(figure);
    }
    // The referee is optional: without the key nothing is logged and audience->referee keeps its
    // initial value.
    if (crowd.contains("referee")) {
        const json spot = crowd["referee"];
        const json moves = crowd.value("refereeAnimations", json::object());
        GameObject* go = GameObject::Create("Referee");
        go->GetTransform().SetPosition(Vec3(spot, "position"));
        engine::SkeletonAnimation* skeleton = CreatureSkeleton(*go, Number(spot, "scale", 0.34f));
        const std::string skin = spot.value("skin", std::string("referee"));
        skeleton->SetInitialSkinName(skin);
        skeleton->Initialize(true);
        if (!skeleton->GetSkeleton() || !skeleton->GetSkeleton()->GetSkin()) {
            engine::Log::Error(std::string(TAG) + "the creature skeleton has no skin \"" + skin + "\"");
        }
        const engine::SkeletonData* data = DataOf(skeleton);
        auto* list = go->AddComponent<BasketballRefereeAnimationList>();
        list->skeleton = skeleton;
        list->idle = Ani(data, moves, "idle", AnimationTrack::Movement);
        list->neutral = Ani(data, moves, "neutral", AnimationTrack::Emotion);
        // This single animation is stored without the IsSet filter used for the happy list, so it
        // can be unset when the data or the skeleton lacks it.
        list->whistleAndYellowCard.animation = Ani(data, moves, "whistleAndYellowCard", AnimationTrack::Emotion);
        for (const auto& name : moves.value("refereeHappyAnimations", json::array())) {
            SpineAni ani = Named(data, name, AnimationTrack::Emotion);
            if (ani.IsSet()) list->refereeHappyAnimations.push_back({ani});
        }
        auto* referee = go->AddComponent<BasketballReferee>();
        referee->skeleton = skeleton;
        referee->animList = list;
        audience->referee = referee;
    }
}

// --- the screen -----------------------------------------------------------------------------

engine::Transform& BuildScreen(BasketballGameController& game, const json& layout) {
    const json part = layout.value("ui", json::object());
    GameObject* canvasObject = ui::CreateUiObject("BasketballUI");
    canvasObject->AddComponent<ui::Canvas>()->SetSortingOrder(5);
    canvasObject->AddComponent<ui::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->GetTransform();

    game.homeButton = AnchoredButton("HomeButton", canvas, part.value("homeButton", json::object()));
    game.coinsBar = MinigameScreen::AnchoredCoinsBar(canvas, part.value("coinsBar", json::object()));

    const json progressPart = part.value("progress", json::object());
    GameObject* progressObject = PrefabLayout::UiPart("ProgressBar", canvas, progressPart);
    const Vector2 anchor = PrefabLayout::Vec(progressPart, "anchor", {0.5f, 1.0f});
    // Minimum and maximum anchor are the same point, so the bar keeps its own size and does not
    // stretch with the screen.
    ui::RectOf(*progressObject).SetAnchors(anchor, anchor);
    auto* progress = progressObject->AddComponent<BasketballProgress>();
    GameObject* steps = ui::CreateUiObject("Steps", &progressObject->GetTransform());
    ui::RectOf(*steps).SetSizeDelta({0, 0});
    // The width is needed to place the marker at the left end of the bar. With the default of 380,
    // the icon and the trophy image start at x = -190 from the centre.
    const float width = PrefabLayout::Vec(progressPart, "size", {380, 14}).x;
    json iconPart = progressPart.value("icon", json::object());
    // Overwrites a position given in the data, because the start of the bar follows from its
    // width.
    iconPart["position"] = json::array({-width / 2.0f, 0.0f});
    GameObject* icon = PrefabLayout::UiPart("AnimalIcon", progressObject->GetTransform(), iconPart);
    json trophyPart = progressPart.value("trophyImage", json::object());
    trophyPart["position"] = json::array({-width / 2.0f, 0.0f});
    // The look is emptied on purpose: the pictures to show are in progress->trophies, and this
    // part supplies just the image component that displays them.
    trophyPart["look"] = json::object();
    GameObject* trophy = PrefabLayout::UiPart("TrophyImage", progressObject->GetTransform(), trophyPart);
    progress->stepPlaceholder = &ui::RectOf(*steps);
    progress->step = LookOf(progressPart.value("step", json::object()));
    for (const auto& picture : progressPart.value("trophies", json::array())) progress->trophies.push_back(LookOf(picture));
    progress->animalImage = &ui::RectOf(*icon);
    progress->trophyImage = trophy->GetComponent<ui::Image>();
    progress->star = LookOf(progressPart.value("star", json::object()));
    progress->rectTransform = &ui::RectOf(*progressObject);
    game.progressBar = progress;

    PopupController* win = ResultPopup("WinPopup", canvas, part.value("winPopup", json::object()), Popups::Win);
    const json winPart = part.value("winPopup", json::object());
    // The popup's buttons are children of the popup, so they are shown, hidden and moved together
    // with it.
    game.winHomeButton = AnchoredButton("WinHomeButton", win->GetTransform(), winPart.value("homeButton", json::object()));
    game.winTrophyButton = AnchoredButton("TrophyButton", win->GetTransform(), winPart.value("trophyButton", json::object()));
    game.winPopup = win;
    PopupController* lose = ResultPopup("LosePopup", canvas, part.value("losePopup", json::object()), Popups::Lose);
    const json losePart = part.value("losePopup", json::object());
    game.loseHomeButton = AnchoredButton("LoseHomeButton", lose->GetTransform(), losePart.value("homeButton", json::object()));
    game.loseReplayButton = AnchoredButton("ReplayButton", lose->GetTransform(), losePart.value("replayButton", json::object()));
    game.losePopup = lose;

    // ContinueOffer returns the popup and hands back its close button through this pointer, which
    // stays null if the call does not fill it.
    ui::Button* offerClose = nullptr;
    game.watchAdPopup = MinigameScreen::ContinueOffer("WatchAdPopup", canvas, part.value("watchAdPopup", json::object()), &offerClose);
    game.watchAdCloseButton = offerClose;
    return canvas;
}

// The result popups' creature stands on the canvas on top of the popups.
void BuildPopupCreature(BasketballGameController& game, engine::Transform& canvas, const json& court) {
    const json part = court.value("popupCreature", json::object());
    const json animations = court.value("animations", json::object());
    std::vector<UiCreatureFigure*> figures;
    // PopupFigures returns the stage and fills `figures`. Without a stage or a figure the popup
    // fields of the controller stay unset, and the popups have no creature.
    GameObject* stage = MinigameScreen::PopupFigures(canvas, part, figures);
    if (stage == nullptr || figures.empty()) return;
    engine::SkeletonGraphic* figure = figures.front()->Graphic();
    // Initialization comes before DataOf, so the skeleton data is there to check the two animation
    // names against.
    figure->Initialize(false);
    game.popupAnimal = figure;
    game.popupWinAnimation = Ani(DataOf(figure), animations, "popupWin", AnimationTrack::Special);
    game.popupLoseAnimation = Ani(DataOf(figure), animations, "popupLose", AnimationTrack::Special);
    game.popupCamera = stage;
}

// Appends the levels in data order. An entry that is not an object is skipped without a log entry,
// which moves the later levels one index forward.
void ReadLevels(BasketballGameController& game, const json& layout) {
    for (const auto& entry : layout.value("levelData", json::array())) {
        if (!entry.is_object()) continue;
        LevelData level;
        level.level = entry.value("level", 0);
        level.coinValue = entry.value("coinValue", 0);
        // One reader for four different enumerations: E is the type of the field passed in, so
        // ParseEnum looks the text up in that field's own name table. An absent name keeps the
        // default from LevelData, and an unknown one is logged and keeps it as well.
        auto read = [&](const char* key, auto& into) {
            using E = std::decay_t<decltype(into)>;
            const std::string name = entry.value(key, std::string());
            if (name.empty()) return;
            if (auto value = ParseEnum<E>(name)) into = *value;
            else engine::Log::Error(std::string(TAG) + "level " + std::to_string(level.level) + " has an unknown " + key + " \"" + name + "\"");
        };
        read("rewardType", level.rewardType);
        read("basketPosition", level.basketPosition);
        read("basketSize", level.basketSize);
        read("basketMovement", level.basketMovement);
        game.levelData.push_back(level);
    }
    for (const auto& level : layout.value("trophieLevels", json::array())) {
        // Entries that are not whole numbers are dropped: from [3, "x", 7.5, 9] the list receives
        // 3 and 9.
        if (level.is_number_integer()) game.trophieLevels->push_back(level.get<int>());
    }
}

}  // namespace

// Ties the builder to the scene name taken from the Scenes enumeration. This has to run before the
// scene is first loaded by that name.
void RegisterBasketballScene() { engine::SceneManager::RegisterScene(EnumName(Scenes::Basketball), BuildBasketball); }

void BuildBasketball(engine::Scene&) {
    // The shared prefabs and services come first, since the builders below make use of them, for
    // example the animation curve prefab looked up before the cannon is built.
    RegisterFrameworkPrefabs();
    AddLastingServices();
    const json layout = PrefabLayout::Load(LAYOUT);
    const json court = layout.value("court", json::object());
    // Registered before the cannon and the players receive effect names. They hold those names as
    // plain text, so a name in the code must match a key in "effects" or a prefab registered
    // elsewhere.
    RegisterEffects(layout.value("effects", json::object()));

    const json cameraPart = layout.value("camera", json::object());
    GameObject* rig = GameObject::Create("CameraRig");
    // The rig holds the position and the camera sits at the rig's local origin, so a shake can
    // displace the camera without losing the place it belongs to.
    rig->GetTransform().SetPosition({0.0f, Number(cameraPart, "y", 5.0f), -10.0f});
    GameObject* cameraObject = GameObject::Create("Main Camera", &rig->GetTransform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height, so the default of 7 shows 14 units from
    // bottom to top.
    camera->SetOrthographicSize(Number(cameraPart, "size", 7.0f));
    // A color text that cannot be parsed falls back to white, and a missing one to the pale blue
    // given here.
    camera->SetBackgroundColor(engine::Color::FromHtml(cameraPart.value("background", "#BFE3F7")).value_or(engine::Color::White()));
    auto* shake = cameraObject->AddComponent<CameraShake>();

    auto* router = GameObject::Create("InputManager")->AddComponent<InputManager>();
    router->gameCamera = std::make_shared<CameraScreenSpace>(camera);
    // A touch on the screen's buttons stays on them: it is no touch of the game under them.
    router->uiRaycasters.push_back(std::make_shared<EventSystemSeam>());

    GameObject* controllerObject = GameObject::Create("BasketballGameController");
    // The controller must exist before the court, because the builders write their results into
    // its fields.
    auto* game = controllerObject->AddComponent<BasketballGameController>();
    controllerObject->AddComponent<ClothSkinsManager>();
    game->gameCamera = camera;
    game->coinAppearanceDelay = Number(layout, "coinAppearanceDelay", 0.5f);
    game->levelTransitionTime = Number(layout, "levelTransitionTime", 0.6f);
    ReadLevels(*game, layout);
    // Prices and coin bonuses come from the shared reward data and not from this scene's layout,
    // so they are changed there.
    const auto rewards = RewardsData::Instance();
    game->rewindCost = rewards->rewindCoins();
    game->basketballTrophyObtainBonusCoins = rewards->basketballTrophyBonusCoins();
    game->basketballNoAdsCoinsMultiplier = rewards->basketballNoAdsCoinsCof();
    game->spawnStarInBasketballLevel = PortalData::Instance()->spawnStarInBasketballLevel;
    game->clothesData = BasketballClothesData::FromJson(PrefabLayout::Load(CLOTHES), CLOTHES);
    game->coinHitFX = "BasketballCoinHit";
    game->starHitFX = "BasketballStarHit";

    if (court.contains("backdrop")) Sprite("Backdrop", court["backdrop"], nullptr, -10);
    if (const json* ground = CourtPart(court, "Ground")) {
        GameObject* go = Sprite("Ground", *ground, nullptr, -5);
        Box(*go, *ground, false);
    }
    for (const char* wall : {"LeftWall", "RightWall"}) {
        if (const json* part = CourtPart(court, wall)) {
            GameObject* go = Sprite(wall, *part, nullptr, 0);
            // A wall the data leaves out is logged by CourtPart and its controller field stays
            // unset, while the other wall is still built.
            Box(*go, *part, false);
            (std::string(wall) == "LeftWall" ? game->leftWall : game->rightWall) = &go->GetTransform();
        }
    }
    BuildBasket(*game, court);
    GameObject* curves = engine::Prefabs::Has("AnimationCurvesPrefab") ? engine::Prefabs::Instantiate("AnimationCurvesPrefab") : nullptr;
    BuildCannon(*game, court, layout, shake, curves);
    BuildPlayers(*game, court);
    BuildCrowd(*game);
    engine::Transform& canvas = BuildScreen(*game, layout);
    BuildPopupCreature(*game, canvas, court);
    engine::Log::Info("Basketball scene: " + std::to_string(game->players.size()) + " players, " +
                      std::to_string(game->levelData.size()) + " levels");
}
