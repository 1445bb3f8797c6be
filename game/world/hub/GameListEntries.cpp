#include "game/world/hub/GameListEntries.h"

#include "engine/core/Log.h"
#include "engine/render/VectorDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/badges/BadgeViews.h"
#include "game/world/hub/HubSounds.h"

namespace ui = engine::ui;

void GameListGame::BuildParts(engine::GameObject& button) {
    play = button.GetComponent<ui::Button>();
    if (auto* image = button.GetComponent<ui::Image>()) {
        dimmingImages.push_back(image);
        dimmingImageColors.push_back(image->GetColor());
    }
    animalEggs = ui::CreateUiObject("Eggs", &button.GetTransform());
    ui::RectOf(*animalEggs).SetSizeDelta({60, 60});
    ui::RectOf(*animalEggs).SetAnchoredPosition({170, 0});
    auto* egg = animalEggs->AddComponent<ui::Image>();
    // A padlock while the row is locked.
    engine::PlaceholderLook look;
    look.shape = engine::Shape::Ellipse;
    look.color = engine::Color::White();
    look.size = {56, 56};
    look.drawing = engine::VectorDrawing::Find("drawings/icons/lock");
    egg->SetLook(look);
    egg->SetRaycastTarget(false);
    notification = BadgeViews::AddBadge(button);
    inactiveClickHandler = ui::CreateUiObject("Locked", &button.GetTransform());
    ui::RectOf(*inactiveClickHandler).Stretch();
    auto* cover = inactiveClickHandler->AddComponent<ui::Image>();
    cover->SetColor({0, 0, 0, 0});
    engine::Ref<GameListGame> self(this);
    inactiveClickHandler->AddComponent<ui::Button>()->onClick += [self] {
        if (self) self->OnClickInactive();
    };
}

void GameListGame::Enable() {
    unlocked_ = true;
    if (play) play->SetInteractable(true);
    for (std::size_t i = 0; i < dimmingImages.size(); ++i) {
        dimmingImages[i]->SetColor(i < dimmingImageColors.size() ? dimmingImageColors[i] : engine::Color::White());
    }
    if (animalEggs) animalEggs->SetActive(false);
    if (inactiveClickHandler) inactiveClickHandler->SetActive(false);
}

void GameListGame::Disable() {
    unlocked_ = false;
    if (play) play->SetInteractable(false);
    for (std::size_t i = 0; i < dimmingImages.size(); ++i) {
        const engine::Color own = i < dimmingImageColors.size() ? dimmingImageColors[i] : engine::Color::White();
        dimmingImages[i]->SetColor({own.r * dimmColor.r, own.g * dimmColor.g, own.b * dimmColor.b, own.a * dimmColor.a});
    }
    if (animalEggs) animalEggs->SetActive(true);
    if (inactiveClickHandler) inactiveClickHandler->SetActive(true);
}

void GameListGame::OnClickInactive() {
    ++pulses;
    HubSounds::PlayUI(UISounds::NotEnough);
}

void GameListPortalJumperGame::OnClickInactive() {
    engine::Log::Info("On Click Inactive");
    GameListGame::OnClickInactive();
}
