// The lock box of an activity tray item, shared by the bath and the feeding trays: a coin or
// ad button pressed through the event system (on the tray layer) and the item's small world
// labels (price, amount), and the tray's page arrows.
//
//   item->coinsBuyButton = TrayItemParts::BuyButton("Coins", root, part, 8, [item] { item->TryBuy(); });
//   item->amountText = TrayItemParts::Label("Count", root, countPart, {0.35f, -0.45f});
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
class WorldText;
}  // namespace engine

namespace Draggable {
class IPageListHandler;
}

namespace TrayItemParts {

// The layer of the activity trays and their items: the room camera's ray caster takes the
// trays' drags and taps on it.
constexpr int TRAY_LAYER = 8;

// part: {"offset": [x, y], "look": {...}}; the look's size is the button's touch area.
engine::GameObject* BuyButton(const char* name, engine::Transform& parent, const nlohmann::json& part, int layer,
                              std::function<void()> onClick);
// The tray's two page arrows under `tray` from part {"previous": {offset, look}, "next": {...}};
// none without the part.
void PageButtons(engine::Transform& tray, const nlohmann::json& part, int layer, Draggable::IPageListHandler& pages);
// part: {"fontSize": 0.3, "color": "#263238"}
engine::WorldText* Label(const char* name, engine::Transform& parent, const nlohmann::json& part, engine::Vector2 at);

}  // namespace TrayItemParts
