/*
 * Builds a row of letter slots for a word, stages their entrance and flies collected letters
 * towards them. Setup copies the word and creates the slots; AddLetter queues a flying letter,
 * Update moves it along a curve, and a landing makes UpdateVisual fill slots from the picked flags
 * in setWord. The owner therefore has to pass the updated word through UpdateWord before the
 * letter lands. Setup appends to wordBarLetters, so an earlier word must first leave through
 * RemoveWord. The staged entrance turns input off and a coroutine turns it on again.
 */
#include "game/minigames/jumper/WordBar.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/minigames/jumper/JumperUIController.h"

namespace ui = engine::ui;
using engine::Vector3;

namespace {

constexpr float LETTER_PIXELS = 56.0f;

engine::PlaceholderLook LetterLook(char c, bool filled) {
    auto look = filled ? LetterSpriteLoader::LoadLetterSpriteFull(c) : LetterSpriteLoader::LoadLetterSpriteEmpty(c);
    // A letter without a sprite gets a default look, so callers need no check of their own.
    return look ? LetterSpriteLoader::ForCanvas(*look, LETTER_PIXELS) : engine::PlaceholderLook{};
}

}  // namespace

// --- one slot ---------------------------------------------------------------------------------

void WordBarLetter::Setup(char c) {
    letter = c;
    if (ui::Image* slot = image.Get()) slot->SetLook(LetterLook(c, false));
    // Without an entrance the big letter has no use, so its object goes at once.
    if (ui::Image* big = fallDownLetterImage.Get()) engine::Object::Destroy(&big->GetGameObject());
}

void WordBarLetter::Setup(char c, float initialTime, float afterAnimationTimeOffset, const Vector3& position) {
    letter = c;
    if (ui::Image* slot = image.Get()) slot->SetLook(LetterLook(c, false));
    if (ui::Image* big = fallDownLetterImage.Get()) {
        big->SetLook(LetterLook(c, true));
        big->GetGameObject().SetActive(true);
    }
    StartCoroutine(AnimateFallDown(initialTime, afterAnimationTimeOffset, position));
}

