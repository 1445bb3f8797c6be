// The jumper's screen: the jump buttons, score, start text, coins bar, back and retry
// buttons, the climb's progress bar with the gift box and the creature's marker, the
// continue offer, the win and lose popups with the creature copies of the popup camera,
// and the end-of-word display. Button presses become events for the controller; the
// controller's display requests are carried out here.
//
//   ui->OnRightButtonPress += [&] { controller->OnRightButtonClick(); };
//   ui->SetUpProgressUI(levelTop, lastLevelTop, 0);
//   ui->OnGameLost(controller->CreateRewardData());
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/popups/RewardData.h"
#include "game/minigames/PopupAnimation.h"
#include "game/minigames/jumper/JumperWordController.h"
#include "game/world/creatures/UiCreatureFigure.h"

#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"

namespace engine {
class AudioClip;
}

// One letter of the end-of-word display: collected letters stay, missing ones drop away.
class WordEndLetter : public engine::Behaviour {
public:
    static constexpr float POP_SECONDS = 0.5f;
    static constexpr float DROP_SECONDS = 1.0f;
    static constexpr float DROP_DISTANCE = 1500.0f;

    engine::Ref<engine::ui::Image> image;
    bool drop = false;
    bool Drop() const { return drop; }

    // Shows the letter's picture (filled when collected, outlined when missing) at the
    // letter's height.
    void SetImageSprite(const engine::PlaceholderLook& look);
    // Marks the letter to drop: it waits, hidden at scale 0 like every letter, to pop in first.
    void PrepDropAnimation();
    // Grows from nothing to its size (ease-out back).
    void AnimatePop();
    // Falls out of the popup (ease-in back).
    void AnimateDrop();
};

// Shown at the end of a won normal level: the word letter by letter, its missing letters
// dropping with a falling sound, then the spoken word (or the sad sound), then the win popup.
class WordEndDisplayPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> letterDisplayContent;
    // Builds one letter's object (a WordEndLetter with its image) under the display; the
    // scene may give its own.
    std::function<WordEndLetter*(engine::Transform& parent, int index, float width)> wordEndLetterTemplate = DefaultLetter;
    std::vector<engine::Ref<WordEndLetter>> wordEndLetters;
    std::function<void()> onAnimationFinished;
    float letterWidth = 70.0f;

    static WordEndLetter* DefaultLetter(engine::Transform& parent, int index, float width);

    void Setup(const LevelWord& word, std::shared_ptr<engine::AudioClip> clip, std::function<void()> completion);

private:
    engine::Routine Animate(std::shared_ptr<engine::AudioClip> clip, bool finished);
};

class JumperUIController : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> retryBtn;
    engine::Ref<engine::ui::Button> btnLeft;
    engine::Ref<engine::ui::Button> btnRight;
    engine::Ref<engine::ui::Button> backButton;
    engine::Ref<PopupController> winPopUp;
    engine::Ref<PopupController> losePopUp;
    engine::Ref<SimpleAdPopup> watchAdPopUp;
    engine::Ref<engine::ui::Button> watchAdCloseButton;
    std::vector<engine::Ref<engine::ui::Button>> popupBackButtons;   // leave from the result popups
    std::vector<engine::Ref<engine::ui::Button>> popupRetryButtons;  // play again from the result popups
    engine::Ref<engine::ui::Text> textStartGame;
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<CoinsBar> coinsBar;
    engine::Ref<engine::GameObject> uiProgress;
    engine::Ref<engine::ui::RectTransform> rectProgress;
    engine::Ref<engine::ui::RectTransform> rectAnimal;
    engine::Ref<engine::ui::RectTransform> rectGiftBox;
    engine::Ref<engine::ui::Image> progressGiftIcon;
    engine::Ref<engine::ui::Image> watchAdPopupPlatformImage;
    std::vector<engine::Ref<engine::ui::Image>> popupGiftImages;
    engine::Ref<engine::GameObject> popupCamera;
    std::vector<PopupAnimation> popupAnimations;
    std::vector<PopupAnimation> spacePopupAnimations;
    engine::Ref<WordEndDisplayPopup> wordEndDisplayPopup;
    // The creatures of the end popups (UI skeletons on the canvas over them); popupCamera is
    // their stage, shown with the popups.
    std::vector<engine::Ref<UiCreatureFigure>> otherAnimalGraphics;
    std::map<PopupAnimState, std::vector<std::string>> popupSkeletonAnimations;

    engine::Event<> OnRestart;
    engine::Event<> OnBack;
    engine::Event<> OnRightButtonPress;
    engine::Event<> OnLeftButtonPress;
    engine::Event<> OnWatchAdPopupClose;

    SimpleAdPopup* WatchAdPopup() const { return watchAdPopUp.Get(); }
    const std::vector<engine::Ref<UiCreatureFigure>>& AnimalGraphics() const { return otherAnimalGraphics; }
    CoinsBar* CoinsBarRef() const { return coinsBar.Get(); }

    void Init();
    void ChangeToSpacePreset();
    void EnablePopupCamera(bool isEnabled, PopupAnimState state);
    void Restart();
    void Back();
    void LeftButtonPress();
    void RightButtonPress();
    void AdPopupClose();
    void HideWatchAddPopUp();
    void SetUpProgressUI(int levelTop, int lastLevelTop, float offset);
    void UpdateAnimalPosUI(int gridTopIndex, int scoreModif, int lastLevelTop);
    void DisableProgressUI();
    void SetScoreText(int score);
    void SetJumpButtonStatus(bool shown);
    void SetRetryButtonState(bool shown);
    void SetBackButtonState(bool shown);
    void SetGiftboxVisibility(bool shown);
    void TryRemoveStartText();
    void ShowStartText();
    void OnGameLost(const RewardData& data);
    void OnGameWin(const RewardData& data);
    void ShowWordEndDisplay(const LevelWord& word, std::shared_ptr<engine::AudioClip> clip, const RewardData& data);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::SubscriptionId>> bindings_;
};
