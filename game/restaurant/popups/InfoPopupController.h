// InfoPopupController: the restaurant map's announcement (restaurant bought, recipe
// unlocked, master chef, new egg): a picture with turning rays, a title text or title
// picture with twinkling stars. It closes by itself after showTime, or at once on a tap
// once it has scaled in; with a fly-out target its picture flies there when it closes.
//
//   popup->SetImage(eggLook, 1.0f);
//   popup->SetMessage("New recipe!");
//   popup->SetIconFlyOutTarget(homeButton->Position());
//   popup->OnHomeButtonReach += [] { ... };   // before OnClose, after a fly-out
//   popup->Show();
//
// Pictures are placeholder looks in pixels; the effects are prefabs by name, spawned
// under the popup's parent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/BabyTypes.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class InfoPopupController : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Text* message = nullptr;
    engine::ui::Image* messageImage = nullptr;
    engine::GameObject* messageImageContainer = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Image* rays = nullptr;
    std::vector<engine::ui::Image*> stars;
    engine::ui::Image* fader = nullptr;
    float showTime = 2.5f;
    float fadeTime = 0.4f;
    float raysSizeOffset = 60.0f;
    float textSpacingAboveImage = 20.0f;
    engine::ParticleSystem* showParticles = nullptr;
    engine::GameObject* iconTrail = nullptr;
    std::string effect;  // prefab spawned where the fly-out starts and ends

    engine::Event<> OnClose;
    engine::Event<> OnHomeButtonReach;
    engine::RoutineHandle show;
    engine::Vector3 flyOutTarget;
    const engine::Vector3 initialImagePos{0.0f, -35.0f, 0.0f};

    void SetImage(const engine::PlaceholderLook& picture, float scale);
    // The picture is the kind's own egg (as tall as the picture SetImage sized).
    void ShowEggInImage(BabyTypes kind);
    void SetMessage(const std::string& text);
    void SetMessageImage(const engine::PlaceholderLook& picture, float scale);
    void SetIconFlyOutTarget(const engine::Vector3& target) { flyOutTarget = target; }
    void Show();
    void Hide();
    bool IsWaitingToClose() const { return static_cast<bool>(show); }

    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    engine::Routine StayThenClose();
    void FinishClosing();
    void SpawnEffect(const engine::Vector3& at);
    bool TitleImageShows() const;
};
