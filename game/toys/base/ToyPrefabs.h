// The toy prefabs, registered by name for the rooms that place them:
//
//   "PlaceholderToy"  a labelled box on the floor that takes one creature at a time: its
//                     snap point, its 3D trigger and its 2D touch collider with the
//                     Collideable; look, sizes and the toy's times from
//                     data/toys/PlaceholderToy (assets/data/toys/)
//
//   "BunSwing"        a swing of two seats hanging from a pivot (data/toys/BunSwing)
//   "PlayPen"         a pen of five seats that keeps its creatures (data/toys/PlayPen)
//   "JungleBed", "Hammock", "Pineapple", "CrownBed", "ElephantBed"
//                     beds with one sleeping place each, its countdown above it and a
//                     walk-in trigger (data/toys/beds/<name>)
//
//   engine::GameObject* toy = engine::Prefabs::Instantiate(PLACEHOLDER_TOY_PREFAB, parent);
//   toy->GetComponent<ToyBase>()->Init();     // as the room does for every loaded item
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/BedDataManager.h"
#include "game/framework/animation/SpineAni.h"
#include "game/toys/base/ToyBase.h"

inline constexpr const char* PLACEHOLDER_TOY_PREFAB = "PlaceholderToy";
inline constexpr const char* PLACEHOLDER_TOY_DATA = "data/toys/PlaceholderToy";
inline constexpr const char* BUN_SWING_PREFAB = "BunSwing";
inline constexpr const char* BUN_SWING_DATA = "data/toys/BunSwing";
inline constexpr const char* PLAY_PEN_PREFAB = "PlayPen";
inline constexpr const char* PLAY_PEN_DATA = "data/toys/PlayPen";
// The main room's scene places these two (data/toys/BallPit, data/toys/Instrument).
inline constexpr const char* BALL_PIT_PREFAB = "BallPit";
inline constexpr const char* INSTRUMENT_PREFAB = "Instrument";
// The beds built from the plain bed template (the mermaid's shell has its own).
inline constexpr std::array<BedType, 5> PLAIN_BEDS{BedType::JungleBed, BedType::Hammock, BedType::Pineapple,
                                                   BedType::CrownBed, BedType::ElephantBed};

class BedBehaviour;
class MultipleSeatsToyBase;
class UnlockableItem;
class ToyBunSwing;
class ToyPlayPen;

void RegisterToyPrefabs();

// Builds the placeholder toy's parts on `root` from its layout asset; `toy` is the toy
// component (ToyBase or a subclass) already added to the root.
// The look, the touch collider with its Collideable and the hover feedback of an item.
void BuildItemBody(engine::GameObject& root, UnlockableItem& item, const nlohmann::json& layout);
void BuildPlaceholderToy(engine::GameObject& root, ToyBase& toy, const nlohmann::json& layout);
// One seat per entry of the layout's "seats" on `root`, each with its snap point, touch
// collider and the layout's time in the toy; `asset` names the layout in warnings.
void BuildSeats(engine::GameObject& root, MultipleSeatsToyBase& owner, const nlohmann::json& layout, std::string_view asset);
void BuildBunSwing(engine::GameObject& root, ToyBunSwing& swing, const nlohmann::json& layout);
void BuildPlayPen(engine::GameObject& root, ToyPlayPen& pen, const nlohmann::json& layout);
// The animation the layout names under `key` (null when it names none), and the list of
// names under `key`.
AnimationReference ToyAnimation(const nlohmann::json& layout, const char* key);
std::vector<AnimationReference> ToyAnimations(const nlohmann::json& layout, const char* key);
void BuildBed(engine::GameObject& root, BedBehaviour& bed, BedType type, const nlohmann::json& layout);
std::string BedDataPath(BedType type);
// The toys with seats and the beds (RegisterToyPrefabs registers them too).
void RegisterSeatToyPrefabs();
// The toys of game/toys/simple/ (the seesaw).
void RegisterSimpleToyPrefabs();
// The ball, the ball pit and the instrument (RegisterSimpleToyPrefabs registers them too).
void RegisterTouchObjectPrefabs();
