// Dropdown: a button that shows the chosen option and, when tapped, opens a list of all
// options above the rest of the UI; tapping an option chooses it, tapping anywhere else
// closes the list.
//
//   auto* dropdown = go->AddComponent<ui::Dropdown>();
//   dropdown->SetCaptionText(caption);
//   dropdown->AddOptions({"Easy", "Normal", "Hard"});
//   dropdown->onValueChanged += [](int index) { SetLevel(index); };
//   dropdown->SetValue(1);                    // "Normal"
//
// The open list is a canvas of its own (sorting order LIST_SORTING_ORDER) below the
// dropdown, with a full-screen blocker canvas just beneath it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

struct OptionData {
    std::string text;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr int LIST_SORTING_ORDER = 30000;

    Event<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int Value() const { return value_; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    void SetCaptionText(Text* caption);
    void RefreshShownValue();

    float ItemHeight() const { return itemHeight_; }
    void SetItemHeight(float height) { itemHeight_ = height; }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's object (children "Item 0", "Item 1", ... with buttons), or nullptr.
    GameObject* List() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    float itemHeight_ = 60.0f;
    float fontSize_ = 32.0f;
    Ref<Text> caption_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
