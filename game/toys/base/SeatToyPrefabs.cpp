// The builders of the toys with seats and beds: one root with the toy's look and touch
// collider, a child per seat or sleeping place, all values from the toy's layout asset.
#include <string>

#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/animation/AnimationAssetJson.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/timers/Timer.h"
#include "game/framework/timers/TimerPrefab.h"
#include "game/toys/base/BedBehaviour.h"
#include "game/toys/base/ToyBunSwing.h"
#include "game/toys/base/ToyPlayPen.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/world/rooms/ScaleByZ.h"

namespace {

// The fallback stands in for an absent key only; a key that is present is always read from the
// layout.
engine::Vector3 Vec3(const nlohmann::json& json, const char* key, engine::Vector3 fallback, std::string_view asset) {
    if (!json.contains(key)) return fallback;
    return asset_json::Vector(json, key, asset);
}

// Callers mostly pass the field's current value as the fallback, so a layout without the key
// leaves the component's own default in place.
float Number(const nlohmann::json& json, const char* key, float fallback, std::string_view asset) {
    return asset_json::Float(json, key, fallback, asset);
}

}  // namespace

// One seat per entry of "seats": its snap point, its own touch collider (a drop on it seats
// the creature there), the creature's offset and the seats' time in the toy.
void BuildSeats(engine::GameObject& root, MultipleSeatsToyBase& owner, const nlohmann::json& layout, std::string_view asset) {
    // A layout without "seats" gives an empty array, and the toy is built with no seats.
    const nlohmann::json seats = layout.value("seats", nlohmann::json::array());
    int index = 0;
    for (const nlohmann::json& entry : seats) {
        // Seats are numbered from 0 in layout order and appended to owner.seats in the same order.
        // On a toy that had none before, "Seat2" is therefore also index 2 for IsSeatEmpty and
        // GetSeatIndex.
        engine::GameObject* seatObject = engine::GameObject::Create("Seat" + std::to_string(index++), &root.GetTransform());
        seatObject->GetTransform().SetLocalPosition(Vec3(entry, "position", {}, asset));
        auto* seat = seatObject->AddComponent<SeatBase>();
        // The snap point is a child of the seat, so its position is relative to the seat and it
        // moves along when the seat does.
        engine::GameObject* snap = engine::GameObject::Create("SnapPoint", &seatObject->GetTransform());
        snap->GetTransform().SetLocalPosition(Vec3(entry, "snapPoint", {0.0f, 0.5f, 0.0f}, asset));
        seat->toySnapPosition = &snap->GetTransform();
        seat->animalPosOffset = Vec3(entry, "animalPosOffset", {}, asset);
        auto* area = seatObject->AddComponent<engine::BoxCollider2D>();
        const nlohmann::json touch = entry.value("touchCollider", nlohmann::json::object());
        // Without a "touchCollider" entry the box is 0.8 by 0.8 around a point 0.5 above the seat,
        // reaching from 0.1 to 0.9 in height.
        area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.5f}));
        area->SetSize(PrefabLayout::Vec(touch, "size", {0.8f, 0.8f}));
        auto* collideable = seatObject->AddComponent<Collideable>();
        // The link goes both ways: the collideable passes touches to the seat, and the seat keeps
        // the collideable and its box. SeatBase turns that box off while a creature sits there.
        collideable->touchable = seat;
        seat->collideable = collideable;
        seat->collideableCol = area;
        // Without an owner the seat would let its creature go as soon as the stay ends and report
        // to nobody.
        seat->toy = &owner;
        // Stay and jump height are read from the whole layout, not from the seat's entry, so the
        // seats of a toy share them.
        seat->timeInToy = Number(layout, "timeInToy", seat->timeInToy, asset);
        seat->jumpHeight = Number(layout, "jumpHeight", seat->jumpHeight, asset);
        seat->shouldDisableCollideableWhileInUse = false;  // the owner's collider stays on
        owner.seats.emplace_back(seat);
    }
}

