// PellixTabController: the "Pellix" tab of the developer console. It shows the player's
// analytics id (a press copies it), lets the developer type a new sampling percentage
// and lists the downloaded event rules, one entry per rule.
//
//   DebugConsole::AddTab("Pellix", "DebugConsole_ContentPellix");   // built by RegisterPrefab
//   tab->percentageInputField->SetText("0.5"); tab->SetCurrentValue();  // the input's end-edit
//   tab->OnClickUserId();                                            // copies the id
//
// Its widgets: the id button's label, the percentage field and a list of console rows
// (LogEntry, the prefab eventEntry), one per rule, under eventContentsParent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Wrenfield::EventService {

class EventConfig;

class PellixTabController : public engine::Behaviour {
public:
    static constexpr std::size_t PERCENTAGE_SHOWN_LENGTH = 10;
    static constexpr double COPIED_MESSAGE_SECONDS = 1.0;

    static constexpr const char* PREFAB = "DebugConsole_ContentPellix";

    engine::Ref<engine::ui::Text> userIDText;
    engine::Ref<engine::ui::Button> userIDButton;
    engine::Ref<engine::ui::InputField> percentageInputField;
    // The rule entries: copies of the console's row (eventEntry) under eventContentsParent.
    std::string eventEntry;
    engine::Ref<engine::GameObject> eventContentsParent;
    bool eventsAdded = false;

    // The tab's prefab, laid out by the asset of the same name (assets/DebugConsole_ContentPellix.json).
    static void RegisterPrefab();

    // What the widgets show: the id line and the full texts of the rule rows, in order.
    std::string UserIdText() const;
    std::vector<std::string> EventEntries() const;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    void OnClickUserId();
    void SetCurrentValue();

    // The text of one rule's entry.
    static std::string DescribeRule(const EventConfig& rule);

private:
    engine::Routine ShowCopied();
    void AddEntry(const std::string& text);

    engine::SubscriptionId subscription = 0;
    engine::RoutineHandle copiedRoutine;
    bool setUp = false;
};

}  // namespace Wrenfield::EventService
