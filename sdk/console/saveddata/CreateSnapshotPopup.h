// CreateSnapshotPopup: the saved-data tab's name dialog. The confirm button can be
// pressed only while the typed name is acceptable: not blank, and free of the
// characters file names may not hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Wrenfield::Utils::Debug::Console {

class CreateSnapshotPopup final : public engine::Behaviour {
public:
    static constexpr std::string_view invalid_chars{"\0/\\", 3};

    engine::Event<const std::string&> ConfirmedEvent;
    engine::Event<> CanceledEvent;

    engine::Ref<engine::ui::Button> cancel_button;
    engine::Ref<engine::ui::Button> confirm_button;
    engine::Ref<engine::ui::InputField> input_field;
    std::optional<std::string> input_text;

    static bool ValidateInput(const std::optional<std::string>& text);

    void Setup();
    void Awake() override { Setup(); }
    void OnEnable() override;
    void Show();
    void Hide();

private:
    bool connected = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
