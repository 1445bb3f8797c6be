/*
 * Builds the small world-space parts of a tray: tappable buttons, page arrows and text labels.
 * Each part is a new child object placed from its JSON layout, and the page arrows are ordinary
 * buttons turned sideways whose clicks go to the page handler.
 */
#include "game/toys/base/TrayItemParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "game/framework/draggable/IDraggable.h"
#include "game/framework/draggable/TrayBuyButton.h"
#include "game/framework/prefabs/PrefabLayout.h"

namespace TrayItemParts {

engine::GameObject* BuyButton(const char* name, engine::Transform& parent, const nlohmann::json& part, int layer,
                              std::function<void()> onClick) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->SetLayer(layer);
    const engine::Vector2 offset = PrefabLayout::Vec(part, "offset", {0.0f, -0.7f});
    go->GetTransform().SetLocalPosition({offset.x, offset.y, -0.05f});
    const engine::PlaceholderLook look = PrefabLayout::Look(part, "look");
    go->AddComponent<engine::SpriteRenderer>()->SetLook(look);
    // The touch area takes the look's size, so resizing the picture in the layout resizes the
    // button with it.
    go->AddComponent<engine::BoxCollider2D>()->SetSize(look.size);
    go->AddComponent<Draggable::TrayBuyButton>()->onClick = std::move(onClick);
    return go;
}

void PageButtons(engine::Transform& tray, const nlohmann::json& part, int layer, Draggable::IPageListHandler& pages) {
    if (!part.is_object()) return;
    // Both click handlers keep this pointer, so the page handler must live as long as the buttons.
    Draggable::IPageListHandler* handler = &pages;
    // The arrows' looks point up; they are turned to point out of the tray.
    if (part.contains("previous")) {
        // A quarter turn of +90 degrees takes an arrow from up to left; the next arrow's -90 takes
        // it to the right.
        BuyButton("TrayPrevious", tray, part["previous"], layer, [handler] { handler->PreviousPage(); })
            ->GetTransform()
            .SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    if (part.contains("next")) {
        BuyButton("TrayNext", tray, part["next"], layer, [handler] { handler->NextPage(); })->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    }
}

engine::WorldText* Label(const char* name, engine::Transform& parent, const nlohmann::json& part, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition({at.x, at.y, -0.1f});
    auto* text = go->AddComponent<engine::WorldText>();
    text->SetFontSize(PrefabLayout::Number(part, "fontSize", 0.3f));
    // Calling value() on JSON that isn't an object throws, hence the check before reading the
    // colour.
    const std::string colour = part.is_object() ? part.value("color", std::string("#263238")) : std::string("#263238");
    // A colour string that can't be parsed gives black text.
    text->SetColor(engine::Color::FromHtml(colour).value_or(engine::Color::Black()));
    text->SetBold(true);
    text->SetSize({1.0f, 0.4f});
    text->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    text->SetSortingOrder(12);
    return text;
}

}  // namespace TrayItemParts
