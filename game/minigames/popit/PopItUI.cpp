/*
 * Runs the shelf of board buttons and the wipe that hides the switch between shelf and board. A
 * click on an open board, or a completed rewarded ad for a locked one, calls TogglePuzzle;
 * SetTransition stores the change as a callback, and Update runs it once the wipe is half done.
 * The callback also asks for an interstitial, and showingAd freezes the wipe until that ad
 * completes. The static methods reach the screen through one pointer that Awake sets and OnDestroy
 * clears.
 */
#include "game/minigames/popit/PopItUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/minigame/AdTrackingKeys.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/minigames/popit/PopItGame.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"
#include "sdk/core/SavedData.h"

namespace {

const int RADIUS = engine::Material::PropertyToID("_Radius");

PopItUIManager*& Instance() {
    static PopItUIManager* manager = nullptr;
    return manager;
}

void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    SoundController* sounds = SoundController::Instance();
    if (!sounds || !clip) return;
    SoundParams params;
    params.volume = 1.0f;
    sounds->PlayAudioClip(clip, params);
}

}  // namespace

// --- board buttons ------------------------------------------------------------------------

void PopItUIButton::SetActive() {
    if (m_btnImage && !pictureColourKept_) {
        // Kept from the first call, before SetBtnRendererValues tints the image. Read later, it
        // could be the grey version, and a completed board would not get its colour back.
        pictureColour_ = m_btnImage->GetColor();
        pictureColourKept_ = true;
    }
    if (m_btnClick) {
        engine::Ref<PopItUIButton> self(this);
        m_btnClick->onClick += [self] {
            if (PopItUIButton* button = self.Get()) button->TryToClick();
        };
    }
    SetBtnRendererValues();
}

void PopItUIButton::SetBtnRendererValues() {
    PopItObject* board = m_popItObjectBinded;
    if (!board) return;
    // The picture in grey until the board is completed, in its own colour after.
    if (m_btnImage) m_btnImage->SetColor(Saturated(pictureColour_, board->isCompleted ? 1.0f : 0.0f));
    // Matches the test in TryToClick: the lock shows when a click would start an ad. With rewarded
    // ads off, a locked board shows no lock and opens at once.
    if (m_adLock) m_adLock->SetActive(Wrenfield::AdServices::RewardedAdsEnabled() && !board->isUnlocked);
    if (m_starObject) {
        m_starObject->SetActive(board->popObjectType == PopItObject::STAR_POP_IT &&
                                PlayerDataManager::Instance().SpawnStarInPopIt());
    }
}

void PopItUIButton::TryToClick() {
    PopItObject* board = m_popItObjectBinded;
    PopItUIManager* ui = PopItUIManager::instance();
    if (!board || !ui || ui->isInTransition) return;
    if (!Wrenfield::AdServices::RewardedAdsEnabled() || board->isUnlocked) {
        PlayClip(transitionClip);
        PopItUIManager::TogglePuzzle(*board);
        return;
    }
    // The ad may finish after this button is gone, so the callback goes through a Ref and ignores
    // a null result.
    engine::Ref<PopItUIButton> self(this);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_DRAWING_ITEM,
        [self](bool completed) {
            if (PopItUIButton* button = self.Get()) button->Unlock(completed);
        },
        std::string(AdTrackingKeys::POPIT_TRACK_KEY) + "_" + EnumName(board->popObjectType), "Not defined");
}

// An ad that was not completed leaves the board locked. The flag is set before UpdatePopItObject,
// so that call is handed the unlocked state.
void PopItUIButton::Unlock(bool completed) {
    if (!completed || !m_popItObjectBinded) return;
    m_popItObjectBinded->isUnlocked = true;
    PopItData::UpdatePopItObject(*m_popItObjectBinded);
    PopItUIManager::TogglePuzzle(*m_popItObjectBinded);
    PlayClip(transitionClip);
}

// --- the shelf and the wipe ---------------------------------------------------------------

PopItUIManager* PopItUIManager::instance() { return Instance(); }

PopItUIManager::PopItUIManager() = default;
PopItUIManager::~PopItUIManager() = default;

