// MinigameScreen: the pieces every mini-game scene builds from its layout data.
//
//   auto* home = MinigameScreen::AnchoredButton("HomeButton", canvas, ui["homeButton"]);
//   PopupController* win = MinigameScreen::ResultPopup("WinPopup", canvas, ui["winPopup"], Popups::Win);
//   engine::Camera* camera = MinigameScreen::SceneCamera(layout["camera"], 7.0f);
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PlaceholderLook.h"
#include "game/framework/popups/Popups.h"

namespace engine {
class Camera;
class GameObject;
class SkeletonAnimation;
class SkeletonComponent;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine
class CoinsBar;
class UiCreatureFigure;
class PopupController;
class SimpleAdPopup;

namespace MinigameScreen {

// A UI object made from a layout part; an "anchor" pins it to that point of its parent.
engine::GameObject* Anchored(const std::string& name, engine::Transform& parent, const nlohmann::json& part,
                             bool raycast = false);

// A button made from a layout part, anchored as above.
engine::ui::Button* AnchoredButton(const std::string& name, engine::Transform& parent, const nlohmann::json& part);

// The scene's coins bar (the "CoinsBar" prefab) on the canvas at the part's "anchor"
// (default the top middle) and "position"; null when the prefab is not registered.
CoinsBar* AnchoredCoinsBar(engine::Transform& canvas, const nlohmann::json& part);

// A result popup, anchored as above and hidden: its "title", and the "score", "highscore" and "coins" texts the
// part names (a text the part leaves out stays unset on the popup), and its "pictures": the word or picture
// that says what each number counts.
PopupController* ResultPopup(const std::string& name, engine::Transform& canvas, const nlohmann::json& part,
                             Popups type);

// The scene's "Main Camera" at z -10, orthographic at the part's "size" (else
// `defaultSize`) over its "background" colour, with the scene's touch router on it.
engine::Camera* SceneCamera(const nlohmann::json& part, float defaultSize);

// The continue offer (rewarded ad, or coins without ads) on the canvas, hidden: its panel,
// titles, price and buttons from the part; `close` is set to its close button when it has one.
SimpleAdPopup* ContinueOffer(const std::string& name, engine::Transform& canvas, const nlohmann::json& part,
                             engine::ui::Button** close = nullptr);

// The creatures of the result popups, on the canvas over them: a hidden stage at the part's
// "anchor" of the canvas (default the middle) and "position", one UI creature per entry of the part's "figures" (its "position" in canvas
// units, "mirrored" to face the other way, "pixelsPerUnit", else the part's, else 90); null
// when the part is empty. Added after the popups, they stand in front of them.
engine::GameObject* PopupFigures(engine::Transform& canvas, const nlohmann::json& part,
                                 std::vector<UiCreatureFigure*>& figures);

// A look made for the world (world units) drawn on the screen `height` pixels high: its
// size, corner, outline and label grow with it.
engine::PlaceholderLook CanvasLook(engine::PlaceholderLook look, float height);

// A creature's skeleton on a new "Body" child of `go`, at `scale`, not yet posed.
engine::SkeletonAnimation* CreatureSkeleton(engine::GameObject& go, float scale);

}  // namespace MinigameScreen
