// PopItUIManager and PopItUIButton: the pop-it scene's shelf of board buttons and the wipe
// between the shelf and a board. A button shows its board grey until completed, an ad
// lock while it is locked (only while rewarded ads are available) and the star on the
// rainbow board while the pop-it star is offered. Choosing a board, finishing it or the
// back button wipes over one second; half-way, with the screen covered, an interstitial
// may show ("PopIt" to "PopIt") and the shelf and board swap. The exit button leaves for
// the main room by the shared way home.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine
class CoinsBar;
class MinigameWayHome;
class PopItObject;

class PopItUIButton : public engine::Behaviour {
public:
    PopItObject* m_popItObjectBinded = nullptr;
    engine::Ref<engine::GameObject> m_adLock;
    engine::Ref<engine::ui::Image> m_btnImage;
    engine::Ref<engine::GameObject> m_starObject;
    engine::Ref<engine::ui::Button> m_btnClick;

    void SetActive();
    void SetBtnRendererValues();
    void TryToClick();
    void Unlock(bool completed);

private:
    engine::Color pictureColour_ = engine::Color::White();
    bool pictureColourKept_ = false;
};

class PopItUIManager : public engine::Behaviour {
public:
    static PopItUIManager* instance();
    PopItUIManager();
    ~PopItUIManager() override;

    std::vector<engine::Ref<engine::GameObject>> m_popitsButtonGroups;
    std::vector<PopItUIButton*> m_popitsBtns;
    engine::Ref<engine::GameObject> m_backToSelectionBtn;
    engine::Ref<engine::GameObject> m_exitGameBtn;
    engine::Ref<engine::ui::Image> m_miniSceneTransitionFX;  // the wipe; its alpha is the radius
    engine::Ref<CoinsBar> m_coinsBar;
    engine::Ref<engine::GameObject> m_uiBackground;
    engine::Ref<engine::GameObject> m_uiShelf;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    static void SetPopitsBtnsActive();
    static void RefreshPopitsBtns();
    static void SetSelectionUIActive(bool state);
    static void SetBackButtonActive(bool active);
    static void SetExitButtonActive(bool active);
    static void TogglePuzzle(PopItObject& board);
    static void BackButton();
    static void SetTransition(std::function<void()> half);
    static void AddCoins(int count);
    static void OnInterstitialInTransitionCompleted();

    void SetPopItSelected(PopItObject& board);
    void ReturnToSelection();
    void ExitMinigame();
    void TryShowInterstitialInTransition(std::function<void()> completion);
    void FinishTransition();
    bool InTransition() const { return isInTransition_; }
    // The wipe's cover at a time of the transition: up to full at half-way, back down at 1.
    static float TransitionCurve(float t);

private:
    std::function<void()> transitionHalf_;
    bool isInTransition_ = false;
    float transitionDeltaTime_ = 0.0f;
    bool showingAd_ = false;
    std::unique_ptr<MinigameWayHome> wayHome_;
};
