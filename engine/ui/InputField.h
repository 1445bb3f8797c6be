// InputField: a single line of typed text. A tap focuses it; typed text (Input::
// InputString) goes in while it is focused; Return, a tap elsewhere or
// DeactivateInputField end the edit and raise onEndEdit. Escape ends the edit too and
// puts back the text it started with. Ctrl+V pastes from the clipboard.
//
//   auto* field = go->AddComponent<ui::InputField>();
//   field->SetTextComponent(label);             // shows the text
//   field->SetPlaceholder(hint);                // shown while the text is empty
//   field->SetCharacterLimit(12);
//   field->SetMasked(true);                     // a password: shown as '*'s
//   field->onValueChanged += [](const std::string& t) { ... };
//   field->onEndEdit += [](const std::string& t) { Save(t); };
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the limit, line breaks removed) and raises onValueChanged.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // 0 is no limit; counted in characters, not bytes.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    // A masked field shows one '*' per character (passwords); GetText is unchanged.
    bool Masked() const { return masked_; }
    void SetMasked(bool value);

    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Adds typed text as if it came from the keyboard ('\b' deletes, '\n' ends the edit).
    void ProcessTyped(const std::string& typed);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void Show();
    void EndEdit();

    std::string text_;
    std::string textAtFocus_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    bool masked_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
