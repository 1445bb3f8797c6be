/*
 * Keeps the confirm button in step with the typed name: each edit stores the text and re-runs
 * ValidateInput, and a click checks it again before the name goes out through ConfirmedEvent.
 */
#include "sdk/console/saveddata/CreateSnapshotPopup.h"

#include <algorithm>
#include <cctype>

namespace Wrenfield::Utils::Debug::Console {

bool CreateSnapshotPopup::ValidateInput(const std::optional<std::string>& text) {
    if (!text) return false;
    // all_of is true for an empty range, so "" counts as blank just like "   ".
    const bool blank = std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
    return !blank && text->find_first_of(invalid_chars) == std::string::npos;
}

void CreateSnapshotPopup::Setup() {
    if (connected) return;
    connected = true;
    if (input_field) {
        input_field->onValueChanged += [this](const std::string& text) {
            input_text = text;
            if (confirm_button) confirm_button->SetInteractable(ValidateInput(input_text));
        };
    }
    if (cancel_button) cancel_button->onClick += [this] { CanceledEvent.Invoke(); Hide(); };
    if (confirm_button) {
        confirm_button->onClick += [this] {
            if (!ValidateInput(input_text)) return;
            const std::string name = *input_text;
            // The name is copied and the dialog hidden before the event, so a handler may call
            // Show again without losing the name or being hidden afterwards.
            Hide();
            ConfirmedEvent.Invoke(name);
        };
    }
}

void CreateSnapshotPopup::OnEnable() {
    if (confirm_button) confirm_button->SetInteractable(ValidateInput(input_text));
}

void CreateSnapshotPopup::Show() {
    input_text.reset();
    if (input_field) input_field->SetTextWithoutNotify("");
    GetGameObject().SetActive(true);
    if (confirm_button) confirm_button->SetInteractable(false);
}

void CreateSnapshotPopup::Hide() { GetGameObject().SetActive(false); }

}  // namespace Wrenfield::Utils::Debug::Console