// Gives the root its look, touch box and hover feedback. The defaults match each other: a look of
// 2 by 1.2 standing on its bottom center covers heights 0 to 1.2, and so does a box of that size
// centered 0.6 up.
void BuildItemBody(engine::GameObject& root, UnlockableItem& item, const nlohmann::json& layout) {
    engine::PlaceholderLook fallback;
    fallback.size = {2.0f, 1.2f};
    fallback.pivot = {0.5f, 0.0f};
    root.AddComponent<engine::SpriteRenderer>()->SetLook(PrefabLayout::Look(layout, "look", fallback));
    const nlohmann::json touch = layout.value("touchCollider", nlohmann::json::object());
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    area->SetOffset(PrefabLayout::Vec(touch, "offset", {0.0f, 0.6f}));
    area->SetSize(PrefabLayout::Vec(touch, "size", {2.0f, 1.2f}));
    auto* collideable = root.AddComponent<Collideable>();
    collideable->touchable = &item;
    item.collideable = collideable;
    // Has to be set before the next line, which dereferences it.
    item.hoverFeedback = root.AddComponent<HoverFeedback>();
    ScaleByZ::ForHover(root, *item.hoverFeedback);
}

void BuildBunSwing(engine::GameObject& root, ToyBunSwing& swing, const nlohmann::json& layout) {
    const std::string_view asset = BUN_SWING_DATA;
    // The pivot is created first because the seats become its children. Their layout positions are
    // thus relative to the pivot: with the default pivot at 2.6, a seat at y -2 sits 0.6 above the
    // root.
    engine::GameObject* pivot = engine::GameObject::Create("SwingPivot", &root.GetTransform());
    pivot->GetTransform().SetLocalPosition(Vec3(layout, "pivot", {0.0f, 2.6f, 0.0f}, asset));
    swing.swingPivot = &pivot->GetTransform();
    BuildItemBody(root, swing, layout);
    // The seats hang from the pivot and swing with it.
    BuildSeats(*pivot, swing, layout, asset);
    swing.maxIdleAngle = Number(layout, "maxIdleAngle", swing.maxIdleAngle, asset);
    swing.maxActiveAngle = Number(layout, "maxActiveAngle", swing.maxActiveAngle, asset);
    swing.timeToSwing = Number(layout, "timeToSwing", swing.timeToSwing, asset);
    swing.speed = Number(layout, "speed", swing.speed, asset);
    // Reads the curve as pairs of numbers and skips entries of another shape. Fewer than two
    // usable pairs leave the default curve: [[0, 0], [1, "x"], [2, 1]] still gives two keys, while
    // [[0, 0], [1, "x"]] gives one and is ignored.
    if (const auto it = layout.find("curve"); it != layout.end() && it->is_array()) {
        std::vector<engine::Keyframe> keys;
        for (const nlohmann::json& key : *it) {
            if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number()) {
                keys.push_back(engine::Keyframe(key[0].get<float>(), key[1].get<float>()));
            }
        }
        if (keys.size() >= 2) swing.curve = engine::AnimationCurve(keys);
    }
    const animation_json::Reader read{asset};
    swing.idleAnims = read.AniList(layout, "idleAnims");
    swing.happyAnimsLeft = read.AniList(layout, "happyAnimsLeft");
    swing.happyAnimsRight = read.AniList(layout, "happyAnimsRight");
}

void BuildPlayPen(engine::GameObject& root, ToyPlayPen& pen, const nlohmann::json& layout) {
    const std::string_view asset = PLAY_PEN_DATA;
    BuildItemBody(root, pen, layout);
    BuildSeats(root, pen, layout, asset);
    // Needs the seats built just above; the extra component goes onto the same object as each
    // SeatBase.
    for (const auto& seat : pen.seats) seat->GetGameObject().AddComponent<PlayPenSeat>();
    pen.idleAnimations = animation_json::Reader{asset}.AniList(layout, "idleAnimations");
}

