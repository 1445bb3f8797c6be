// TextProperties: the text, font and layout settings shared by the world text component
// (WorldText) and the UI text component (ui Text). Each setter lays the text out again
// only when the value changes.
//
//   label->SetText("<sprite=0> 25");
//   label->SetFontSize(48);
//   label->SetAlignment(TextAlign::Center, TextVerticalAlign::Middle);
//   label->SetOverflow(TextOverflow::Ellipsis);
//   label->SetAutoSize(true, 12, 48);
//   float h = label->PreferredHeight();                 // at the component's width
//   TextInfo& mesh = label->ForceMeshUpdate();          // per-character quads for effects
#pragma once

#include <string>

#include "engine/text/TextBlock.h"

namespace engine {

class TextProperties {
public:
    virtual ~TextProperties() = default;

    const std::string& GetText() const { return block_.Text(); }
    void SetText(std::string text);

    float FontSize() const { return block_.Settings().fontSize; }
    void SetFontSize(float size);
    const Color& GetColor() const { return block_.Settings().color; }
    void SetColor(const Color& color);
    bool Bold() const { return block_.Settings().bold; }
    void SetBold(bool bold);
    TextAlign Alignment() const { return block_.Settings().align; }
    TextVerticalAlign VerticalAlignment() const { return block_.Settings().verticalAlign; }
    void SetAlignment(TextAlign horizontal, TextVerticalAlign vertical);
    bool WordWrap() const { return block_.Settings().wordWrap; }
    void SetWordWrap(bool wrap);
    TextOverflow Overflow() const { return block_.Settings().overflow; }
    void SetOverflow(TextOverflow overflow);
    bool AutoSize() const { return block_.Settings().autoSize; }
    void SetAutoSize(bool enabled);
    void SetAutoSize(bool enabled, float minSize, float maxSize);
    bool RichText() const { return block_.Settings().richText; }
    void SetRichText(bool enabled);
    void SetLineSpacing(float em);
    void SetCharacterSpacing(float em);

    const TextSettings& Settings() const { return block_.Settings(); }
    void SetSettings(const TextSettings& settings);

    // The per-character mesh (see TextLayout.h). ForceMeshUpdate undoes the changes an
    // effect made; GetTextInfo keeps them.
    TextInfo& ForceMeshUpdate() { return PrepareBlock().ForceMeshUpdate(); }
    TextInfo& GetTextInfo() { return PrepareBlock().GetTextInfo(); }

    // Width without wrapping, and height when wrapped at the component's width.
    float PreferredWidth() { return PrepareBlock().PreferredWidth(); }
    float PreferredHeight() {
        TextBlock& block = PrepareBlock();
        return block.PreferredHeight(block.Box().width);
    }
    Vector2 GetPreferredValues(float width) { return PrepareBlock().PreferredValues(width); }

    TextBlock& Block() { return block_; }

protected:
    // Brings the block's box up to date with the component's rectangle.
    virtual TextBlock& PrepareBlock() { return block_; }
    // Called after any setter changed something.
    virtual void OnTextPropertiesChanged() {}

    TextBlock block_;

private:
    template <typename Change>
    void Edit(Change change);
};

}  // namespace engine
