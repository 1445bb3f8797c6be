/*
 * Keeps each row's full and shortened text, chooses which one is on screen and fits the row's
 * height to it. Init enters the row in the shared static list, stores both texts and ends in
 * ShowText, the one place that writes the text widget and the preferred height. Toggle, Start and
 * LateUpdate go through ShowText too, so height and text change together. The SDK marker class has
 * a list of its own and takes its first visibility from the toggle entries.
 */
#include "sdk/console/tabs/LogEntry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/console/tabs/ContentSDKDebugging.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

// Cuts UTF-8 text after `count` characters.
std::string FirstCharacters(const std::string& text, std::size_t count, bool& cut) {
    std::size_t characters = 0, i = 0;
    while (i < text.size() && characters < count) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence, so a cut never falls inside a
        // well-formed character: "é" starts with 0xC3 and moves i by 2 while counting as one
        // character.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++characters;
    }
    // A sequence broken off at the end of the text can push i past the size.
    i = std::min(i, text.size());
    cut = characters >= count;
    return text.substr(0, i);
}

}  // namespace

void LogEntry::Setup() {
    if (setUp) return;
    setUp = true;
    if (button) button->onClick += [this] { Toggle(); };
    if (copy_button) copy_button->onClick += [this] { CopyToClipboard(); };
}

void LogEntry::Start() { ShowText(); }

void LogEntry::Unlist() {
    std::erase_if(rows, [this](const engine::Ref<LogEntry>& row) { return !row || row.Get() == this; });
}

std::string LogEntry::ShortText(const std::string& text) {
    const std::size_t lineBreak = text.find('\n');
    // A text that starts with a line break would have an empty first line, so it is kept whole and
    // only the character limit applies. "Saved\nat 12:00" has its break at 5 and gives "Saved".
    const std::string firstLine = lineBreak == std::string::npos || lineBreak == 0 ? text : text.substr(0, lineBreak);
    bool cut = false;
    std::string shortText = FirstCharacters(firstLine, SHORT_TEXT_LENGTH, cut);
    if (cut) shortText += "...";
    return shortText;
}

void LogEntry::Init(const std::string& value, const engine::Color& color) {
    // A second Init on the same row changes its text and colour but does not list it twice.
    if (!listed) {
        std::erase_if(rows, [](const engine::Ref<LogEntry>& row) { return !row; });
        rows.emplace_back(this);
        listed = true;
    }
    full_text = value;
    short_text = ShortText(value);
    if (engine::Screen::Height() > engine::Screen::Width() && text) {
        text->SetFontSize(12.0f);
        if (rt) rt->SetSizeDelta({rt->SizeDelta().x * 0.7f, rt->SizeDelta().y});
    }
    if (text) text->SetColor(color);
    ShowText();
}

void LogEntry::Toggle() {
    show_full = !show_full;
    ShowText();
}

void LogEntry::ShowText() {
    if (!text) return;
    text->SetText(show_full ? full_text : short_text);
    // The preferred height depends on the width the text wraps in, so that width is remembered for
    // LateUpdate to compare. It starts at -1, which no laid-out width should equal.
    measuredWidth = text->Rect().Size().x;
    if (element) element->SetPreferredHeight(text->PreferredHeight() + 10.0f);
}

void LogEntry::LateUpdate() {
    if (text && text->Rect().Size().x != measuredWidth) ShowText();
}

void LogEntry::IncreaseCounter() {
    if (!counter_text) return;
    // The counter starts at 1 for the message itself, so the first repeat shows 2.
    ++counter;
    counter_text->SetText(std::to_string(counter));
    counter_text->GetGameObject().SetActive(true);
}

void LogEntry::UpdateText(const std::string& value) {
    full_text = value;
    if (show_full) ShowText();
}

void LogEntry::CopyToClipboard() {
    if (copy_button_text) copy_button_text->SetText("Coppied!");
    engine::Clipboard::SetText(full_text);
    // Restarts the wait: after copies at 0 s and 2 s the label returns at 5 s, not at 3 s.
    if (copiedRoutine) StopCoroutine(copiedRoutine);
    copiedRoutine = StartCoroutine(RestoreCopyLabel());
}

engine::Routine LogEntry::RestoreCopyLabel() {
    co_await engine::WaitForSeconds(COPIED_SECONDS);
    if (copy_button_text) copy_button_text->SetText("Copy");
}

void SDKDebuggingLogEntry::Init(int value) {
    filter = value;
    // Stays hidden when no toggle entry matches the filter.
    bool visible = false;
    for (const auto& toggle : SDKDebuggingEntry::instances()) {
        if (toggle && static_cast<int>(toggle->filter) == filter) visible = toggle->isEnabled;
    }
    GetGameObject().SetActive(visible);
    std::erase_if(rows, [](const engine::Ref<SDKDebuggingLogEntry>& row) { return !row; });
    rows.emplace_back(this);
}

void SDKDebuggingLogEntry::Unlist() {
    std::erase_if(rows, [this](const engine::Ref<SDKDebuggingLogEntry>& row) { return !row || row.Get() == this; });
}

}  // namespace Wrenfield::Utils::Debug::Console