// After initialTime the big letter moves to the given point and grows to scale 2 in 0.7 s while it
// rocks. Once afterAnimationTimeOffset + 0.5 s have passed since that move began, it speeds to
// local y 800 in 0.4 s and is destroyed.
engine::Routine WordBarLetter::AnimateFallDown(float initialTime, float afterAnimationTimeOffset, Vector3 position) {
    co_await engine::WaitForSeconds(initialTime);
    ui::Image* big = fallDownLetterImage.Get();
    if (big == nullptr) co_return;
    engine::Transform& t = big->GetTransform();
    engine::Tweens::LocalRotate(t, {0.0f, 0.0f, 15.0f}, 0.3f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Move(t, position, 0.7f).SetEase(engine::Ease::OutQuad);
    engine::Tweens::Scale(t, 2.0f, 0.7f).SetEase(engine::Ease::OutQuad);
    co_await engine::WaitForSeconds(afterAnimationTimeOffset + 0.5f);
    // The object may have gone during the wait, and t refers to its transform, so this check must
    // come before t is used again.
    if (!fallDownLetterImage) co_return;
    engine::Ref<ui::Image> ref = big;
    engine::Tweens::LocalMoveY(t, 800.0f, 0.4f).SetEase(engine::Ease::InQuad).OnComplete([ref] {
        if (ui::Image* image = ref.Get()) {
            // The rocking loops without end, so it has to be killed before its object is
            // destroyed.
            engine::Tweens::Kill(image->GetGameObject());
            engine::Object::Destroy(&image->GetGameObject());
        }
    });
}

// The result tells a first filling from a repeat. UpdateVisual visits filled slots again at later
// landings and relies on it to play the pickup effect once per slot.
bool WordBarLetter::SetActivated() {
    if (isPickedUp) return false;
    isPickedUp = true;
    if (ui::Image* slot = image.Get()) slot->SetLook(LetterLook(letter, true));
    return true;
}

void JumperLetter::Setup(double startTime, char letter, const Vector3& from) {
    // Start time and origin are kept because WordBar::Update computes the position afresh from
    // them instead of adding up steps.
    time = startTime;
    value = letter;
    origin = from;
    if (ui::Image* picture = image.Get()) picture->SetLook(LetterLook(letter, true));
}

// The trail is a child of the letter's object, so it has to change parent before Update destroys
// that object.
void JumperLetter::DetachParticles(engine::Transform& parent) {
    if (ui::Image* picture = image.Get()) picture->SetEnabled(false);
    if (UiParticleTrail* trail = emit.Get()) trail->Detach(parent);
    emit = nullptr;
}

// --- the bar ----------------------------------------------------------------------------------

void WordBar::Setup(const LevelWord& word, const engine::PlaceholderLook* illustration, bool endless, bool animation) {
    setWord = word;
    endlessLevel = endless;
    SetWordIllustration(illustration);
    if (!animation) {
        SetupUnanimated();
        return;
    }
    // Input stays off until EnableInputAfter runs at the end of the entrance.
    InputManager::DisableInput();
    if (JumperUIController* ui = jumperUIController.Get()) ui->TryRemoveStartText();
    SetupAnimated();
}

void WordBar::SetWordIllustration(const engine::PlaceholderLook* sprite) {
    if (ui::Image* picture = wordIllustration.Get()) {
        // The look is scaled to the height of the picture's rectangle; a null sprite hides the
        // picture instead.
        if (sprite) picture->SetLook(LetterSpriteLoader::ForCanvas(*sprite, ui::RectOf(picture->GetGameObject()).SizeDelta().y));
        picture->GetGameObject().SetActive(sprite != nullptr);
    }
}

WordBarLetter* WordBar::CreateSlot(int index, int count) {
    engine::Transform* parent = letterContent ? letterContent.Get() : &GetTransform();
    engine::GameObject* go = ui::CreateUiObject("WordBarLetter" + std::to_string(index), parent);
    ui::RectOf(*go).SetSizeDelta({slotWidth, slotHeight});
    // Centres the row on the parent: with 3 slots of width 56 the indices 0, 1 and 2 land at -56,
    // 0 and 56.
    ui::RectOf(*go).SetAnchoredPosition({(static_cast<float>(index) - (static_cast<float>(count) - 1.0f) / 2.0f) * slotWidth, 0.0f});
    auto* slot = go->AddComponent<WordBarLetter>();
    engine::GameObject* picture = ui::CreateUiObject("Letter", &go->GetTransform());
    ui::RectOf(*picture).SetSizeDelta({slotHeight * 0.8f, slotHeight});
    slot->image = picture->AddComponent<ui::Image>();
    engine::GameObject* big = ui::CreateUiObject("FallDownLetter", &go->GetTransform());
    ui::RectOf(*big).SetSizeDelta({slotHeight * 0.8f, slotHeight});
    auto* bigImage = big->AddComponent<ui::Image>();
    big->SetActive(false);
    slot->fallDownLetterImage = bigImage;
    return slot;
}

void WordBar::SetupUnanimated() {
    if (!setWord) return;
    const int n = static_cast<int>(setWord->wordLetters.size());
    for (int i = 0; i < n; ++i) {
        WordBarLetter* slot = CreateSlot(i, n);
        slot->Setup(setWord->wordLetters[static_cast<std::size_t>(i)].letter);
        wordBarLetters.emplace_back(slot);
    }
    UpdateWordBarWidth();
}

void WordBar::SetupAnimated() {
    if (!setWord) return;
    const int n = static_cast<int>(setWord->wordLetters.size());
    Vector3 middle{};
    // Without a safe area the entrance is laid out around the origin.
    if (ui::RectTransform* area = safeArea.Get()) middle = GetRectMiddlePosition(*area);
    const float y0 = middle.y + 200.0f;
    float x = middle.x - 50.0f * static_cast<float>(n) + 50.0f;
    float t = 1.0f;
    float b = 0.15f * static_cast<float>(n);
    // t staggers the arrivals while b shrinks by the same step, so b + t is equal for the whole
    // word. With 3 letters t is 1.15, 1.30 and 1.45, b + t stays 1.45, and the letters leave at
    // 3.10, 3.25 and 3.40 s. Their x positions are -100, 0 and 100 from the middle.
    for (int i = 0; i < n; ++i) {
        t += 0.15f;
        b -= 0.15f;
        WordBarLetter* slot = CreateSlot(i, n);
        slot->Setup(setWord->wordLetters[static_cast<std::size_t>(i)].letter, t, b + t, {x, y0, middle.z});
        wordBarLetters.emplace_back(slot);
        x += 100.0f;
    }
    UpdateWordBarWidth();
    // b has come down to about 0 here, so this equals EntranceSeconds: for 3 letters 2 * 1.45 + 1
    // = 3.9 s, 0.1 s after the last big letter is gone. Changing a delay in the entrance means
    // changing both.
    StartCoroutine(EnableInputAfter(2.0f * t + b + 1.0f));
}

engine::Routine WordBar::EnableInputAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (JumperUIController* ui = jumperUIController.Get()) ui->ShowStartText();
    InputManager::EnableInput();
}