void BuildBed(engine::GameObject& root, BedBehaviour& bed, BedType type, const nlohmann::json& layout) {
    // Kept as a string, not a string_view as in the other builders: BedDataPath returns a
    // temporary, and a view of it would dangle after this line.
    const std::string asset = BedDataPath(type);
    bed.bedType = type;
    BuildItemBody(root, bed, layout);
    // The volume a creature walks into.
    const nlohmann::json trigger = layout.value("trigger", nlohmann::json::object());
    // This 3D box is separate from the 2D touch box of the body. As a trigger it reports a
    // creature inside it without blocking the way. The default reaches from 0 to 1 in height and
    // 0.6 to either side in depth.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter(Vec3(trigger, "center", {0.0f, 0.5f, 0.0f}, asset));
    box->SetSize(Vec3(trigger, "size", {2.0f, 1.0f, 1.2f}, asset));
    // The comparison is exact, so a missing key and any spelling other than "Left" or "Right" both
    // end as Any.
    const std::string direction = layout.value("allowedSleepDirection", std::string("Any"));
    bed.allowedSleepDirection = direction == "Left"    ? AllowedSleepDirection::Left
                                : direction == "Right" ? AllowedSleepDirection::Right
                                                       : AllowedSleepDirection::Any;
    bed.shouldRemoveHat = layout.value("shouldRemoveHat", bed.shouldRemoveHat);
    bed.animalRotWhileSleeping = Number(layout, "animalRotWhileSleeping", bed.animalRotWhileSleeping, asset);
    bed.disembarkZPos = Number(layout, "disembarkZPos", bed.disembarkZPos, asset);
    bed.jumpHeight = Number(layout, "jumpHeight", bed.jumpHeight, asset);
    int index = 0;
    // Each place adds one lying point and one timer, so the same index in animalPositions and
    // timers means the same place.
    for (const nlohmann::json& place : layout.value("places", nlohmann::json::array())) {
        engine::GameObject* point = engine::GameObject::Create("LyingPoint" + std::to_string(index++), &root.GetTransform());
        point->GetTransform().SetLocalPosition(Vec3(place, "lyingPoint", {0.0f, 0.6f, 0.0f}, asset));
        bed.animalPositions.push_back(&point->GetTransform());
        Timer* timer = TimerPrefab::Create(&root.GetTransform());
        if (timer != nullptr) {
            timer->GetTransform().SetLocalPosition(Vec3(place, "timerPosition", {0.0f, 2.0f, -0.1f}, asset));
            timer->setParentOnAwake = false;
        }
        // Added even when no timer could be created, since skipping it would shift the timers of
        // later places against their lying points.
        bed.timers.emplace_back(timer);
    }
    // One empty creature slot per place: two places give two lying points, two timers and two
    // slots.
    bed.animals.resize(bed.timers.size());
}

// The enum name is part of the path, so renaming a bed type also means renaming its layout asset.
std::string BedDataPath(BedType type) { return std::string("data/toys/beds/") + std::string(EnumName(type)); }

void RegisterSeatToyPrefabs() {
    // Each under its own name and under the load path of the room's item records.
    const auto both = [](const std::string& name, const std::string& loadPath, const engine::PrefabBuilder& build) {
        for (const std::string& key : {name, loadPath}) {
            // A key that is already registered keeps its builder. Calling the registration twice
            // is therefore harmless, and a builder registered earlier under the same key wins.
            if (!engine::Prefabs::Has(key)) engine::Prefabs::Register(key, build);
        }
    };
    // The layout is loaded inside the builder, so it is read when a pen is built and not at
    // registration.
    both(PLAY_PEN_PREFAB, "Toys/PlayPen", [](engine::GameObject& root) {
        auto* pen = root.AddComponent<ToyPlayPen>();
        BuildPlayPen(root, *pen, PrefabLayout::Load(PLAY_PEN_DATA));
    });
    for (std::size_t i = 0; i < PLAIN_BEDS.size(); ++i) {
        const BedType type = PLAIN_BEDS[i];
        // Load paths count from 1, so the first entry of PLAIN_BEDS is "Toys/Bed1", and reordering
        // that list changes which bed a room's record gets. The type is captured by value because
        // the builder runs after the loop's variable is gone.
        both(std::string(EnumName(type)), "Toys/Bed" + std::to_string(i + 1), [type](engine::GameObject& root) {
            auto* bed = root.AddComponent<BedBehaviour>();
            BuildBed(root, *bed, type, PrefabLayout::Load(BedDataPath(type)));
        });
    }
    // The component is added before the layout is applied, since the builder fills in its fields
    // and uses their defaults where the layout is silent.
    both(BUN_SWING_PREFAB, "Toys/BunSwing", [](engine::GameObject& root) {
        auto* swing = root.AddComponent<ToyBunSwing>();
        BuildBunSwing(root, *swing, PrefabLayout::Load(BUN_SWING_DATA));
    });
}
