/*
 * Builds and runs the analytics tab of the developer console, which shows the user id, an editable
 * events percentage and the configuration's rules. RegisterPrefab assigns the parts when the
 * prefab is made and calls Setup to hook their events. Enabling the tab refreshes it and listens
 * for the client's initialisation, so a tab opened too early is filled in later. Edits go back to
 * PellixWrapper, which holds the values; the tab keeps only what it needs for display.
 */
#include "sdk/eventservice/PellixTabController.h"

#include "engine/text/Invariant.h"
#include "sdk/core/MathUtils.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Clipboard.h"
#include "sdk/console/tabs/ContentText.h"
#include "sdk/console/tabs/LogEntry.h"
#include "sdk/console/ui/ConsoleUi.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

namespace {

std::string UserIdLine() { return "User ID: " + std::to_string(PellixWrapper::UserID()); }

}  // namespace

void PellixTabController::AddEntry(const std::string& text) {
    engine::GameObject* row =
        engine::Prefabs::Instantiate(eventEntry, eventContentsParent ? &eventContentsParent->GetTransform() : nullptr);
    // A row that could not be made, or one without a LogEntry, is passed over, so a missing
    // template costs the text but does not crash the console.
    if (auto* entry = row ? row->GetComponent<Utils::Debug::Console::LogEntry>() : nullptr) entry->Init(text);
}

void PellixTabController::RegisterPrefab() {
    engine::Prefabs::Register(PREFAB, [](engine::GameObject& root) {
        using Utils::Debug::Console::ConsoleUi;
        ConsoleUi::Apply(ConsoleUi::Asset(PREFAB), root);
        auto* tab = root.AddComponent<PellixTabController>();
        tab->eventEntry = Utils::Debug::Console::ContentText::ROW_TEMPLATE;
        tab->userIDButton = ConsoleUi::Part<engine::ui::Button>(root, "UserID");
        engine::GameObject* id = ConsoleUi::Find(root, "UserID");
        // The label is searched under the UserID object and not under the root, so a "Text" part
        // elsewhere in the tab cannot be taken for it.
        tab->userIDText = id ? ConsoleUi::Part<engine::ui::Text>(*id, "Text") : nullptr;
        tab->percentageInputField = ConsoleUi::Part<engine::ui::InputField>(root, "Percentage");
        tab->eventContentsParent = ConsoleUi::Find(root, "Content");
        // Setup must come last: it hooks only parts that are already assigned, and its flag keeps
        // a later call from hooking the rest.
        tab->Setup();
    });
}

std::string PellixTabController::UserIdText() const { return userIDText ? userIDText->GetText() : std::string(); }

std::vector<std::string> PellixTabController::EventEntries() const {
    std::vector<std::string> texts;
    if (!eventContentsParent) return texts;
    for (engine::Transform* child : eventContentsParent->GetTransform().Children()) {
        if (auto* row = child->GetGameObject().GetComponent<Utils::Debug::Console::LogEntry>()) {
            texts.push_back(row->full_text);
        }
    }
    return texts;
}

void PellixTabController::Setup() {
    // A second run would add the handlers again, and one click would then be handled twice.
    if (setUp) return;
    setUp = true;
    if (userIDButton) userIDButton->onClick += [this] { OnClickUserId(); };
    if (percentageInputField) percentageInputField->onEndEdit += [this](const std::string&) { SetCurrentValue(); };
}

void PellixTabController::OnEnable() {
    Refresh();
    // The Refresh above shows the present state; this covers a client that finishes initialising
    // while the tab is open.
    subscription = PellixWrapper::OnInitialized += [this] { Refresh(); };
}

void PellixTabController::OnDisable() {
    // The handler captures this, so it has to be removed here; left in place, it could be called
    // on a disabled or destroyed tab.
    PellixWrapper::OnInitialized -= subscription;
    subscription = 0;
}

void PellixTabController::Refresh() {
    if (userIDText) userIDText->SetText(UserIdLine());
    if (percentageInputField) {
        // The text is cut to PERCENTAGE_SHOWN_LENGTH characters and may be less exact than the
        // stored value. Setting it without notice keeps this display step from passing as a user's
        // edit.
        percentageInputField->SetTextWithoutNotify(
            PellixWrapper::UserPercentageString().substr(0, PERCENTAGE_SHOWN_LENGTH));
    }
    // Refresh runs on each enable and on initialisation, so the flag keeps the rules from being
    // listed twice. It is set only once a configuration is there, which leaves an early call free
    // to be made good by a later one.
    if (eventsAdded || !PellixWrapper::IsInitialized() || !PellixWrapper::Config()) return;
    eventsAdded = true;
    const auto& config = *PellixWrapper::Config();
    for (const auto* rules : {&config.defaultEvents, &config.customEvents}) {
        if (!*rules) continue;
        for (const EventConfig& rule : **rules) AddEntry(DescribeRule(rule));
    }
}

std::string PellixTabController::DescribeRule(const EventConfig& rule) {
    std::string text = rule.ev + "\n";
    text += "Enabled: " + engine::text::ToString(rule.en) + "\n";
    // Any limit below 1 means none: 0 and -1 show "infinite", while 3 shows "3".
    text += "Maximum times event can be tracked: " + (rule.mts < 1 ? std::string("infinite") : std::to_string(rule.mts)) +
            "\n";
    text += "Maximum amount of additional parameters: " + std::to_string(rule.mp) + "\n";
    text += "Percentage of events tracked: " + engine::text::ToString(rule.p) + "\n";
    // The heading is left out for an absent list as well as an empty one.
    if (rule.pr && !rule.pr->empty()) {
        text += "Custom Parameters: \n";
        for (const KeyValue& entry : *rule.pr) text += "  '" + entry.k + "': '" + entry.v + "'\n";
    }
    return text;
}

void PellixTabController::OnClickUserId() {
    engine::Clipboard::SetText(std::to_string(PellixWrapper::UserID()));
    if (userIDText) userIDText->SetText("User ID copied");
    // A second click during the wait stops the first routine, which would otherwise put the id
    // back too early and cut the new message short.
    if (copiedRoutine) StopCoroutine(copiedRoutine);
    copiedRoutine = StartCoroutine(ShowCopied());
}

engine::Routine PellixTabController::ShowCopied() {
    co_await engine::WaitForSecondsRealtime(COPIED_MESSAGE_SECONDS);
    // The line is built anew after the wait, so it shows the id that holds now, not the one at the
    // time of the click.
    if (userIDText) userIDText->SetText(UserIdLine());
}

void PellixTabController::SetCurrentValue() {
    const std::string typed = percentageInputField ? percentageInputField->GetText() : std::string();
    // Text that cannot be read as a number falls back to 0.0, and that value is stored like a
    // typed one.
    PellixWrapper::SetUserEventsPercentage(MathUtils::ParseDouble(typed, 0.0));
}

}  // namespace Wrenfield::EventService
