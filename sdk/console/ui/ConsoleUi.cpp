/*
 * Turns JSON layout nodes into engine UI objects and finds their parts by name. Asset loads and
 * caches a layout, Node picks a piece of it, and Build makes an object that Apply fills with
 * components, calling Build again for each child. Values are read through small helpers that take
 * a fallback, so a layout need only state what differs from the defaults. The JSON references
 * handed out point into storage kept for the rest of the run.
 */
#include "sdk/console/ui/ConsoleUi.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Wrenfield::Utils::Debug::Console {

namespace {

using nlohmann::json;

// One shared object, because Node returns a reference and needs something that outlives the call
// when there is nothing to point at.
const json& Empty() {
    static const json empty = json::object();
    return empty;
}

// Takes the pair whole or not at all: [4, 8] gives (4, 8), while [4] or [4, "8"] gives the
// fallback for both axes. A node that is not an object has no keys to find, so it yields the
// fallback too.
engine::Vector2 VectorOf(const json& node, const char* key, engine::Vector2 fallback) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

bool FlagOf(const json& node, const char* key, bool fallback) {
    const auto it = node.find(key);
    return it != node.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Two exclusive ways to place: with "stretch" the anchor, position and size keys are not read, and
// without it the offsets are not.
void ApplyRect(const json& r, engine::ui::RectTransform& rect) {
    if (FlagOf(r, "stretch", false)) {
        rect.Stretch();
        rect.SetOffsetMin(VectorOf(r, "offset_min", {0, 0}));
        rect.SetOffsetMax(VectorOf(r, "offset_max", {0, 0}));
        rect.SetPivot(VectorOf(r, "pivot", {0.5f, 0.5f}));
        return;
    }
    // "anchor" is the default for both corners, so {"anchor": [0, 1]} pins min and max to (0, 1),
    // and adding "anchor_max": [1, 1] changes only the max.
    const engine::Vector2 anchor = VectorOf(r, "anchor", {0.5f, 0.5f});
    rect.SetAnchors(VectorOf(r, "anchor_min", anchor), VectorOf(r, "anchor_max", anchor));
    rect.SetPivot(VectorOf(r, "pivot", {0.5f, 0.5f}));
    rect.SetAnchoredPosition(VectorOf(r, "position", {0, 0}));
    rect.SetSizeDelta(VectorOf(r, "size", {100, 100}));
}

// An unknown name falls through to Left, as it does to Top in VerticalAlignOf, and nothing is
// logged.
engine::TextAlign AlignOf(const std::string& name) {
    if (name == "center") return engine::TextAlign::Center;
    if (name == "right") return engine::TextAlign::Right;
    return engine::TextAlign::Left;
}

engine::TextVerticalAlign VerticalAlignOf(const std::string& name) {
    if (name == "middle") return engine::TextVerticalAlign::Middle;
    if (name == "bottom") return engine::TextVerticalAlign::Bottom;
    return engine::TextVerticalAlign::Top;
}

void ApplyText(const json& t, engine::GameObject& object) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->SetText(ConsoleUi::TextOf(t, "text"));
    text->SetFontSize(ConsoleUi::NumberOf(t, "font_size", 16.0f));
    text->SetBold(FlagOf(t, "bold", false));
    text->SetWordWrap(FlagOf(t, "wrap", true));
    text->SetOverflow(engine::TextOverflow::Overflow);
    text->SetAlignment(AlignOf(ConsoleUi::TextOf(t, "align", "left")),
                       VerticalAlignOf(ConsoleUi::TextOf(t, "valign", "top")));
    text->SetColor(ConsoleUi::ColorOf(t.value("color", json()), engine::Color::White()));
    // Keeps the label from taking touches, so that in a button they reach the image behind it.
    text->SetRaycastTarget(false);
}

void ApplyLayout(const json& l, engine::GameObject& object) {
    const std::string type = ConsoleUi::TextOf(l, "type", "vertical");
    engine::ui::LayoutGroup* group = nullptr;
    if (type == "grid") {
        auto* grid = object.AddComponent<engine::ui::GridLayoutGroup>();
        grid->SetCellSize(VectorOf(l, "cell", {100, 40}));
        // A grid reads its gap from "spacing2" as a pair; the line layouts below read "spacing" as
        // one number, so neither key affects the other kind.
        grid->SetSpacing(VectorOf(l, "spacing2", {4, 4}));
        group = grid;
    } else {
        engine::ui::HorizontalOrVerticalLayoutGroup* line = nullptr;
        if (type == "horizontal") {
            line = object.AddComponent<engine::ui::HorizontalLayoutGroup>();
        } else {
            line = object.AddComponent<engine::ui::VerticalLayoutGroup>();
        }
        line->SetSpacing(ConsoleUi::NumberOf(l, "spacing", 0.0f));
        line->SetChildControlWidth(FlagOf(l, "control_width", true));
        line->SetChildControlHeight(FlagOf(l, "control_height", true));
        line->SetChildForceExpandWidth(FlagOf(l, "expand_width", true));
        line->SetChildForceExpandHeight(FlagOf(l, "expand_height", false));
        group = line;
    }
    const auto padding = l.find("padding");
    if (padding != l.end() && padding->is_array() && padding->size() == 4) {
        group->SetPadding({(*padding)[0].get<float>(), (*padding)[1].get<float>(), (*padding)[2].get<float>(),
                           (*padding)[3].get<float>()});
    }
}

// A size left out is passed as -1, which keeps it apart from an explicit 0.
void ApplyElement(const json& e, engine::GameObject& object) {
    auto* element = object.AddComponent<engine::ui::LayoutElement>();
    element->SetMinHeight(ConsoleUi::NumberOf(e, "min_height", -1.0f));
    element->SetMinWidth(ConsoleUi::NumberOf(e, "min_width", -1.0f));
    element->SetPreferredHeight(ConsoleUi::NumberOf(e, "preferred_height", -1.0f));
    element->SetPreferredWidth(ConsoleUi::NumberOf(e, "preferred_width", -1.0f));
    element->SetFlexibleHeight(ConsoleUi::NumberOf(e, "flexible_height", -1.0f));
    element->SetFlexibleWidth(ConsoleUi::NumberOf(e, "flexible_width", -1.0f));
    element->SetIgnoreLayout(FlagOf(e, "ignore", false));
}

void ApplyFit(const std::string& fit, engine::GameObject& object) {
    auto* fitter = object.AddComponent<engine::ui::ContentSizeFitter>();
    if (fit == "vertical" || fit == "both") fitter->SetVerticalFit(engine::ui::FitMode::PreferredSize);
    if (fit == "horizontal" || fit == "both") fitter->SetHorizontalFit(engine::ui::FitMode::PreferredSize);
}

}  // namespace

