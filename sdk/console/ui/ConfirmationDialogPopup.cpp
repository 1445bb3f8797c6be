#include "sdk/console/ui/ConfirmationDialogPopup.h"

#include <utility>

void ConfirmationDialogPopup::Present(const std::string& text, const std::string& cancelText,
                                      const std::string& confirmText, Action cancel, Action confirm) {
    if (label) label->SetText(text);
    if (cancel_label) cancel_label->SetText(cancelText);
    if (confirm_label) confirm_label->SetText(confirmText);
    on_cancel = std::move(cancel);
    on_confirm = std::move(confirm);
    GetGameObject().SetActive(true);
}

void ConfirmationDialogPopup::Cancel() {
    Finish(std::exchange(on_cancel, nullptr));
}

void ConfirmationDialogPopup::Confirm() {
    Finish(std::exchange(on_confirm, nullptr));
}

void ConfirmationDialogPopup::Finish(Action action) {
    // The action may present the dialog again (a second question), so it runs after
    // the dialog is hidden.
    GetGameObject().SetActive(false);
    if (action) action();
}
