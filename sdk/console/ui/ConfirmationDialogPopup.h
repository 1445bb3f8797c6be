// ConfirmationDialogPopup: the console's yes/no dialog, hidden until Present. Each
// button runs its action (when one was given), forgets it and hides the dialog.
//
//   dialog->Present("Delete 's1' snapshot?", "Cancel", "Delete", nullptr, [] { Delete("s1"); });
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class ConfirmationDialogPopup final : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    // Scene content, wired by the prefab builder.
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::Text> cancel_label;
    engine::Ref<engine::ui::Text> confirm_label;

    Action on_cancel;
    Action on_confirm;

    void Present(const std::string& text, const std::string& cancelText, const std::string& confirmText,
                 Action cancel, Action confirm);
    void Cancel();
    void Confirm();
    bool IsShown() const { return GetGameObject().ActiveSelf(); }

private:
    void Finish(Action action);
};
