/*
 * Builds the countdown box from one JSON resource, with defaults for entries that are missing.
 * Register files Build under NAME in the prefab registry; Create makes sure that has happened,
 * instantiates the prefab and returns the Timer found on the new object, or null when there is no
 * object. Build puts the Timer on the root, adds the sprites, bar and label below it, and hands
 * the Timer pointers to the parts it works with.
 */
#include "game/framework/timers/TimerPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/WorldText.h"
#include "game/framework/input/Collideable.h"
#include "game/framework/timers/Timer.h"

namespace TimerPrefab {

namespace {

using nlohmann::json;

// A missing entry is read as an empty object. One that does not read is logged and replaced by a
// default look, so a single bad look does not stop the rest from being built.
engine::PlaceholderLook Look(const json& looks, const char* name) {
    std::string error;
    if (auto look = engine::PlaceholderLook::FromJson(looks.value(name, json::object()), &error)) return *look;
    engine::Log::Error(std::string("Timer look \"") + name + "\" does not read: " + error);
    return {};
}

// Takes x and y from the first two numbers and ignores further ones: [0.1, 0.5, 3] gives (0.1,
// 0.5, 0). A missing, short or non-numeric entry gives the zero position.
engine::Vector3 Position(const json& looks, const char* name) {
    const json value = looks.value(name, json::array());
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return {};
    return {value[0].get<float>(), value[1].get<float>(), 0.0f};
}

engine::GameObject* Sprite(const char* name, engine::Transform& parent, const engine::PlaceholderLook& look,
                           int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetLook(look);
    sprite->SetSortingOrder(order);
    return object;
}

void Build(engine::GameObject& root) {
    json looks = engine::Resources::LoadJson(LOOKS_PATH).value_or(json::object());
    // json::value throws on anything but an object, so a file holding, say, a list is treated as
    // empty before the lookups below.
    if (!looks.is_object()) looks = json::object();
    const int order = looks.value("sortingOrder", 40);
    auto* timer = root.AddComponent<Timer>();
    // Taps on the timer's trigger reach it through the touch router.
    root.AddComponent<Collideable>()->touchable = timer;

    // The layers take consecutive sorting orders: with the default 40 the background is 40, the
    // box 41, the track 42, the fill 43, the cover 44 and the text 45.
    timer->bg = Sprite("Background", root.GetTransform(), Look(looks, "background"), order);
    timer->box = Sprite("Box", root.GetTransform(), Look(looks, "box"), order + 1);

    engine::GameObject* bar = engine::GameObject::Create("Bar", &root.GetTransform());
    bar->GetTransform().SetLocalPosition(Position(looks, "barPosition"));
    const float scale = looks.value("barScale", 0.25f);
    bar->GetTransform().SetLocalScale({scale, scale, 1.0f});
    Sprite("Track", bar->GetTransform(), Look(looks, "track"), order + 2);
    engine::GameObject* fill = Sprite("Fill", bar->GetTransform(), Look(looks, "fill"), order + 3);
    // The fill starts at its 0 % place, under the bar's scale: at the default 0.25 its full travel
    // of 2.234 comes to about 0.56 units in the root's space.
    fill->GetTransform().SetLocalPosition({Timer::START_X, Timer::FILL_Y, Timer::FILL_Z});
    engine::GameObject* cover = Sprite("Cover", bar->GetTransform(), Look(looks, "cover"), order + 4);
    cover->GetTransform().SetLocalPosition({Timer::START_X, 0.0f, 0.0f});
    // The whole bar is reached through this transform's parent, so the fill must stay a direct
    // child of Bar.
    timer->progressBar = &fill->GetTransform();

    const json text = looks.value("text", json::object());
    engine::GameObject* label = engine::GameObject::Create("TimerText", &root.GetTransform());
    label->GetTransform().SetLocalPosition(Position(text, "position"));
    auto* words = label->AddComponent<engine::WorldText>();
    words->SetFontSize(text.value("fontSize", 0.26f));
    const json size = text.value("size", json::array({1.2, 0.35}));
    // A list that is not a pair leaves the label's own size untouched.
    if (size.is_array() && size.size() == 2) words->SetSize({size[0].get<float>(), size[1].get<float>()});
    words->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    if (auto color = engine::Color::FromHtml(text.value("color", std::string("#000000")))) words->SetColor(*color);
    words->SetSortingOrder(order + 5);
    timer->timerText = words;
}

}  // namespace

void Register() {
    if (!engine::Prefabs::Has(NAME)) engine::Prefabs::Register(NAME, Build);
}

Timer* Create(engine::Transform* parent) {
    Register();
    engine::GameObject* object = engine::Prefabs::Instantiate(NAME, parent);
    return object != nullptr ? object->GetComponent<Timer>() : nullptr;
}

}  // namespace TimerPrefab
