// PellixTabController: the "Pellix" tab of the developer console. It shows the player's
// analytics id (a press copies it), lets the developer type a new sampling percentage
// and lists the downloaded event rules, one entry per rule.
//
//   auto* tab = object->AddComponent<PellixTabController>();   // shown: refreshes
//   tab->percentageInputText = "0.5"; tab->SetCurrentValue();   // the input's end-edit
//   tab->OnClickUserId();                                       // copies the id
//
// The console's widgets are not on this machine yet, so the tab keeps the texts it
// would show in plain fields: the id line, the input's text and the rule entries.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Wrenfield::EventService {

class EventConfig;

class PellixTabController : public engine::Behaviour {
public:
    static constexpr std::size_t PERCENTAGE_SHOWN_LENGTH = 10;
    static constexpr double COPIED_MESSAGE_SECONDS = 1.0;

    std::string userIDText;
    std::string percentageInputText;
    // The texts of the rule entries under the tab's container, in order.
    std::vector<std::string> eventEntries;
    bool eventsAdded = false;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void OnClickUserId();
    void SetCurrentValue();

    // The text of one rule's entry.
    static std::string DescribeRule(const EventConfig& rule);

private:
    engine::Routine ShowCopied();

    engine::SubscriptionId subscription = 0;
    engine::RoutineHandle copiedRoutine;
};

}  // namespace Wrenfield::EventService
