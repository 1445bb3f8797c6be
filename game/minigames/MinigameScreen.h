// MinigameScreen: the pieces every mini-game scene builds from its layout data.
//
//   auto* home = MinigameScreen::AnchoredButton("HomeButton", canvas, ui["homeButton"]);
//   PopupController* win = MinigameScreen::ResultPopup("WinPopup", canvas, ui["winPopup"], Popups::Win);
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/popups/Popups.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine
class PopupController;

namespace MinigameScreen {

// A UI object made from a layout part; an "anchor" pins it to that point of its parent.
engine::GameObject* Anchored(const std::string& name, engine::Transform& parent, const nlohmann::json& part,
                             bool raycast = false);

// A button made from a layout part, anchored as above.
engine::ui::Button* AnchoredButton(const std::string& name, engine::Transform& parent, const nlohmann::json& part);

// A result popup, anchored as above and hidden: its "title", and the "score", "highscore" and "coins" texts the
// part names (a text the part leaves out stays unset on the popup).
PopupController* ResultPopup(const std::string& name, engine::Transform& canvas, const nlohmann::json& part,
                             Popups type);

// A look made for the world (world units) drawn on the screen `height` pixels high: its
// size, corner, outline and label grow with it.
engine::PlaceholderLook CanvasLook(engine::PlaceholderLook look, float height);

// A creature's skeleton on a new "Body" child of `go`, at `scale`, not yet posed.
engine::SkeletonAnimation* CreatureSkeleton(engine::GameObject& go, float scale);

}  // namespace MinigameScreen
