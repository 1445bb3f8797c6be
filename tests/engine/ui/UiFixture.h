// A headless engine with a 1080 x 1920 screen, an event system and one overlay canvas
// (scale 1, so canvas units are screen pixels), plus helpers to build elements and a
// probe that records the pointer events it receives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

using EventLog = std::vector<std::string>;

// Records "<name>:<event>" for every tap event, in order.
class TapProbe : public engine::Behaviour,
                 public engine::ui::IPointerEnterHandler,
                 public engine::ui::IPointerExitHandler,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler {
public:
    explicit TapProbe(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void OnPointerEnter(engine::ui::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::ui::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::ui::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what) { log_->push_back(GetGameObject().Name() + ":" + what); }

private:
    std::shared_ptr<EventLog> log_;
};

// The same, and a drag handler: drags that start on it stay with it.
class DragProbe : public TapProbe,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
public:
    using TapProbe::TapProbe;
    void OnBeginDrag(engine::ui::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::ui::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { Note("end"); }
};

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Reset(1.0 / 60.0);
        engine::Screen::SetHeadlessSize(1080, 1920);
        engine::Screen::SetSafeArea(std::nullopt);
        engine::Input::SetBackend(nullptr);
        engine::Input::Attach();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        canvasObject = engine::ui::CreateUiObject("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
        log = std::make_shared<EventLog>();
    }
    void TearDown() override {
        engine::InputScript::Clear();
        engine::Screen::SetSafeArea(std::nullopt);
        EngineTest::TearDown();
    }

    // An image of `size` whose centre is at `center` in its parent (canvas: screen pixels).
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                                  engine::Vector2 size, engine::Color color = engine::Color::White()) {
        engine::GameObject* go = engine::ui::CreateUiObject(name, &(parent ? parent : canvasObject)->GetTransform());
        auto& rect = engine::ui::RectOf(*go);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        go->AddComponent<engine::ui::Image>()->SetColor(color);
        return go;
    }

    void AddProbe(engine::GameObject* go, bool drags = true) {
        if (drags) go->AddComponent<DragProbe>(log);
        else go->AddComponent<TapProbe>(log);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    std::shared_ptr<EventLog> log;
};

}  // namespace ui_test
