// LogEntry: one row of a console text tab: its first line (cut to 100 characters) that
// a tap expands to the full text, a repeat counter and a copy button.
//
//   row->Init("Saved\nat 12:00", {1, 1, 1, 1});   // shows "Saved"
//   row->IncreaseCounter();                        // the same message once more
//   row->CopyToClipboard();                        // the full text; "Coppied!" for 3 s
//
// SDKDebuggingLogEntry marks a row that shows one service's SDK debug message: it is
// visible only while that service's toggle in the SDK Debugging tab is on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class LogEntry final : public engine::Behaviour {
public:
    static constexpr std::size_t SHORT_TEXT_LENGTH = 100;
    static constexpr double COPIED_SECONDS = 3.0;

    // Every row of every list, in creation order; a destroyed row leaves it (and reads
    // as empty until it does).
    static const std::vector<engine::Ref<LogEntry>>& instances() { return rows; }

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Button> copy_button;
    engine::Ref<engine::ui::Text> copy_button_text;
    engine::Ref<engine::ui::Text> counter_text;
    engine::Ref<engine::ui::RectTransform> rt;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::LayoutElement> element;
    std::string full_text;
    std::string short_text;
    bool is_debug_log = false;
    bool show_full = false;
    int counter = 1;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void Start() override;
    // Sets the height again when the layout gave the text another width.
    void LateUpdate() override;
    void OnDestroy() override { Unlist(); }
    // Leaves instances() at once (a trimmed row is destroyed only at the end of the frame).
    void Unlist();

    void Init(const std::string& text, const engine::Color& color);
    void Init(const std::string& text) { Init(text, engine::Color::White()); }
    void IncreaseCounter();
    void UpdateText(const std::string& text);
    void CopyToClipboard();
    void Toggle();

    // The first line cut to 100 characters, with "..." when the line has 100 or more.
    static std::string ShortText(const std::string& text);

private:
    static inline std::vector<engine::Ref<LogEntry>> rows;

    void ShowText();
    engine::Routine RestoreCopyLabel();

    bool listed = false;
    float measuredWidth = -1.0f;
    engine::RoutineHandle copiedRoutine;
    bool setUp = false;
};

class SDKDebuggingLogEntry final : public engine::Behaviour {
public:
    static const std::vector<engine::Ref<SDKDebuggingLogEntry>>& instances() { return rows; }

    int filter = -1;

    void Init(int filter);
    void OnDestroy() override { Unlist(); }
    void Unlist();

private:
    static inline std::vector<engine::Ref<SDKDebuggingLogEntry>> rows;
};

}  // namespace Wrenfield::Utils::Debug::Console
