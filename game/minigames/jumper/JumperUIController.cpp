/*
 * Carries the end of a jumper run from the controller's call to the popups, and the buttons'
 * clicks back out as events. Clicks are wired while the component is enabled and unwired when it
 * is disabled. A won word plays letter by letter in a coroutine, whose completion callback then
 * opens the win popup; a loss opens its popup at once. The animation table chosen by Init or
 * ChangeToSpacePreset has to be in place before the popup camera is enabled with a state. Widget
 * references are checked before use, so a scene may leave them unset.
 */
#include "game/minigames/jumper/JumperUIController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/Fade.h"

namespace ui = engine::ui;

namespace {

void PlayUi(UISounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(sound);
}

// Takes the result of Get() directly: an unset reference arrives as null and is ignored.
void Show(engine::Component* component, bool shown) {
    if (component != nullptr) component->GetGameObject().SetActive(shown);
}

}  // namespace

// --- the end-of-word display ----------------------------------------------------------------------

void WordEndLetter::SetImageSprite(const engine::PlaceholderLook& look) {
    if (!image) image = GetGameObject().AddComponent<ui::Image>();
    // The picture is fitted to the height of the letter's rect, so that rect needs its size before
    // this call, as DefaultLetter gives it.
    image->SetLook(LetterSpriteLoader::ForCanvas(look, ui::RectOf(GetGameObject()).SizeDelta().y));
}

