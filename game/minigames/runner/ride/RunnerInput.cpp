/*
 * Turns key and pointer events into the jump and duck state that a vehicle polls. The keyboard
 * feed and the on-screen buttons call the same four button methods of UIRunnerInputProvider, which
 * keep a held flag beside separate press and release flags. A press or release flag stays set
 * until a query takes it, so an event is not lost if the reader updates later, but a second reader
 * gets false.
 */
#include "game/minigames/runner/ride/RunnerInput.h"

#include "engine/input/Input.h"

namespace {

bool Take(bool& flag) {
    const bool was = flag;
    flag = false;
    return was;
}

constexpr const char* JUMP_KEYS[] = {"up", "w", "space"};
constexpr const char* DUCK_KEYS[] = {"down", "s", "left shift"};

template <typename Query, std::size_t N>
bool Any(const char* const (&keys)[N], Query query) {
    for (const char* key : keys) {
        if (query(key)) return true;
    }
    return false;
}

}  // namespace

void UIRunnerInputProvider::JumpButtonClicked() {
    isPressingJump = true;
    hasClickedJump = true;
}

void UIRunnerInputProvider::JumpButtonReleased() {
    isPressingJump = false;
    hasReleasedJump = true;
}

void UIRunnerInputProvider::DuckButtonClicked() {
    isPressingDuck = true;
    hasClickedDuck = true;
}

void UIRunnerInputProvider::DuckButtonReleased() {
    isPressingDuck = false;
    hasReleasedDuck = true;
}

bool UIRunnerInputProvider::JumpInputPressed() { return Take(hasClickedJump); }
bool UIRunnerInputProvider::JumpInputReleased() { return Take(hasReleasedJump); }
bool UIRunnerInputProvider::DuckInputPressed() { return Take(hasClickedDuck); }
bool UIRunnerInputProvider::DuckInputReleased() { return Take(hasReleasedDuck); }

// The held flags are cleared too, so a button still down counts as up until it is pressed again.
void UIRunnerInputProvider::ResetInputValues() {
    isPressingJump = hasClickedJump = hasReleasedJump = false;
    isPressingDuck = hasClickedDuck = hasReleasedDuck = false;
}

bool EditorRunnerInputProvider::JumpInputPressed() { return Any(JUMP_KEYS, engine::Input::GetKeyDown); }
bool EditorRunnerInputProvider::JumpInputHold() { return Any(JUMP_KEYS, engine::Input::GetKey); }
bool EditorRunnerInputProvider::JumpInputReleased() { return Any(JUMP_KEYS, engine::Input::GetKeyUp); }
bool EditorRunnerInputProvider::DuckInputPressed() { return Any(DUCK_KEYS, engine::Input::GetKeyDown); }
bool EditorRunnerInputProvider::DuckInputHold() { return Any(DUCK_KEYS, engine::Input::GetKey); }
bool EditorRunnerInputProvider::DuckInputReleased() { return Any(DUCK_KEYS, engine::Input::GetKeyUp); }

void RunnerKeyboardFeed::Update() {
    UIRunnerInputProvider* target = provider.Get();
    if (target == nullptr) return;
    if (keys_.JumpInputPressed()) target->JumpButtonClicked();
    // Several keys share one control: with W and space both down, letting go of W is no release
    // because the hold query still sees space. The release goes out when the last key is up.
    if (keys_.JumpInputReleased() && !keys_.JumpInputHold()) target->JumpButtonReleased();
    if (keys_.DuckInputPressed()) target->DuckButtonClicked();
    if (keys_.DuckInputReleased() && !keys_.DuckInputHold()) target->DuckButtonReleased();
}

void RunnerInputButton::OnPointerDown(engine::ui::PointerEventData&) {
    UIRunnerInputProvider* target = provider.Get();
    if (target == nullptr) return;
    // Remembers that the press began on this button, so that a pointer-up without one sends no
    // release.
    down_ = true;
    if (duck) target->DuckButtonClicked();
    else target->JumpButtonClicked();
}

void RunnerInputButton::OnPointerUp(engine::ui::PointerEventData&) {
    UIRunnerInputProvider* target = provider.Get();
    if (target == nullptr || !down_) return;
    down_ = false;
    if (duck) target->DuckButtonReleased();
    else target->JumpButtonReleased();
}
