/*
 * Builds a full-screen panel out of engine UI objects the first time a page is shown, then reuses
 * it: later pages only change the address text and switch the root object on. Hiding switches the
 * root off and keeps the objects. The close button reports to BrowserStandIn and hides nothing
 * itself. The root object doubles as the record of whether the panel has been built.
 */
#include "platform/browser/UiBrowserPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::browser {
namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

engine::GameObject* Child(const char* name, engine::GameObject& parent) {
    return ui::CreateUiObject(name, &parent.GetTransform());
}

}  // namespace

void UiBrowserPanelView::Build() {
    engine::GameObject* root = ui::CreateUiObject(OBJECT_NAME);
    engine::Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);
    root->AddComponent<ui::GraphicRaycaster>();

    // The sheet takes every touch, so the game under it gets none while a page is open.
    engine::GameObject* sheet = Child("Page", *root);
    ui::RectOf(*sheet).Stretch();
    sheet->AddComponent<ui::Image>()->SetColor(Color(0.97f, 0.97f, 0.99f, 1.0f));

    engine::GameObject* bar = Child("AddressBar", *sheet);
    auto& barRect = ui::RectOf(*bar);
    // Anchored along the sheet's top edge with the pivot on that edge, so the bar spans the full
    // width and hangs 120 units down.
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1.0f});
    barRect.SetSizeDelta({0, 120});
    barRect.SetAnchoredPosition({0, 0});
    bar->AddComponent<ui::Image>()->SetColor(Color(0.22f, 0.33f, 0.55f, 1.0f));

    engine::GameObject* address = Child("Address", *bar);
    auto& addressRect = ui::RectOf(*address);
    addressRect.Stretch();
    addressRect.SetOffsetMin({24, 0});
    // Keeps the text clear of the close control: that is 120 wide and sits 20 from the right edge,
    // taking 140, so 160 leaves a gap of 20.
    addressRect.SetOffsetMax({-160, 0});
    auto* text = address->AddComponent<ui::Text>();
    text->SetFontSize(30);
    text->SetColor(Color::White());
    text->SetAlignment(engine::TextAlign::Left, engine::TextVerticalAlign::Middle);
    address_ = text;

    engine::GameObject* close = Child("Close", *bar);
    auto& closeRect = ui::RectOf(*close);
    closeRect.SetAnchors({1, 0.5f}, {1, 0.5f});
    closeRect.SetPivot({1, 0.5f});
    closeRect.SetSizeDelta({120, 90});
    closeRect.SetAnchoredPosition({-20, 0});
    close->AddComponent<ui::Image>()->SetColor(Color(0.85f, 0.3f, 0.3f, 1.0f));
    close->AddComponent<ui::Button>()->onClick += [] { BrowserStandIn::Instance().PressClose(); };
    engine::GameObject* cross = Child("Label", *close);
    ui::RectOf(*cross).Stretch();
    auto* crossText = cross->AddComponent<ui::Text>();
    crossText->SetText("<b>X</b>");
    crossText->SetFontSize(44);
    crossText->SetColor(Color::White());
    crossText->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);

    root_ = root;
}

void UiBrowserPanelView::ShowPanel(const BrowserPanel& panel) {
    if (!root_) Build();
    address_->SetText(panel.address);
    root_->SetActive(true);
}

void UiBrowserPanelView::HidePanel() {
    // Hiding before a page was ever shown does nothing and builds nothing.
    if (root_) root_->SetActive(false);
}

std::string UiBrowserPanelView::ShownAddress() const {
    // A hidden panel still holds its last address, so the active flag is checked before the text
    // is read.
    if (!root_ || !root_->ActiveSelf() || !address_) return {};
    return address_->GetText();
}

}  // namespace platform::browser