void PopItUIManager::Awake() {
    Instance() = this;
    if (engine::ui::Image* wipe = m_miniSceneTransitionFX.Get()) {
        if (!wipe->GetMaterial()) wipe->SetMaterial(std::make_shared<engine::Material>());
        m_sceneTransitionFXMaterial = wipe->GetMaterial();
        wipe->SetRaycastTarget(false);
    }
    SetWipeRadius(0.0f);
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{.originScene = Scenes::PopIt});
}

void PopItUIManager::Start() {
    if (m_coinsBar) m_coinsBar->UpdateCoins(Wrenfield::SavedData::GetInt("Coins", 0));
}

void PopItUIManager::OnDestroy() {
    // Clears the pointer only if it is still this object, so a manager that woke later stays
    // registered.
    if (Instance() == this) Instance() = nullptr;
}

void PopItUIManager::SetWipeRadius(float radius) {
    if (m_sceneTransitionFXMaterial) m_sceneTransitionFXMaterial->SetFloat(RADIUS, radius);
    // Out of a transition nothing of it shows: it is not drawn then (during one it takes the touches).
    if (engine::ui::Image* wipe = m_miniSceneTransitionFX.Get()) wipe->SetEnabled(isInTransition || radius > 0.0f);
}

void PopItUIManager::PlayTransitionSound() const { PlayClip(transitionClip); }

void PopItUIManager::SetPopitsBtnsActive() {
    if (PopItUIManager* ui = instance()) {
        for (PopItUIButton* button : ui->m_popitsBtns) button->SetActive();
    }
}

void PopItUIManager::RefreshPopitsBtns() {
    if (PopItUIManager* ui = instance()) {
        for (PopItUIButton* button : ui->m_popitsBtns) button->SetBtnRendererValues();
    }
}

void PopItUIManager::SetSelectionUIActive(bool state) {
    PopItUIManager* ui = instance();
    if (!ui) return;
    for (const auto& group : ui->m_popitsButtonGroups) {
        if (group) group->SetActive(state);
    }
    if (ui->m_backToSelectionBtn) ui->m_backToSelectionBtn->SetActive(!state);
}

void PopItUIManager::SetBackButtonActive(bool active) {
    if (PopItUIManager* ui = instance(); ui && ui->m_backToSelectionBtn) ui->m_backToSelectionBtn->SetActive(active);
}

void PopItUIManager::SetExitButtonActive(bool active) {
    if (PopItUIManager* ui = instance(); ui && ui->m_exitGameBtn) ui->m_exitGameBtn->SetActive(active);
}

void PopItUIManager::SetTransition(OnTransitionHalf half) {
    PopItUIManager* ui = instance();
    if (!ui) return;
    // Set before SetWipeRadius, which would otherwise disable the cover if the curve starts at
    // radius 0, and the cover has to take the touches from the first frame.
    ui->isInTransition = true;
    ui->SetWipeRadius(ui->m_transitionFXCurve.Evaluate(ui->transitionDeltaTime));
    if (ui->m_miniSceneTransitionFX) ui->m_miniSceneTransitionFX->SetRaycastTarget(true);
    ui->TransitionHalf = std::move(half);
}

void PopItUIManager::TogglePuzzle(PopItObject& board) {
    // The callback keeps a bare pointer, so the board has to live until the wipe reaches its half.
    PopItObject* target = &board;
    SetTransition([target] {
        PopItUIManager* ui = instance();
        if (!ui) return;
        ui->TryShowInterstitialInTransition(&PopItUIManager::OnInterstitialInTransitionCompleted);
        ui->SetPopItSelected(*target);
    });
}

void PopItUIManager::BackButton() {
    SetTransition([] {
        PopItUIManager* ui = instance();
        if (!ui) return;
        ui->TryShowInterstitialInTransition(&PopItUIManager::OnInterstitialInTransitionCompleted);
        ui->ReturnToSelection();
    });
}

