// CustomTabsAndCommands: how a package extends the developer console. When it starts it
// adds the tab "TAB_NAME" from its template `tab` (a registered prefab) and the command
// "cmd_name", which takes one argument.
//
//   auto* sample = object->AddComponent<Wrenfield::Base::Samples::CustomTabsAndCommands>();
//   sample->tab = "MyPackage_Tab";
//
// Needs the console: without one the console logs the refusal and nothing is added.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Wrenfield::Base::Samples {

class CustomTabsAndCommands final : public engine::Behaviour {
public:
    static constexpr const char* TAB_NAME = "TAB_NAME";
    static constexpr const char* COMMAND = "cmd_name";

    std::string tab;

    void Start() override;
    // The command's handler: the typed text is the command and its one argument.
    static void ChangeValue(const std::string& text);
};

}  // namespace Wrenfield::Base::Samples
