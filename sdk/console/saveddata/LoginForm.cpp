/*
 * Drives one login attempt from the two text fields to a result on the info line. OnSubmitForm
 * rejects blank input, then hands the texts to GameSnapshotController::Authenticate, whose
 * callback leads to OnAnswer. While enabled, the form also shows the controller's "not
 * authenticated" messages. Enabling and disabling both clear it, so typed credentials do not
 * outlast a hidden form.
 */
#include "sdk/console/saveddata/LoginForm.h"

#include "engine/core/Routine.h"
#include "sdk/core/WrenLogger.h"

namespace Wrenfield::Utils::Debug::Console {

using SavedDataManager::GameSnapshotController;
using SavedDataManager::Data::ResponseCodes;

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// InfoText returns a reference, so the fallback needs a string that outlives the call.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

}  // namespace

void LoginForm::Setup() {
    if (connected) return;
    connected = true;
    if (login_button) login_button->onClick += [this] { OnSubmitForm(); };
}

void LoginForm::OnEnable() {
    ClearForm();
    GameSnapshotController::NotAuthenticatedActionEvent.Subscribe(
        this, [this](const Message& message) { SetInfoText(message.text, message.type); });
}

void LoginForm::OnDisable() {
    GameSnapshotController::NotAuthenticatedActionEvent.UnsubscribeAll(this);
    ClearForm();
}

void LoginForm::ClearForm() {
    if (username_input) username_input->SetTextWithoutNotify("");
    if (password_input) password_input->SetTextWithoutNotify("");
    SetInfoText("", Message::Type::Info);
}

void LoginForm::Show(const std::optional<Message>& message) {
    // Activation comes first because OnEnable clears the info line; a message set before it would
    // be wiped.
    GetGameObject().SetActive(true);
    if (message) SetInfoText(message->text, message->type);
}

void LoginForm::SetInfoText(const std::string& text, Message::Type type) {
    if (!info_message) return;
    info_message->SetText(text);
    info_message->SetColor(Message{text, type}.GetTextColor());
}

const std::string& LoginForm::InfoText() const { return info_message ? info_message->GetText() : NoText(); }

void LoginForm::OnSubmitForm() {
    const std::string username = username_input ? username_input->GetText() : std::string();
    const std::string password = password_input ? password_input->GetText() : std::string();
    SetInfoText("Authenticating...", Message::Type::Info);
    if (Blank(username) || Blank(password)) {
        SetInfoText("Username/password cannot be empty.", Message::Type::Error);
        return;
    }
    // The answer may arrive after the form is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<LoginForm> self = this;
    GameSnapshotController::Authenticate(username, password, [self](auto answer) {
        if (LoginForm* form = self.Get()) form->OnAnswer(answer);
    });
}

// No answer at all means the exchange failed; an answer is then judged by its status. Only success
// raises LoggedInEvent.
void LoginForm::OnAnswer(const std::optional<SavedDataManager::Data::LoginResponse>& answer) {
    if (!answer) {
        SetInfoText("Failed communicating with server.", Message::Type::Error);
        return;
    }
    if (answer->status == ResponseCodes::STATUS_SUCCESS) {
        SetInfoText("Authenticated successfully.", Message::Type::Success);
        LoggedInEvent.Invoke();
        // A LoggedInEvent handler may already have hidden the form, so the delayed hide starts
        // only while it is still active.
        if (GetGameObject().ActiveInHierarchy()) StartCoroutine(HideSoon());
        return;
    }
    if (answer->status == ResponseCodes::STATUS_FAILED) {
        SetInfoText("Authentication failed.", Message::Type::Error);
        if (username_input) username_input->SetTextWithoutNotify("");
        if (password_input) password_input->SetTextWithoutNotify("");
        return;
    }
    SetInfoText("Unhandled response from server.", Message::Type::Error);
    Logging::WrenLogger::LogWarning("Unhandled login response with status: " + answer->status);
}

engine::Routine LoginForm::HideSoon() {
    co_await engine::WaitForSecondsRealtime(HIDE_DELAY_SECONDS);
    GetGameObject().SetActive(false);
}

}  // namespace Wrenfield::Utils::Debug::Console
