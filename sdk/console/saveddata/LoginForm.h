// LoginForm: the saved-data tab's login to the snapshot server, shown while the online
// tab has no session. It checks that both fields hold something, logs in through
// GameSnapshotController::Authenticate and raises LoggedInEvent on success, then hides
// itself half a second later. The password stays in its (masked) field only.
//
//   form->LoggedInEvent.Subscribe(this, [this] { CreateSnapshotEntries(); });
//   form->Show();                                   // fields and info line emptied
//   form->Show(GameSnapshotController::not_authenticated_message);
#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/core/snapshots/GameSnapshotController.h"

namespace Wrenfield::Utils::Debug::Console {

class LoginForm final : public engine::Behaviour {
public:
    using Message = SavedDataManager::GameSnapshotController::Message;
    static constexpr double HIDE_DELAY_SECONDS = 0.5;

    engine::Event<> LoggedInEvent;
    engine::Ref<engine::ui::InputField> username_input;
    engine::Ref<engine::ui::InputField> password_input;
    engine::Ref<engine::ui::Button> login_button;
    engine::Ref<engine::ui::Text> info_message;

    // Connects the login button; the prefab builder calls it once.
    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;
    void OnDisable() override;

    void Show(const std::optional<Message>& message = std::nullopt);
    void SetInfoText(const std::string& text, Message::Type type);
    void OnSubmitForm();
    const std::string& InfoText() const;

private:
    void ClearForm();
    void OnAnswer(const std::optional<SavedDataManager::Data::LoginResponse>& answer);
    engine::Routine HideSoon();
    bool connected = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
