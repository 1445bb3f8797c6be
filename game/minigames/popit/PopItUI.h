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
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
class GameObject;
class Material;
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
    std::shared_ptr<engine::AudioClip> transitionClip;  // played as its board opens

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
    // What runs when the wipe covers the screen half-way through.
    using OnTransitionHalf = std::function<void()>;

    static PopItUIManager* instance();
    PopItUIManager();
    ~PopItUIManager() override;

    std::vector<engine::Ref<engine::GameObject>> m_popitsButtonGroups;
    std::vector<PopItUIButton*> m_popitsBtns;
    engine::Ref<engine::GameObject> m_backToSelectionBtn;
    engine::Ref<engine::GameObject> m_exitGameBtn;
    // The full-screen wipe; its material's "_Radius" (screen diagonals round the middle)
    // follows m_transitionFXCurve over the transition's second.
    engine::Ref<engine::ui::Image> m_miniSceneTransitionFX;
    std::shared_ptr<engine::Material> m_sceneTransitionFXMaterial;
    engine::AnimationCurve m_transitionFXCurve;
    engine::Ref<CoinsBar> m_coinsBar;
    engine::Ref<engine::GameObject> m_uiBackground;
    engine::Ref<engine::GameObject> m_uiShelf;
    std::shared_ptr<engine::AudioClip> transitionClip;

    OnTransitionHalf TransitionHalf;
    bool isInTransition = false;
    float transitionDeltaTime = 0.0f;  // 0..1
    bool showingAd = false;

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
    static void SetTransition(OnTransitionHalf half);
    static void AddCoins(int count);
    static void OnInterstitialInTransitionCompleted();

    void SetPopItSelected(PopItObject& board);
    void ReturnToSelection();
    void ExitMinigame();
    void TryShowInterstitialInTransition(std::function<void()> completion);
    void FinishTransition();
    void PlayTransitionSound() const;

private:
    void SetWipeRadius(float radius);
    std::unique_ptr<MinigameWayHome> wayHome_;
};