const json& ConsoleUi::Asset(std::string_view path) {
    // std::map keeps its elements in place when others are inserted, so references returned
    // earlier stay valid; a container that moves its elements would break them. std::less<> lets
    // find take the string_view without building a string.
    static std::map<std::string, json, std::less<>> cache;
    const auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    std::optional<json> loaded = engine::Resources::LoadJson(path);
    if (!loaded || !loaded->is_object()) {
        engine::Log::Error("Console layout '" + std::string(path) + "' is missing or not an object");
        // The empty object is cached like a real layout, so a failed path is logged once and not
        // loaded again during the run.
        loaded = json::object();
    }
    return cache.emplace(std::string(path), std::move(*loaded)).first->second;
}

const json& ConsoleUi::Node(std::string_view path, std::string_view pointer) {
    const json& asset = Asset(path);
    // A malformed pointer, such as "window" without its leading slash, makes the json_pointer
    // constructor throw, and that counts as an absent node.
    try {
        const json::json_pointer at{std::string(pointer)};
        return asset.contains(at) ? asset.at(at) : Empty();
    } catch (const json::exception&) {
        return Empty();
    }
}

// A node that is not an object still yields an object, named "Node" and without content, because
// Apply returns at once.
engine::GameObject* ConsoleUi::Build(const json& node, engine::Transform* parent) {
    engine::GameObject* object = engine::ui::CreateUiObject(TextOf(node, "name", "Node"), parent);
    Apply(node, *object);
    return object;
}

