// The game framework's prefabs, registered by name for the scenes that place them:
//
//   "SoundController"        the sound-effect service with its ten sound lists and pool
//   "MusicController"        the music service with its sources and the layered room music
//   "AnimationCurvesPrefab"  the shared easing curves
//   "PopupsManager"          a popup registry with the dimming overlay, on its own canvas
//   "GamesPopup"             the games popup: mini-games and activities in two lists
//   "BlinkingLight", "CollectableStarButton" (placed inactive), "UIButtonClosePopupOnClick"
//                            the small buttons; "StarCollectFx" the star's short flash
//   "CoinsBar", "FlyingCoin" the coin counter and the coin that flies into it
//   "CoinGiftPopup", "SimpleAdPopup", "WatchAdPopup", "SettingsPopup"  the coin and ad popups
//   "HintHand", "WorldHintHand"  the tutorial hand in a canvas and in the world, one
//                            skeleton (prefabs/HintHand.json); both start invisible
//
// Layout, labels and looks come from data assets (assets/audio/, assets/data/,
// assets/prefabs/); the builders only put the parts together.
#pragma once

#include <nlohmann/json.hpp>

class HintManager;
class SimpleAdPopup;
namespace engine {
class GameObject;
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

void RegisterFrameworkPrefabs();

// The parts of RegisterFrameworkPrefabs, one per mechanism.
void RegisterAudioPrefabs();
void RegisterPopupPrefabs();
void RegisterButtonPrefabs();
void RegisterCoinPrefabs();
void RegisterHintPrefabs();
// A world hint hand drawn at another sorting order and layer than its data's.
void SetHintHandSortingOrder(engine::GameObject& hand, int order, int layer = 0);
// Gives a hint manager its anchors, both the hint hand, inactive: "UiHint" under the UI
// parent and "WorldHint" in the world (at the given sorting order and layer, or its data's
// order when the order is negative), and the canvas of the UI one.
void PlaceHintHands(HintManager& hints, engine::Transform& uiParent, engine::ui::Canvas* canvas,
                    int worldSortingOrder = -1, int worldLayer = 0);

// The titles, price and buttons of a simple ad popup from its layout part, for popups
// built on it elsewhere; a "coinsCost" in the layout sets the price.
void BuildSimpleAdPopupParts(SimpleAdPopup& popup, const nlohmann::json& layout);
// Places the popups of a layout list ({"name", "type", "prefab"} entries) under the
// manager's object, inactive, and registers them with it; an entry whose prefab or type
// does not resolve is logged and skipped.
void PlacePopups(engine::GameObject& managerObject, const nlohmann::json& entries);