void WordEndLetter::PrepDropAnimation() {
    drop = true;
    GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void WordEndLetter::AnimatePop() {
    engine::Tweens::Scale(GetTransform(), 1.0f, POP_SECONDS).SetEase(engine::Ease::OutBack);
}

// The end point is taken from where the letter stands at the call, so a second call would send it
// another DROP_DISTANCE down.
void WordEndLetter::AnimateDrop() {
    engine::Transform& t = GetTransform();
    engine::Tweens::LocalMoveY(t, t.LocalPosition().y - DROP_DISTANCE, DROP_SECONDS).SetEase(engine::Ease::InBack);
}

// The letter is narrower than its slot to leave a gap: a width of 70 gives a picture box of 63 x
// 77 while Setup spaces the letters 70 apart.
WordEndLetter* WordEndDisplayPopup::DefaultLetter(engine::Transform& parent, int index, float width) {
    engine::GameObject* go = ui::CreateUiObject("WordEndLetter" + std::to_string(index), &parent);
    ui::RectOf(*go).SetSizeDelta({width * 0.9f, width * 1.1f});
    auto* letter = go->AddComponent<WordEndLetter>();
    letter->image = go->AddComponent<ui::Image>();
    return letter;
}

// Rebuilds the row from nothing on each call: the previous letters are destroyed, the new ones are
// made hidden, and Animate is started to show them. The completion callback is stored first, since
// Animate calls it near its end.
void WordEndDisplayPopup::Setup(const LevelWord& word, std::shared_ptr<engine::AudioClip> clip, std::function<void()> completion) {
    onAnimationFinished = std::move(completion);
    for (auto& letter : wordEndLetters) {
        if (letter) engine::Object::Destroy(&letter->GetGameObject());
    }
    wordEndLetters.clear();
    // Cleared by the first missing letter; it later chooses between the spoken word and the sad
    // sound.
    bool finished = true;
    engine::Transform* parent = letterDisplayContent ? letterDisplayContent.Get() : &GetTransform();
    const float n = static_cast<float>(word.wordLetters.size());
    for (std::size_t i = 0; i < word.wordLetters.size(); ++i) {
        const WordLetter& entry = word.wordLetters[i];
        WordEndLetter* letter = (wordEndLetterTemplate ? wordEndLetterTemplate : DefaultLetter)(*parent, static_cast<int>(i), letterWidth);
        if (letter == nullptr) continue;
        // Centres the row on the parent: with a width of 70, three letters land at -70, 0 and 70,
        // four at -105, -35, 35 and 105. A letter the template did not build leaves its slot
        // empty.
        ui::RectOf(letter->GetGameObject()).SetAnchoredPosition({(static_cast<float>(i) - (n - 1.0f) / 2.0f) * letterWidth, 0.0f});
        letter->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        auto look = entry.pickedUp ? LetterSpriteLoader::LoadLetterSpriteFull(entry.letter)
                                   : LetterSpriteLoader::LoadLetterSpriteEmpty(entry.letter);
        if (look) letter->SetImageSprite(*look);
        if (!entry.pickedUp) {
            letter->PrepDropAnimation();
            finished = false;
        }
        wordEndLetters.emplace_back(letter);
    }
    StartCoroutine(Animate(std::move(clip), finished));
}

// Runs the whole display on fixed waits. With four letters and one missing, the pops take 1.2 s
// and the drop 0.3 s, so the callback comes after about 3.0 s and the display goes dark at 3.5 s.
engine::Routine WordEndDisplayPopup::Animate(std::shared_ptr<engine::AudioClip> clip, bool finished) {
    for (auto& letter : wordEndLetters) {
        if (letter) letter->AnimatePop();
        // Shorter than POP_SECONDS, so each letter starts growing while the one before is still
        // settling.
        co_await engine::WaitForSeconds(0.3f);
    }
    for (auto& letter : wordEndLetters) {
        // Collected letters are passed over without a wait, so a complete word goes straight on to
        // its sound.
        if (!letter || !letter->Drop()) continue;
        if (SoundController* sounds = SoundController::Instance()) {
            SoundParams params;
            params.delay = 0.1f;
            sounds->PlayMinigameSound(MinigameSounds::FallDownLetterSound, params);
        }
        letter->AnimateDrop();
        co_await engine::WaitForSeconds(0.3f);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        // A complete word without a clip ends silently; the sad sound is kept for words with
        // missing letters.
        if (finished && clip) {
            SoundParams params;
            params.volume = 1.1f;
            sounds->PlayAudioClip(clip, params);
        } else if (!finished) {
            sounds->PlayMinigameSound(MinigameSounds::MinigameBabySad);
        }
    }
    co_await engine::WaitForSeconds(1.5f);
    // The callback runs before the display is hidden, so the win popup is already up for half a
    // second when the letters vanish.
    if (onAnimationFinished) onAnimationFinished();
    co_await engine::WaitForSeconds(0.5f);
    GetGameObject().SetActive(false);
}

// --- the screen ---------------------------------------------------------------------------------

void JumperUIController::Init() { popupSkeletonAnimations = PopupAnimation::ByState(popupAnimations); }

// Replaces the table built by Init, so it has to come after Init; calling Init again brings the
// normal animations back.
void JumperUIController::ChangeToSpacePreset() { popupSkeletonAnimations = PopupAnimation::ByState(spacePopupAnimations); }

// Subscribes the buttons that are set and records each subscription in bindings_, which OnDisable
// needs to undo exactly these. Several buttons may lead to the same method.
void JumperUIController::OnEnable() {
    auto bind = [this](engine::Ref<ui::Button>& button, void (JumperUIController::*method)()) {
        ui::Button* target = button.Get();
        if (target == nullptr) return;
        // The handler holds a checked reference instead of the bare pointer, so a click that
        // arrives after this component is gone does nothing.
        engine::Ref<JumperUIController> self = this;
        bindings_.emplace_back(engine::Ref<ui::Button>(target), target->onClick += [self, method] {
            if (self) (self.Get()->*method)();
        });
    };
    bind(retryBtn, &JumperUIController::Restart);
    bind(backButton, &JumperUIController::Back);
    bind(btnLeft, &JumperUIController::LeftButtonPress);
    bind(btnRight, &JumperUIController::RightButtonPress);
    bind(watchAdCloseButton, &JumperUIController::AdPopupClose);
    for (auto& button : popupBackButtons) bind(button, &JumperUIController::Back);
    for (auto& button : popupRetryButtons) bind(button, &JumperUIController::Restart);
}

// Without this, each further enable would add a second handler and one click would raise its event
// twice.
void JumperUIController::OnDisable() {
    for (auto& [button, id] : bindings_) {
        if (ui::Button* target = button.Get()) target->onClick -= id;
    }
    bindings_.clear();
}

// Switches the stage, then gives each figure the animation at its own index in the state's list.
// Surplus figures or animations are left alone, and with the Empty state or an unlisted one only
// the stage is switched.
void JumperUIController::EnablePopupCamera(bool isEnabled, PopupAnimState state) {
    engine::GameObject* stage = popupCamera.Get();
    if (stage == nullptr) return;
    stage->SetActive(isEnabled);
    if (!isEnabled || state == PopupAnimState::Empty) return;
    auto it = popupSkeletonAnimations.find(state);
    if (it == popupSkeletonAnimations.end()) return;
    for (std::size_t i = 0; i < it->second.size() && i < otherAnimalGraphics.size(); ++i) {
        if (UiCreatureFigure* figure = otherAnimalGraphics[i].Get()) figure->PlayLoop(3, it->second[i]);
    }
}

// The fade is dealt with before the event goes out, so listeners run after it; without a Fade the
// event is still raised.
void JumperUIController::Restart() {
    if (Fade* fade = Fade::Instance()) fade->InstantFade(false);
    OnRestart();
}

void JumperUIController::Back() {
    if (Fade* fade = Fade::Instance()) fade->InstantFade(false);
    OnBack();
}

void JumperUIController::LeftButtonPress() { OnLeftButtonPress(); }
void JumperUIController::RightButtonPress() { OnRightButtonPress(); }

void JumperUIController::AdPopupClose() {
    Show(watchAdPopUp.Get(), false);
    OnWatchAdPopupClose();
}

// Closes the offer from the controller's side: unlike AdPopupClose it also switches the popup
// camera off and clicks, but raises no event.
void JumperUIController::HideWatchAddPopUp() {
    EnablePopupCamera(false, PopupAnimState::Empty);
    Show(watchAdPopUp.Get(), false);
    PlayUi(UISounds::ButtonClick);
}

void JumperUIController::SetUpProgressUI(int levelTop, int lastLevelTop, float offset) {
    ui::RectTransform* bar = rectProgress.Get();
    ui::RectTransform* box = rectGiftBox.Get();
    if (bar == nullptr || box == nullptr || lastLevelTop <= 0) return;
    // The box's own height is taken off the travel: with a bar of 500 and a box of 100, levelTop
    // 50 of 100 gives 200 plus offset, and the full climb gives 400, not 500.
    const float room = bar->SizeDelta().y - box->SizeDelta().y;
    box->SetAnchoredPosition({0.0f, static_cast<float>(levelTop) / static_cast<float>(lastLevelTop) * room + offset});
}

// Moves the marker one step towards its target, so it has to be called every frame while the bar
// is in use.
void JumperUIController::UpdateAnimalPosUI(int gridTopIndex, int scoreModif, int lastLevelTop) {
    ui::RectTransform* bar = rectProgress.Get();
    ui::RectTransform* marker = rectAnimal.Get();
    if (bar == nullptr || marker == nullptr || lastLevelTop <= 0) return;
    const float height = bar->SizeDelta().y;
    const float box = rectGiftBox ? rectGiftBox->SizeDelta().y : 0.0f;
    // Uses the same scale as the gift box, so both agree on a height: bar 500, box 100, index 30,
    // modifier 10 and last top 40 give 400 x 20 / 40 = 200. Climbing past the end is capped at the
    // bar's height.
    const float target = std::min(height, (height - box) * static_cast<float>(gridTopIndex - scoreModif) / static_cast<float>(lastLevelTop));
    const engine::Vector2 at = marker->AnchoredPosition();
    const float step = 100.0f * engine::Time::DeltaTime();
    // The marker glides at no more than 100 units a second, in either direction, and stops on the
    // target without overshooting.
    const float y = at.y + std::clamp(target - at.y, -step, step);
    marker->SetAnchoredPosition({at.x, y});
}

void JumperUIController::DisableProgressUI() {
    if (engine::GameObject* bar = uiProgress.Get()) bar->SetActive(false);
    SetGiftboxVisibility(false);
}

void JumperUIController::SetScoreText(int score) {
    if (ui::Text* text = textScore.Get()) text->SetText(std::to_string(score));
}

void JumperUIController::SetJumpButtonStatus(bool shown) {
    Show(btnLeft.Get(), shown);
    Show(btnRight.Get(), shown);
}

// Covers the retry buttons of the result popups too, whereas SetBackButtonState leaves the popups'
// back buttons as they are.
void JumperUIController::SetRetryButtonState(bool shown) {
    Show(retryBtn.Get(), shown);
    for (auto& button : popupRetryButtons) Show(button.Get(), shown);
}
void JumperUIController::SetBackButtonState(bool shown) { Show(backButton.Get(), shown); }
void JumperUIController::SetGiftboxVisibility(bool shown) {
    if (ui::RectTransform* box = rectGiftBox.Get()) box->GetGameObject().SetActive(shown);
}

void JumperUIController::TryRemoveStartText() {
    if (ui::Text* text = textStartGame.Get(); text && text->GetGameObject().ActiveSelf()) text->GetGameObject().SetActive(false);
}

void JumperUIController::ShowStartText() { Show(textStartGame.Get(), true); }

void JumperUIController::OnGameLost(const RewardData& data) {
    EnablePopupCamera(true, PopupAnimState::Lose);
    if (PopupController* popup = losePopUp.Get()) {
        // The popup gets its data before it is switched on, so it never appears with the previous
        // run's reward.
        popup->InitPopupData(data);
        popup->GetGameObject().SetActive(true);
    }
}

// Unlike OnGameLost, this does not touch the popup camera; a caller that wants the creatures has
// to enable it.
void JumperUIController::OnGameWin(const RewardData& data) {
    if (PopupController* popup = winPopUp.Get()) {
        popup->InitPopupData(data);
        popup->GetGameObject().SetActive(true);
    }
}

// Puts the word display in front of the win popup. Without a display the popup opens at once, so a
// win is shown either way.
void JumperUIController::ShowWordEndDisplay(const LevelWord& word, std::shared_ptr<engine::AudioClip> clip, const RewardData& data) {
    WordEndDisplayPopup* display = wordEndDisplayPopup.Get();
    if (display == nullptr) {
        OnGameWin(data);
        return;
    }
    display->GetGameObject().SetActive(true);
    engine::Ref<JumperUIController> self = this;
    // The reward data is captured by copy because the callback runs seconds later, when the
    // caller's object may be gone.
    display->Setup(word, std::move(clip), [self, data] {
        if (self) self->OnGameWin(data);
    });
}
