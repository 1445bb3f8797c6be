#include "sdk/eventservice/PellixTabController.h"

#include "engine/text/Invariant.h"
#include "sdk/core/MathUtils.h"
#include "sdk/eventservice/PellixHooks.h"
#include "sdk/eventservice/PellixWrapper.h"

namespace Wrenfield::EventService {

namespace {

std::string UserIdLine() { return "User ID: " + std::to_string(PellixWrapper::UserID()); }

}  // namespace

void PellixTabController::OnEnable() {
    Refresh();
    subscription = PellixWrapper::OnInitialized += [this] { Refresh(); };
}

void PellixTabController::OnDisable() {
    PellixWrapper::OnInitialized -= subscription;
    subscription = 0;
}

void PellixTabController::Refresh() {
    userIDText = UserIdLine();
    percentageInputText = PellixWrapper::UserPercentageString().substr(0, PERCENTAGE_SHOWN_LENGTH);
    if (eventsAdded || !PellixWrapper::IsInitialized() || !PellixWrapper::Config()) return;
    eventsAdded = true;
    const auto& config = *PellixWrapper::Config();
    for (const auto* rules : {&config.defaultEvents, &config.customEvents}) {
        if (!*rules) continue;
        for (const EventConfig& rule : **rules) eventEntries.push_back(DescribeRule(rule));
    }
}

std::string PellixTabController::DescribeRule(const EventConfig& rule) {
    std::string text = rule.ev + "\n";
    text += "Enabled: " + engine::text::ToString(rule.en) + "\n";
    text += "Maximum times event can be tracked: " + (rule.mts < 1 ? std::string("infinite") : std::to_string(rule.mts)) +
            "\n";
    text += "Maximum amount of additional parameters: " + std::to_string(rule.mp) + "\n";
    text += "Percentage of events tracked: " + engine::text::ToString(rule.p) + "\n";
    if (rule.pr && !rule.pr->empty()) {
        text += "Custom Parameters: \n";
        for (const KeyValue& entry : *rule.pr) text += "  '" + entry.k + "': '" + entry.v + "'\n";
    }
    return text;
}

void PellixTabController::OnClickUserId() {
    if (const auto& copy = PellixHooks::SetClipboard()) copy(std::to_string(PellixWrapper::UserID()));
    userIDText = "User ID copied";
    if (copiedRoutine) StopCoroutine(copiedRoutine);
    copiedRoutine = StartCoroutine(ShowCopied());
}

engine::Routine PellixTabController::ShowCopied() {
    co_await engine::WaitForSecondsRealtime(COPIED_MESSAGE_SECONDS);
    userIDText = UserIdLine();
}

void PellixTabController::SetCurrentValue() {
    PellixWrapper::SetUserEventsPercentage(MathUtils::ParseDouble(percentageInputText, 0.0));
}

}  // namespace Wrenfield::EventService
