// StartMenuManager: the title screen the intro's loader opens ("IntroScene"). It loads
// the menu's pictures, applies the saved music and sound switches, plays the intro music,
// and its Play control leaves for the main room behind the transition — the very first
// play starting the room in tutorial mode.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ImageLoader;

class StartMenuManager : public engine::Behaviour {
public:
    std::vector<ImageLoader*> imageLoader;

    void ToggleMusic(bool on);
    void ToggleSFX(bool on);
    void StartGame();
    void PlayButtonClicked();
    void LoadGameScene();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::SubscriptionId music_ = 0;
    engine::SubscriptionId sounds_ = 0;
    engine::SubscriptionId screenShown_ = 0;
};
