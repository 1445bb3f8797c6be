/*
 * Puts one shared full-screen placeholder over the game: the first show builds its objects, later
 * ones recolour, relabel and reactivate them. A tap reaches Close through the sheet's button,
 * which hides the screen and then runs the stored close action. All methods work on one static
 * Screen without a lock, so calls belong on the main thread.
 */
#include "platform/ads/PlaceholderAdScreen.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::ads {
namespace {

namespace ui = engine::ui;
using engine::Color;

struct Screen {
    engine::Ref<engine::GameObject> root;
    engine::Ref<ui::Image> sheet;
    engine::Ref<ui::Text> label;
    std::function<void()> closed;
};

Screen& Current() {
    static Screen screen;
    return screen;
}

// A colour of its own for each network, so a picture tells them apart.
Color SheetColor(const std::string& network) {
    static const Color palette[] = {{0.93f, 0.55f, 0.25f, 1}, {0.35f, 0.62f, 0.88f, 1}, {0.55f, 0.78f, 0.36f, 1},
                                    {0.78f, 0.45f, 0.82f, 1}};
    // The unsigned cast keeps the hash the same whether char is signed or not. For "ab" it goes
    // 97, then 97 * 31 + 98 = 3105, and 3105 % 4 = 1 picks the second colour; an empty name picks
    // the first.
    std::size_t hash = 0;
    for (char c : network) hash = hash * 31 + static_cast<unsigned char>(c);
    return palette[hash % std::size(palette)];
}

void Build() {
    Screen& screen = Current();
    engine::GameObject* root = ui::CreateUiObject(PlaceholderAdScreen::ROOT_NAME);
    engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<ui::Canvas>()->SetSortingOrder(PlaceholderAdScreen::SORTING_ORDER);
    root->AddComponent<ui::GraphicRaycaster>();

    engine::GameObject* sheet = ui::CreateUiObject(PlaceholderAdScreen::SHEET_NAME, &root->GetTransform());
    ui::RectOf(*sheet).Stretch();
    screen.sheet = sheet->AddComponent<ui::Image>();
    sheet->AddComponent<ui::Button>()->onClick += [] { PlaceholderAdScreen::Close(); };

    engine::GameObject* label = ui::CreateUiObject("PlaceholderAdLabel", &sheet->GetTransform());
    ui::RectOf(*label).Stretch();
    auto* text = label->AddComponent<ui::Text>();
    text->SetFontSize(40);
    text->SetColor(Color::White());
    text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    // The label covers the whole sheet, so it is no raycast target and leaves the taps to the
    // sheet's button.
    text->SetRaycastTarget(false);
    screen.label = text;
    screen.root = root;
}

}  // namespace

void PlaceholderAdScreen::Show(const std::string& network, const std::string& adType, std::function<void()> closed) {
    Screen& screen = Current();
    if (!screen.root) Build();
    screen.sheet->SetColor(SheetColor(network));
    screen.label->SetText("<b>" + network + " ad</b>\n" + adType + "\n\nTap to close");
    screen.closed = std::move(closed);
    screen.root->SetActive(true);
}

void PlaceholderAdScreen::Close() {
    Screen& screen = Current();
    if (!IsShown()) return;
    screen.root->SetActive(false);
    // The action is taken out before it runs, so it runs once and may itself call Show, whose new
    // action then stays stored.
    if (auto closed = std::exchange(screen.closed, nullptr)) closed();
}

bool PlaceholderAdScreen::IsShown() {
    const Screen& screen = Current();
    return screen.root && screen.root->ActiveSelf();
}

std::string PlaceholderAdScreen::ShownText() {
    // Checked first because there is no label before the first Show, and a hidden one still holds
    // its last text.
    if (!IsShown()) return {};
    return Current().label->GetText();
}

}  // namespace platform::ads