void PopItUIManager::TryShowInterstitialInTransition(std::function<void()> completion) {
    // Raised before the call so that a completion arriving at once can lower it again; the other
    // way round, the wipe would stay frozen.
    showingAd = true;
    Utility::AdViewer::PlayAdInterstitial(std::move(completion), "PopIt", "PopIt", true);
}

void PopItUIManager::OnInterstitialInTransitionCompleted() {
    if (PopItUIManager* ui = instance()) ui->showingAd = false;
}

void PopItUIManager::Update() {
    if (!isInTransition || showingAd) return;
    // Time runs from 0 to 1 in one second, clamped so that the exact test against 1.0f below
    // holds. At 0.48 a 0.03 s frame gives 0.51 and runs the half; a 1.2 s frame jumps to 1 and
    // still runs it before finishing.
    transitionDeltaTime = std::clamp(transitionDeltaTime + engine::Time::DeltaTime(), 0.0f, 1.0f);
    SetWipeRadius(m_transitionFXCurve.Evaluate(transitionDeltaTime));
    if (transitionDeltaTime >= 0.5f && TransitionHalf) {
        // Taken out and cleared before the call, so it runs once and a transition it might start
        // would keep its own callback.
        OnTransitionHalf half = std::move(TransitionHalf);
        TransitionHalf = nullptr;
        half();
        if (showingAd) return;  // an interstitial holds the cover until it closes
    }
    if (transitionDeltaTime == 1.0f) FinishTransition();
}

void PopItUIManager::FinishTransition() {
    transitionDeltaTime = 0.0f;
    // Cleared before SetWipeRadius(0.0f), which keeps the cover enabled while this is true. The
    // time is back at 0 so the next transition starts from the beginning.
    isInTransition = false;
    SetWipeRadius(0.0f);
    if (m_miniSceneTransitionFX) m_miniSceneTransitionFX->SetRaycastTarget(false);
}

void PopItUIManager::SetPopItSelected(PopItObject& board) {
    board.GetGameObject().SetActive(true);
    if (m_uiBackground) m_uiBackground->SetActive(false);
    if (m_uiShelf) m_uiShelf->SetActive(false);
    if (PopItManager* manager = PopItManager::itself()) manager->SetCurrentObject(&board);
    board.SetActive();
    SetSelectionUIActive(false);
    // Popping is enabled last, once the board is current and active; ReturnToSelection clears the
    // flag first.
    PopItManager::canPop = true;
}

void PopItUIManager::ReturnToSelection() {
    PopItManager::canPop = false;
    SetExitButtonActive(true);
    SetSelectionUIActive(true);
    RefreshPopitsBtns();
    if (m_uiBackground) m_uiBackground->SetActive(true);
    if (m_uiShelf) m_uiShelf->SetActive(true);
    PopItManager* manager = PopItManager::itself();
    if (!manager) return;
    // The reset comes before SetCurrentObject(nullptr), while the manager still points at the
    // board to be reset.
    if (manager->m_currentSelectedObject) manager->m_currentSelectedObject->ResetObject();
    manager->SetCurrentObject(nullptr);
    for (PopItObject* board : manager->m_allPopItObjects) board->GetGameObject().SetActive(false);
}

void PopItUIManager::AddCoins(int count) {
    PopItUIManager* ui = instance();
    // Without a screen or coins bar the amount goes straight to the player's data. Otherwise the
    // bar gets one call per coin, from random places: on a 1080-wide screen x is 360 * r + 540, so
    // between 180 and 900.
    if (!ui || !ui->m_coinsBar) {
        PlayerDataManager& player = PlayerDataManager::Instance();
        player.SetCoins(player.Coins() + count);
        return;
    }
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(width / 3) * engine::Random::Range(-1.0f, 1.0f) + static_cast<float>(width / 2);
        const float y = static_cast<float>(height / 3) * engine::Random::Range(-1.0f, 1.0f);
        ui->m_coinsBar->AddCoins(1, {x, y, 0.0f}, &ui->GetTransform());
    }
}

void PopItUIManager::ExitMinigame() {
    // The way home is made in Awake; before that an exit does nothing.
    if (wayHome_) wayHome_->LoadHome();
}
