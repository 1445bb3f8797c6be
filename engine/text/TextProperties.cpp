/*
 * Passes text and settings changes on to the block only when they differ from what it already
 * holds, then tells the component through OnTextPropertiesChanged. The settings setters all go
 * through Edit, each with a lambda that alters a copy of the settings. SetText makes its own
 * comparison, because the text is not part of TextSettings.
 */
#include "engine/text/TextProperties.h"

namespace engine {

template <typename Change>
void TextProperties::Edit(Change change) {
    TextSettings settings = block_.Settings();
    change(settings);
    // Compares every field, floats exactly, so even a tiny size change counts. The hook runs after
    // the block is updated, so an override already reads the new values.
    if (settings == block_.Settings()) return;
    block_.SetSettings(settings);
    OnTextPropertiesChanged();
}

void TextProperties::SetText(std::string text) {
    if (text == block_.Text()) return;
    block_.SetText(std::move(text));
    OnTextPropertiesChanged();
}

void TextProperties::SetFontSize(float size) { Edit([&](TextSettings& s) { s.fontSize = size; }); }
void TextProperties::SetColor(const Color& color) { Edit([&](TextSettings& s) { s.color = color; }); }
void TextProperties::SetBold(bool bold) { Edit([&](TextSettings& s) { s.bold = bold; }); }
void TextProperties::SetAlignment(TextAlign horizontal, TextVerticalAlign vertical) {
    // Both alignments change in one edit, so the component is notified at most once.
    Edit([&](TextSettings& s) {
        s.align = horizontal;
        s.verticalAlign = vertical;
    });
}
void TextProperties::SetWordWrap(bool wrap) { Edit([&](TextSettings& s) { s.wordWrap = wrap; }); }
void TextProperties::SetOverflow(TextOverflow overflow) { Edit([&](TextSettings& s) { s.overflow = overflow; }); }
void TextProperties::SetAutoSize(bool enabled) { Edit([&](TextSettings& s) { s.autoSize = enabled; }); }
void TextProperties::SetAutoSize(bool enabled, float minSize, float maxSize) {
    Edit([&](TextSettings& s) {
        s.autoSize = enabled;
        s.fontSizeMin = minSize;
        s.fontSizeMax = maxSize;
    });
}
void TextProperties::SetRichText(bool enabled) { Edit([&](TextSettings& s) { s.richText = enabled; }); }
void TextProperties::SetLineSpacing(float em) { Edit([&](TextSettings& s) { s.lineSpacing = em; }); }
void TextProperties::SetCharacterSpacing(float em) { Edit([&](TextSettings& s) { s.characterSpacing = em; }); }
// Replaces every field; to keep the others, start from a copy of Settings().
void TextProperties::SetSettings(const TextSettings& settings) { Edit([&](TextSettings& s) { s = settings; }); }

}  // namespace engine