void WordBar::UpdateWordBarWidth() {
    if (ui::RectTransform* bar = root.Get(); bar && setWord) {
        const float letters = static_cast<float>(setWord->wordLetters.size()) * slotWidth;
        // Leaves one slot height of room at both ends: 3 slots of 56 and a height of 64 give 168 +
        // 128 = 296.
        bar->SetSizeDelta({letters + slotHeight * 2.0f, bar->SizeDelta().y});
    }
}

void WordBar::RemoveWord() {
    // Letters in flight are left alone; if they land while no word is set, UpdateVisual returns
    // without filling a slot.
    setWord.reset();
    for (auto& slot : wordBarLetters) {
        if (slot) engine::Object::Destroy(&slot->GetGameObject());
    }
    wordBarLetters.clear();
}

void WordBar::AddLetter(char letter, const Vector3& screenPosition, engine::Transform* parent) {
    engine::GameObject* go = ui::CreateUiObject("JumperLetter", parent ? parent : &GetTransform());
    ui::RectOf(*go).SetSizeDelta({slotHeight * 0.8f, slotHeight});
    go->GetTransform().SetPosition(screenPosition);
    auto* flying = go->AddComponent<JumperLetter>();
    flying->image = go->AddComponent<ui::Image>();
    // Its trail sheds behind it, under the bar (or the storage), not under the letter.
    engine::GameObject* trailObject = ui::CreateUiObject("Trail", &go->GetTransform());
    auto* trail = trailObject->AddComponent<UiParticleTrail>();
    trail->look = letterTrailLook;
    trail->space = particleStorage ? particleStorage.Get() : &GetTransform();
    flying->emit = trail;
    flying->Setup(engine::Time::TimeSinceStart(), letter, screenPosition);
    // endPoint is a single field that Update reads for the whole list, so this also sets the
    // target of letters already in flight.
    endPoint = FindMatchingBarLetterPosition(letter);
    jumperLetters.emplace_back(flying);
}

// Of two equal letters the first slot still outlined wins. The comparison is case-sensitive, and
// the slots hold the upper-case letters of LevelWord. Without a match the result is the zero
// vector.
Vector3 WordBar::FindMatchingBarLetterPosition(char letter) const {
    for (const auto& slot : wordBarLetters) {
        if (!slot || slot->IsPickedUp() || slot->Letter() != letter) continue;
        if (auto* rect = slot->GetGameObject().GetComponent<ui::RectTransform>()) return GetRectMiddlePosition(*rect);
    }
    return {};
}