void ConsoleUi::Apply(const json& node, engine::GameObject& object) {
    if (!node.is_object()) return;
    engine::ui::RectTransform& rect = engine::ui::RectOf(object);
    if (const auto r = node.find("rect"); r != node.end()) ApplyRect(*r, rect);
    if (const auto c = node.find("canvas"); c != node.end()) {
        auto* canvas = object.AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(static_cast<int>(NumberOf(*c, "sorting_order", 0.0f)));
        canvas->SetOverrideSorting(true);
        object.AddComponent<engine::ui::GraphicRaycaster>();
    }
    // Stays null without a valid look; the button and input field further down are then given no
    // target graphic.
    engine::ui::Image* image = nullptr;
    if (const auto l = node.find("look"); l != node.end()) {
        std::string error;
        if (auto look = engine::PlaceholderLook::FromJson(*l, &error)) {
            image = object.AddComponent<engine::ui::Image>();
            image->SetLook(*look);
            image->SetRaycastTarget(FlagOf(node, "raycast", true));
        } else {
            engine::Log::Error("Console node '" + object.Name() + "': " + error);
        }
    }
    if (const auto t = node.find("text"); t != node.end()) ApplyText(*t, object);
    if (FlagOf(node, "mask", false)) object.AddComponent<engine::ui::RectMask2D>();
    if (const auto l = node.find("layout"); l != node.end()) ApplyLayout(*l, object);
    if (const auto e = node.find("element"); e != node.end()) ApplyElement(*e, object);
    if (const auto f = node.find("fit"); f != node.end() && f->is_string()) ApplyFit(f->get<std::string>(), object);

    // Children must exist before the input field and scroll view below, which look up "Text",
    // "Placeholder" and "Content" by name in this subtree.
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const json& child : *children) Build(child, &object.GetTransform());
    }

    if (FlagOf(node, "button", false)) {
        auto* button = object.AddComponent<engine::ui::Button>();
        if (image) button->SetTargetGraphic(image);
    }
    if (FlagOf(node, "input", false)) {
        auto* field = object.AddComponent<engine::ui::InputField>();
        if (image) field->SetTargetGraphic(image);
        field->SetTextComponent(Part<engine::ui::Text>(object, "Text"));
        if (auto* hint = Part<engine::ui::Text>(object, "Placeholder")) field->SetPlaceholder(hint);
        field->SetMasked(FlagOf(node, "masked", false));
    }
    if (const auto s = node.find("scroll"); s != node.end()) {
        // "mask": true has already added the clip, so it is added here only when absent.
        if (!object.GetComponent<engine::ui::RectMask2D>()) object.AddComponent<engine::ui::RectMask2D>();
        auto* scroll = object.AddComponent<engine::ui::ScrollRect>();
        // Find tests the object itself first, so a scroll node must not itself be named "Content".
        if (engine::GameObject* content = Find(object, "Content")) scroll->SetContent(&engine::ui::RectOf(*content));
        scroll->SetVertical(FlagOf(*s, "vertical", true));
        scroll->SetHorizontal(FlagOf(*s, "horizontal", false));
        scroll->SetMovementType(engine::ui::MovementType::Clamped);
    }
    // Comes last, so the object is switched off only after its components and children are in
    // place.
    if (!FlagOf(node, "active", true)) object.SetActive(false);
}

// Depth first, with the object before its children: a match deep under the first child wins over a
// direct child further on. Part checks only this one match, so parts looked up by name need names
// that are unique in their tree.
engine::GameObject* ConsoleUi::Find(engine::GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (engine::Transform* child : root.GetTransform().Children()) {
        if (engine::GameObject* found = Find(child->GetGameObject(), name)) return found;
    }
    return nullptr;
}

// A string goes through FromHtml, and an array needs exactly four entries, passed on in their
// order. A null, such as the default ApplyText gives when "color" is missing, ends at the
// fallback, as does a string FromHtml rejects.
engine::Color ConsoleUi::ColorOf(const json& value, const engine::Color& fallback) {
    if (value.is_string()) {
        if (auto color = engine::Color::FromHtml(value.get<std::string>())) return *color;
    }
    if (value.is_array() && value.size() == 4) {
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    }
    return fallback;
}

std::string ConsoleUi::TextOf(const json& node, std::string_view key, std::string_view fallback) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// Integers and decimals both count, so 14 gives 14.0, but the string "14" gives the fallback.
float ConsoleUi::NumberOf(const json& node, std::string_view key, float fallback) {
    const auto it = node.find(key);
    return it != node.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace Wrenfield::Utils::Debug::Console
