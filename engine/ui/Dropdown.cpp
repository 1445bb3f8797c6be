/*
 * Holds a list of options and a chosen index, and builds the popup objects afresh each time it
 * opens. Show creates a blocker under the root canvas and a list under the dropdown, and Hide
 * tears both down. Item buttons, the blocker and OnDisable all close through Hide, while value
 * changes pass through Set, which keeps the caption in step.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// A canvas that draws its own tree is left out of its parent's walk, so it gets a ray caster of
// its own to receive taps.
Canvas* OwnCanvas(GameObject& object, int sortingOrder) {
    auto* canvas = object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    object.AddComponent<GraphicRaycaster>();
    return canvas;
}

}  // namespace

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options_.push_back({text});
    RefreshShownValue();
}

// Goes back to index 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = caption_.Get()) {
        // With no options even index 0 is out of range, and the caption becomes empty.
        const bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
        caption->SetText(valid ? options_[value_].text : std::string());
    }
}

void Dropdown::Set(int index, bool notify) {
    const int count = static_cast<int>(options_.size());
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because
    // clamp needs its upper bound to be no less than its lower.
    const int clamped = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    if (clamped == value_) {
        RefreshShownValue();
        return;
    }
    // The value and caption are updated before the event, so listeners already see the new choice.
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged(value_);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The blocker hangs under the root canvas rather than the dropdown, so it would stay up if
    // only the dropdown went inactive.
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = nullptr;
    // Climbs the whole way up without stopping, so the highest matching canvas wins.
    for (Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsRootCanvas()) canvas = c;
    }
    if (!canvas) return;

    // The blocker covers the screen just under the list and closes it when tapped.
    GameObject* blocker = CreateUiObject("Blocker", &canvas->GetTransform());
    RectOf(*blocker).Stretch();
    OwnCanvas(*blocker, LIST_SORTING_ORDER - 1);
    // The clear image gives ray casts a graphic to hit, so the blocker's button can receive taps.
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    blocker->AddComponent<Button>()->onClick += [this] { Hide(); };
    blocker_ = blocker;

    GameObject* list = CreateUiObject("Dropdown List", &GetTransform());
    RectTransform& listRect = RectOf(*list);
    // Anchored along the dropdown's bottom edge with the pivot at its own top, the list hangs
    // below at the same width. Three options at the default height of 60 make it 180 tall.
    listRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    listRect.SetPivot({0.5f, 1.0f});
    listRect.SetAnchoredPosition({});
    listRect.SetSizeDelta({0.0f, itemHeight_ * static_cast<float>(options_.size())});
    OwnCanvas(*list, LIST_SORTING_ORDER);
    auto* background = list->AddComponent<Image>();
    background->SetShape(Shape::Rectangle);
    background->SetOutline(Color::Gray(), 2.0f);
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlWidth(true);
    // Heights stay as each item sets them below, matching the list height computed from
    // itemHeight_; only widths are left to the column.
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    list_ = list;

    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = CreateUiObject("Item " + std::to_string(i), &list->GetTransform());
        RectOf(*item).SetSizeDelta({0.0f, itemHeight_});
        auto* look = item->AddComponent<Image>();
        look->SetColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.9f, 1.0f, 1.0f} : Color::White());
        auto* button = item->AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->onClick += [this, index] {
            // Closing first means onValueChanged listeners find the dropdown collapsed.
            Hide();
            SetValue(index);
        };
        GameObject* label = CreateUiObject("Item Label", &item->GetTransform());
        RectOf(*label).Stretch();
        RectOf(*label).SetOffsetMin({16.0f, 0.0f});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->SetFontSize(fontSize_);
        text->SetColor(Color::Black());
        text->SetAlignment(TextAlign::Left, TextVerticalAlign::Middle);
        text->SetRichText(false);
    }
    Canvas::ForceUpdateCanvases();
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) {
        list->SetActive(false);
        Object::Destroy(list);
    }
    if (GameObject* blocker = blocker_.Get()) {
        // Deactivating first takes the objects out of the canvas walk at once, whenever Destroy
        // takes effect. Calling Hide on a closed dropdown does nothing, since both references are
        // empty.
        blocker->SetActive(false);
        Object::Destroy(blocker);
    }
    list_.Reset();
    blocker_.Reset();
}

}  // namespace engine::ui