Vector3 WordBar::GetRectMiddlePosition(const ui::RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their average is the centre whatever the pivot.
    return (corners[0] + corners[2]) * 0.5f;
}

void WordBar::Update() {
    const double now = engine::Time::TimeSinceStart();
    // The index advances in the body because an erased entry moves the next one into its place.
    for (std::size_t i = 0; i < jumperLetters.size();) {
        JumperLetter* flying = jumperLetters[i].Get();
        if (flying == nullptr) {
            jumperLetters.erase(jumperLetters.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float elapsed = static_cast<float>(now - flying->time);
        const float t = std::clamp(elapsed / FLIGHT_SECONDS, 0.0f, 1.0f);
        const Vector3 d = endPoint - flying->origin;
        const float length = d.Magnitude();
        // A start right on the target has no direction; the zero vector avoids a division by zero
        // and leaves the letter without a swing.
        const Vector3 u = length > 0.00001f ? d / length : Vector3{};
        Vector3 p = Vector3::Cross(u, {0.0f, 0.0f, 1.0f});
        const float pl = p.Magnitude();
        p = pl > 0.00001f ? p / pl : Vector3{};
        // At t = 0.25 the sine is 1 and the letter is 200 units to one side, at 0.5 it crosses the
        // straight line, at 0.75 it is 200 units to the other side, and at 1 it is on the target.
        flying->GetTransform().SetPosition(flying->origin + d * t +
                                           p * (FLIGHT_AMPLITUDE * std::sin(2.0f * std::numbers::pi_v<float> * t)));
        if (elapsed < FLIGHT_SECONDS) {
            ++i;
            continue;
        }
        // The landing letter is still in the list, hence the minus one: with 3 entries the
        // argument is 2, and the last one passes 0.
        if (endlessLevel) UpdateVisualEndless(static_cast<int>(jumperLetters.size()) - 1);
        else UpdateVisual();
        if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::EarnCoin);
        flying->DetachParticles(particleStorage ? *particleStorage.Get() : GetTransform());
        engine::Object::Destroy(&flying->GetGameObject());
        jumperLetters.erase(jumperLetters.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void WordBar::UpdateVisual() {
    if (!setWord) return;
    // Two yoyo loops grow the bar and bring it back to its former size.
    engine::Tweens::Scale(GetTransform(), 1.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
    // The n-th picked letter of a kind fills the n-th slot of that letter.
    std::vector<bool> used(wordBarLetters.size(), false);
    // In BOOK with both O picked, the first O takes slot 1 and marks it used, so the second O
    // passes on to slot 2. Slots filled at earlier landings are matched again, which keeps the
    // count right.
    for (const WordLetter& letter : setWord->wordLetters) {
        if (!letter.pickedUp) continue;
        for (std::size_t s = 0; s < wordBarLetters.size(); ++s) {
            WordBarLetter* slot = wordBarLetters[s].Get();
            if (used[s] || slot == nullptr || slot->Letter() != letter.letter) continue;
            used[s] = true;
            if (slot->SetActivated()) {
                if (auto* rect = slot->GetGameObject().GetComponent<ui::RectTransform>()) {
                    engine::GameObject* fx = ui::CreateUiObject("LetterPickupFX", &GetTransform());
                    fx->GetTransform().SetPosition(GetRectMiddlePosition(*rect));
                    ui::RectOf(*fx).SetSizeDelta(letterPickupFX.size);
                    fx->AddComponent<ui::Image>()->SetLook(letterPickupFX);
                    engine::Object::Destroy(fx, 0.4f);
                }
            }
            break;
        }
    }
}

void WordBar::UpdateVisualEndless(int stillFlying) {
    // The slots are filled before the event, so its listeners meet a completed bar.
    UpdateVisual();
    // Reported once, when the last letter of the finished word lands: letters that land
    // together must not start several new words.
    if (setWord && setWord->Finished() && stillFlying == 0) OnFinishedEndlessWord();
}
