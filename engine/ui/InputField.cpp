/*
 * Edits a single line of text while focused and mirrors it into a label and a placeholder. Update
 * reads the keys; typing, pasting and Escape all change the text through Set, which cleans it,
 * stores it, refreshes the display and then notifies. ActivateInputField starts an edit and
 * selects the object. Deactivation, deselection and disabling all finish in EndEdit, where the
 * focus flag lets onEndEdit fire once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/text/RichText.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Keeps at most `limit` code points (0: all) and drops line breaks and control
// characters, which a single line cannot show.
std::string Clean(const std::string& text, int limit) {
    std::string out;
    std::size_t pos = 0;
    int count = 0;
    while (pos < text.size()) {
        const char32_t cp = NextCodepoint(text, pos);
        if (cp < 0x20 || cp == 0x7F) continue;
        // Dropped characters do not count: with limit 3, "a\nbcd" gives "abc".
        if (limit > 0 && count >= limit) break;
        AppendUtf8(out, cp);
        ++count;
    }
    return out;
}

// Steps back over UTF-8 continuation bytes, so a character of several bytes goes as a whole.
void RemoveLastCodepoint(std::string& text) {
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

}  // namespace

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Cuts the present text to the new limit; listeners hear of it only if it changed.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    // Typed tags must appear as plain characters.
    if (text) text->SetRichText(false);
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::Set(std::string text, bool notify) {
    std::string cleaned = Clean(text, characterLimit_);
    if (cleaned == text_) {
        Show();
        return;
    }
    text_ = std::move(cleaned);
    // Text and label are up to date before listeners run.
    Show();
    if (notify) onValueChanged(text_);
}

void InputField::SetMasked(bool value) {
    masked_ = value;
    Show();
}

void InputField::Show() {
    if (Text* label = textComponent_.Get()) {
        if (masked_) {
            std::size_t characters = 0;
            for (const char c : text_) {
                if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes
            }
            label->SetText(std::string(characters, '*'));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* hint = placeholder_.Get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    textAtFocus_ = text_;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&GetGameObject());
}

// EndEdit comes first, so a deselection caused by clearing the selection finds the edit over. A
// selection that has already moved to another object is left alone.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    EndEdit();
    if (EventSystem* events = EventSystem::Current(); events && events->CurrentSelectedGameObject() == &GetGameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field does not end the edit
    // twice.
    focused_ = false;
    onEndEdit(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() {}

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

// Works on a copy and calls Set once, so a batch notifies at most once and the limit applies to
// its result: at limit 3, "abc" plus "d" and a backspace stays "abc". Anything after a line break
// is dropped.
void InputField::ProcessTyped(const std::string& typed) {
    if (!focused_ || readOnly_) return;
    std::string text = text_;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        const char32_t cp = NextCodepoint(typed, pos);
        if (cp == U'\b') {
            RemoveLastCodepoint(text);
        } else if (cp == U'\n' || cp == U'\r') {
            Set(std::move(text), true);
            DeactivateInputField();
            return;
        } else {
            AppendUtf8(text, cp);
        }
    }
    Set(std::move(text), true);
}

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown("escape")) {
        // Listeners, onEndEdit included, get the text from before the edit.
        Set(textAtFocus_, true);
        DeactivateInputField();
        return;
    }
    const bool ctrl = Input::GetKey("left ctrl") || Input::GetKey("right ctrl");
    if (ctrl && Input::GetKeyDown("v") && !readOnly_) {
        // Line breaks in pasted text are removed by Set and do not end the edit. Returning keeps
        // this frame's typed input from being added too.
        Set(text_ + Clipboard::GetText(), true);
        return;
    }
    if (!Input::InputString().empty()) ProcessTyped(Input::InputString());
}

}  // namespace engine::ui
